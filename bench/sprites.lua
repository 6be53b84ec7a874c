-- The sprite scene run by the host: N sprites of one small image, each moved
-- by the script and drawn every frame. Settings from the environment:
--   BENCH_N        number of sprites (1000)
--   BENCH_FRAMES   for instruction counts: after start-up (to the first
--                  displayed frame), making the sprites and one frame of
--                  them, run this many frames drawing none of them and then
--                  as many drawing all, marking each boundary with a call of
--                  os.difftime, where bench/measure.py cuts callgrind's
--                  counts; without it, run BENCH_SECONDS (3) after a warm-up
--                  and print "fps <frames per second>"
local n = tonumber(os.getenv("BENCH_N") or "1000")
-- BENCH_STRICT=1: the same under require "kiv.strict", to price it.
-- BENCH_FLOOR=1: the same loop calling os.clock, a C function that ignores
-- its arguments, in place of each sf method, on stand-ins that draw nothing
-- (see the floor below).
if os.getenv("BENCH_STRICT") then require "kiv.strict" end
local fixed = tonumber(os.getenv("BENCH_FRAMES") or "")
local seconds = tonumber(os.getenv("BENCH_SECONDS") or "3")
local width, height, size = 800, 600, 4

local window = sf.RenderWindow(sf.VideoMode(width, height), "sprites (host)")
window:UseVerticalSync(false)

local image = sf.Image(size, size, sf.Color(200, 80, 40))
for i = 0, size - 1 do
  image:SetPixel(i, i, sf.Color(255, 255, 255))
end

local black = sf.Color(0, 0, 0)
window:Clear(black)
window:Display()
if fixed then os.difftime(0, 0) end

local sprites, x, y, vx, vy = {}, {}, {}, {}, {}
for i = 1, n do
  local k = i - 1
  sprites[i] = sf.Sprite(image)
  x[i] = (k * 37) % (width - size)
  y[i] = (k * 53) % (height - size)
  vx[i] = k % 7 - 3 + 0.5
  vy[i] = k % 5 - 2 + 0.5
end

-- The floor: each sprite and the window become a userdata whose metatable
-- finds os.clock under the method's name, as a bound object's finds the
-- method. The host's figure minus this one is what binding and drawing add.
local target = window
if os.getenv("BENCH_FLOOR") then
  local sprite = newproxy(true)
  getmetatable(sprite).__index = { SetPosition = os.clock }
  for i = 1, n do sprites[i] = newproxy(sprite) end
  target = newproxy(true)
  getmetatable(target).__index = { Draw = os.clock }
  -- The objects replaced are collected now, not in the frames measured.
  collectgarbage()
end

local function frame(n)
  window:Clear(black)
  for i = 1, n do
    local px, py = x[i] + vx[i], y[i] + vy[i]
    x[i], y[i] = px, py
    if px < 0 or px > width - size then vx[i] = -vx[i] end
    if py < 0 or py > height - size then vy[i] = -vy[i] end
    local s = sprites[i]
    s:SetPosition(px, py)
    target:Draw(s)
  end
  window:Display()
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
  while measured < seconds or frames < 5 do
    frame(n)
    if warmup > 0 then
      warmup = warmup - 1
    else
      measured = measured + window:GetFrameTime()
      frames = frames + 1
    end
  end
  print(string.format("fps %.2f", frames / measured))
end
window:Close()
