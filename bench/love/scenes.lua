-- The text, shape and particle scenes of ../text.lua, ../shapes.lua and
-- ../particles.lua in LÖVE, each in its usual idiom: text printed, shapes
-- drawn in immediate mode, particles kept as plain numbers. Each entry makes
-- its elements and returns the function that moves and draws the first n.
local width, height = 800, 600
local scenes = {}

function scenes.text(n)
  local font = love.graphics.newFont(14)
  local x, y = {}, {}
  for i = 1, n do
    local k = i - 1
    x[i], y[i] = (k % 8) * 100, math.floor(k / 8) % 40 * 15
  end
  local count, print = 0, love.graphics.print
  love.graphics.setFont(font)
  return function(n)
    count = count + 1
    for i = 1, n do
      print("item " .. i .. ": " .. count, x[i], y[i])
    end
  end
end

function scenes.shapes(n)
  local size = 12
  local x, y, vx, vy = {}, {}, {}, {}
  for i = 1, n do
    local k = i - 1
    x[i] = (k * 37) % (width - size)
    y[i] = (k * 53) % (height - size)
    vx[i] = k % 7 - 3 + 0.5
    vy[i] = k % 5 - 2 + 0.5
  end
  local g = love.graphics
  return function(n)
    for i = 1, n do
      local px, py = x[i] + vx[i], y[i] + vy[i]
      x[i], y[i] = px, py
      if px < 0 or px > width - size then vx[i] = -vx[i] end
      if py < 0 or py > height - size then vy[i] = -vy[i] end
      if i % 2 == 1 then
        g.setColor(200 / 255, 80 / 255, 40 / 255)
        g.circle("fill", px + 6, py + 6, 6, 40)
      else
        g.setColor(40 / 255, 80 / 255, 200 / 255)
        g.rectangle("fill", px, py, 10, 8)
      end
    end
    g.setColor(1, 1, 1)
  end
end

function scenes.particles(n)
  local size = 2
  local data = love.image.newImageData(size, size)
  data:mapPixel(function() return 1, 220 / 255, 120 / 255, 1 end)
  local image = love.graphics.newImage(data)
  image:setFilter("linear", "linear")
  local x, y, vx, vy = {}, {}, {}, {}
  for i = 1, n do
    local k = i - 1
    x[i] = (k * 37) % (width - size)
    y[i] = (k * 53) % (height - size)
    vx[i] = (k % 7 - 3 + 0.5) * 60
    vy[i] = (k % 5 - 2 + 0.5) * 60
  end
  local draw, dt = love.graphics.draw, 1 / 60
  return function(n)
    for i = 1, n do
      local px, py = vx[i] * dt + x[i], vy[i] * dt + y[i]
      if px < 0 or px > width - size then vx[i] = -vx[i] end
      if py < 0 or py > height - size then vy[i] = -vy[i] end
      x[i], y[i] = px, py
      draw(image, px, py)
    end
  end
end

return scenes
