-- The scene of ../sprites.lua in LÖVE, with the same settings from the
-- environment (BENCH_N, BENCH_FRAMES, BENCH_SECONDS) and the same output;
-- BENCH_SCENE=text, shapes or particles runs that scene of scenes.lua.
local n = tonumber(os.getenv("BENCH_N") or "1000")
local fixed = tonumber(os.getenv("BENCH_FRAMES") or "")
local seconds = tonumber(os.getenv("BENCH_SECONDS") or "3")
local width, height, size = 800, 600, 4

function love.run()
  local data = love.image.newImageData(size, size)
  data:mapPixel(function() return 200 / 255, 80 / 255, 40 / 255, 1 end)
  for i = 0, size - 1 do data:setPixel(i, i, 1, 1, 1, 1) end
  local image = love.graphics.newImage(data)
  image:setFilter("linear", "linear")

  local x, y, vx, vy = {}, {}, {}, {}
  for i = 1, n do
    local k = i - 1
    x[i] = (k * 37) % (width - size)
    y[i] = (k * 53) % (height - size)
    vx[i] = k % 7 - 3 + 0.5
    vy[i] = k % 5 - 2 + 0.5
  end

  local function show()
    love.graphics.present()
    love.event.pump()
    for _ in love.event.poll() do end
  end
  love.graphics.clear(0, 0, 0)
  show()
  if fixed then os.difftime(0, 0) end

  local draw = love.graphics.draw
  local scene = os.getenv("BENCH_SCENE")
  local step = scene and scene ~= "sprites" and require("scenes")[scene](n)
  local function frame(n)
    love.graphics.clear(0, 0, 0)
    if step then step(n) end
    for i = 1, step and 0 or n do
      local px, py = x[i] + vx[i], y[i] + vy[i]
      x[i], y[i] = px, py
      if px < 0 or px > width - size then vx[i] = -vx[i] end
      if py < 0 or py > height - size then vy[i] = -vy[i] end
      draw(image, px, py)
    end
    show()
  end

  if fixed then
    frame(n)
    os.difftime(0, 0)
    for _ = 1, fixed do frame(0) end
    os.difftime(0, 0)
    for _ = 1, fixed do frame(n) end
    os.difftime(0, 0)
  else
    local measured, frames, warmup = 0, 0, 5
    love.timer.step()
    while measured < seconds or frames < 5 do
      frame(n)
      local dt = love.timer.step()
      if warmup > 0 then
        warmup = warmup - 1
      else
        measured = measured + dt
        frames = frames + 1
      end
    end
    print(string.format("fps %.2f", frames / measured))
  end
  return function() return 0 end
end
