-- The shape scene: BENCH_N shapes (1000), alternately a circle of 40 points
-- (radius 6) and a 10x8 rectangle, each moved by the script and drawn every
-- frame. See frames.lua for the other settings.
local frames = require "frames"
local n = frames.n
local width, height, size = 800, 600, 12
local window = sf.RenderWindow(sf.VideoMode(width, height), "shapes (host)")
window:UseVerticalSync(false)
frames.started(window)

local shapes, x, y, vx, vy = {}, {}, {}, {}, {}
local red, blue, black = sf.Color(200, 80, 40), sf.Color(40, 80, 200), sf.Color(0, 0, 0)
for i = 1, n do
  local k = i - 1
  if k % 2 == 0 then
    shapes[i] = sf.Shape.Circle(sf.Vector2f(6, 6), 6, red, 0, black)
  else
    shapes[i] = sf.Shape.Rectangle(sf.Vector2f(0, 0), sf.Vector2f(10, 8), blue, 0, black)
  end
  x[i] = (k * 37) % (width - size)
  y[i] = (k * 53) % (height - size)
  vx[i] = k % 7 - 3 + 0.5
  vy[i] = k % 5 - 2 + 0.5
end

local function frame(n)
  window:Clear(black)
  for i = 1, n do
    local px, py = x[i] + vx[i], y[i] + vy[i]
    x[i], y[i] = px, py
    if px < 0 or px > width - size then vx[i] = -vx[i] end
    if py < 0 or py > height - size then vy[i] = -vy[i] end
    local s = shapes[i]
    s:SetPosition(px, py)
    window:Draw(s)
  end
  window:Display()
end

frames.run(window, frame, n)
