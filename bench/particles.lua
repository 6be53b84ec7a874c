-- The particle scene: BENCH_N sprites (5000) of a 2x2 image, each moved by
-- vector arithmetic on a velocity and its position (vel * dt +
-- s:GetPosition()), bounced off the window's edges and drawn every frame.
-- BENCH_FLOOR=1: the same loop on stand-ins that draw nothing (see the floor
-- below). See frames.lua for the other settings.
local frames = require "frames"
local n = frames.n
local width, height, size = 800, 600, 2
local window = sf.RenderWindow(sf.VideoMode(width, height), "particles (host)")
window:UseVerticalSync(false)
frames.started(window)

local image = sf.Image(size, size, sf.Color(255, 220, 120))
local sprites, vel = {}, {}
for i = 1, n do
  local k = i - 1
  local s = sf.Sprite(image)
  s:SetPosition((k * 37) % (width - size), (k * 53) % (height - size))
  sprites[i] = s
  vel[i] = sf.Vector2f((k % 7 - 3 + 0.5) * 60, (k % 5 - 2 + 0.5) * 60)
end

-- The floor: sprites, velocities and the window become userdata whose
-- metatables find os.clock (a C function that ignores its arguments) under
-- each method's name and for each member read or written, and newproxy (a
-- new userdata of the same metatable) for GetPosition and each operator: the
-- same calls into C and the same three new userdata per particle, without a
-- binding's checks or drawing. The host's figure minus this one is what
-- binding and drawing add.
local target = window
if os.getenv("BENCH_FLOOR") then
  local vector, sprite = newproxy(true), newproxy(true)
  local vmt = getmetatable(vector)
  vmt.__index, vmt.__newindex = os.clock, os.clock
  vmt.__mul, vmt.__add = newproxy, newproxy
  getmetatable(sprite).__index = { GetPosition = newproxy, SetPosition = os.clock }
  for i = 1, n do
    sprites[i], vel[i] = newproxy(sprite), newproxy(vector)
  end
  target = newproxy(true)
  getmetatable(target).__index = { Draw = os.clock }
  -- The objects replaced are collected now, not in the frames measured.
  collectgarbage()
end

local black, dt = sf.Color(0, 0, 0), 1 / 60
local function frame(n)
  window:Clear(black)
  for i = 1, n do
    local s, v = sprites[i], vel[i]
    local p = v * dt + s:GetPosition()
    if p.x < 0 or p.x > width - size then v.x = -v.x end
    if p.y < 0 or p.y > height - size then v.y = -v.y end
    s:SetPosition(p)
    target:Draw(s)
  end
  window:Display()
end

frames.run(window, frame, n)
