-- The outline-only shape docs/api.md describes: a fill colour whose alpha is
-- 0 leaves the inside as it was, the outline is drawn.
local t = require "helper"
local V, C, rgba = sf.Vector2f, sf.Color, t.rgba

local window = sf.RenderWindow(sf.VideoMode(80, 60), "outline only")
local ground, white = C(0, 0, 255), C(255, 255, 255)
local clear = C(255, 0, 0)
clear.a = 0

-- Shape, a point inside it, a point on its outline (which lies outside the
-- edge, as the width is counted outwards).
for _, case in ipairs {
  { "Rectangle", sf.Shape.Rectangle(V(10, 10), V(70, 50), clear, 3, white), { 40, 30 }, { 8, 30 } },
  { "Circle", sf.Shape.Circle(V(40, 30), 20, clear, 3, white), { 40, 30 }, { 40, 30 - 21 } },
} do
  window:Clear(ground)
  window:Draw(case[2])
  local shot = window:Capture()
  t.expect_eq(rgba(shot:GetPixel(case[3][1], case[3][2])), rgba(ground), case[1] .. ": inside")
  t.expect_eq(rgba(shot:GetPixel(case[4][1], case[4][2])), rgba(white), case[1] .. ": outline")
end
window:Close()
