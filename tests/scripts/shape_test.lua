-- sf.Shape: an empty shape edited point by point, three static builders, and
-- the members of sf.Drawable.
local t = require "helper"
local NO_MATCH = t.NO_MATCH

local V, C = sf.Vector2f, sf.Color
local red, black = C(255, 0, 0), C(0, 0, 0)

t.expect_true(sf.Shape ~= nil, "sf.Shape")
for _, name in ipairs { "Circle", "Line", "Rectangle" } do
  t.expect_eq(type(sf.Shape[name]), "function", name)
end
t.expect_eq(sf.Shape():GetNbPoints(), 0, "sf.Shape()")
t.expect_error(function() return sf.Shape(1) end, NO_MATCH, "sf.Shape(1)")
t.expect_error(function() return sf.Shape.Polygon end, "no static 'Polygon' in class 'Shape'")

-- Every argument must be given; the types must match.
for _, case in ipairs {
  {"Circle with 3 arguments", function() return sf.Shape.Circle(V(1, 2), 3, red) end},
  {"Circle with 4 arguments", function() return sf.Shape.Circle(V(1, 2), 3, red, 0) end},
  {"Circle with 6 arguments", function() return sf.Shape.Circle(V(1, 2), 3, red, 0, black, 1) end},
  {"Circle with numbers for the centre", function() return sf.Shape.Circle(1, 2, 3, red, 0, black) end},
  {"Circle with a colour for the radius", function() return sf.Shape.Circle(V(1, 2), red, red, 0, black) end},
  {"Line with 5 arguments", function() return sf.Shape.Line(V(0, 0), V(1, 1), 2, red, 0) end},
  {"Line with a number for the end", function() return sf.Shape.Line(V(0, 0), 1, 2, red, 0, black) end},
  {"Rectangle with 3 arguments", function() return sf.Shape.Rectangle(V(0, 0), V(1, 1), red) end},
  {"Rectangle with a vector for the colour",
   function() return sf.Shape.Rectangle(V(0, 0), V(1, 1), V(1, 1), 0, black) end},
  {"method form", function() return sf.Shape:Circle(V(1, 2), 3, red, 0, black) end},
} do
  t.expect_error(case[2], NO_MATCH, case[1])
end

-- With every argument each builder gives a shape that stays at the origin:
-- the points carry the placement.
for _, case in ipairs {
  {"Circle", function() return sf.Shape.Circle(V(100, 100), 20, red, 0, black) end},
  {"Line", function() return sf.Shape.Line(V(0, 0), V(50, 50), 4, red, 1, black) end},
  {"Rectangle", function() return sf.Shape.Rectangle(V(5, 5), V(10, 10), red, 2, black) end},
} do
  local s = case[2]()
  t.expect_true(s ~= nil, case[1])
  t.expect_eq(s:GetPosition().x, 0, case[1] .. " position")
  t.expect_eq(s:GetCenter().y, 0, case[1] .. " center")
  -- Editable like a shape made point by point.
  for _, name in ipairs { "AddPoint", "SetPointPosition", "GetNbPoints", "SetOutlineWidth",
                          "EnableFill", "EnableOutline", "GetPointColor", "GetPointOutlineColor",
                          "SetPointColor", "SetPointOutlineColor", "GetPointPosition",
                          "GetOutlineWidth" } do
    t.expect_eq(type(s[name]), "function", case[1] .. " " .. name)
  end
end
local rect = sf.Shape.Rectangle(V(5, 6), V(10, 12), red, 2, black)
t.expect_eq(rect:GetNbPoints(), 4)
t.expect_eq(rect:GetOutlineWidth(), 2)
t.expect_vec(rect:GetPointPosition(2), 10, 12, "rectangle point 2")
t.expect_eq(t.rgba(rect:GetPointColor(3)), "255,0,0,255")
t.expect_eq(t.rgba(rect:GetPointOutlineColor(0)), "0,0,0,255")
t.expect_eq(sf.Shape.Circle(V(0, 0), 1, red, 0, black):GetNbPoints(), 40)

-- Editing point by point: both forms of AddPoint and SetPointPosition.
local s = sf.Shape()
s:AddPoint(1, 2, red, black)
s:AddPoint(V(3, 4), C(0, 255, 0), C(0, 0, 255))
t.expect_eq(s:GetNbPoints(), 2)
t.expect_vec(s:GetPointPosition(0), 1, 2, "point 0")
t.expect_vec(s:GetPointPosition(1), 3, 4, "point 1")
t.expect_eq(t.rgba(s:GetPointColor(1)), "0,255,0,255")
t.expect_eq(t.rgba(s:GetPointOutlineColor(1)), "0,0,255,255")
local held = s:GetPointPosition(0)
local held_colour = s:GetPointColor(0)
s:SetPointPosition(0, V(7, 8))
t.expect_vec(held, 7, 8, "a held position reads SetPointPosition with a vector")
s:SetPointPosition(0, 9, 10)
t.expect_vec(held, 9, 10, "a held position reads SetPointPosition with numbers")
s:SetPointColor(0, C(1, 2, 3))
s:SetPointOutlineColor(0, C(4, 5, 6))
t.expect_eq(t.rgba(held_colour), "1,2,3,255")
t.expect_eq(t.rgba(s:GetPointOutlineColor(0)), "4,5,6,255")
s:SetOutlineWidth(3.5)
t.expect_eq(s:GetOutlineWidth(), 3.5)
s:EnableFill(false)
s:EnableOutline(false)
-- The views are read-only, and stay on their point while points are added
-- and after the shape is collected.
t.expect_error(function() held.x = 0 end, NO_MATCH)
t.expect_error(function() held_colour.r = 0 end, NO_MATCH)
for i = 1, 100 do s:AddPoint(i, i, red, red) end
t.expect_vec(held, 9, 10, "a held position after points were added")
s = nil
t.full_collect()
t.expect_vec(held, 9, 10, "a held position after the shape was collected")
t.expect_eq(t.rgba(held_colour), "1,2,3,255")

-- Every parameter is passed: 1.x's default colours are not filled in.
local e = sf.Shape.Rectangle(V(0, 0), V(4, 4), red, 0, black)
for _, case in ipairs {
  {"AddPoint without colours", function() e:AddPoint(1, 2) end},
  {"AddPoint without the outline colour", function() e:AddPoint(1, 2, red) end},
  {"AddPoint(vector) without the outline colour", function() e:AddPoint(V(1, 2), red) end},
  {"AddPoint with a string for x", function() e:AddPoint("1", 2, red, black) end},
  {"SetPointPosition without a position", function() e:SetPointPosition(0) end},
  {"SetPointPosition with one number", function() e:SetPointPosition(0, 1) end},
  {"SetPointColor without a colour", function() e:SetPointColor(0) end},
  {"SetPointOutlineColor with a vector", function() e:SetPointOutlineColor(0, V(1, 1)) end},
  {"EnableFill with a number", function() e:EnableFill(1) end},
  {"EnableOutline with nil", function() e:EnableOutline(nil) end},
  {"SetOutlineWidth without a width", function() e:SetOutlineWidth() end},
  {"GetPointPosition without an index", function() e:GetPointPosition() end},
  {"dot form", function() e.GetNbPoints() end},
} do
  t.expect_error(case[2], NO_MATCH, case[1])
end
t.expect_eq(e:GetNbPoints(), 4, "nothing added by a refused call")

-- An index out of range is a script error (1.x read and wrote past its
-- points); nothing changes.
for _, case in ipairs {
  {"GetPointPosition(4)", function() return e:GetPointPosition(4) end},
  {"GetPointColor(-1)", function() return e:GetPointColor(-1) end},
  {"GetPointOutlineColor(1e6)", function() return e:GetPointOutlineColor(1e6) end},
  {"SetPointPosition(4, vector)", function() e:SetPointPosition(4, V(0, 0)) end},
  {"SetPointPosition(4, x, y)", function() e:SetPointPosition(4, 0, 0) end},
  {"SetPointColor(4)", function() e:SetPointColor(4, black) end},
  {"SetPointOutlineColor(4)", function() e:SetPointOutlineColor(4, red) end},
  {"an empty shape", function() return sf.Shape():GetPointPosition(0) end},
} do
  t.expect_error(case[2], "std::logic_error: '", case[1])
  t.expect_error(case[2], "there is no point", case[1])
end
t.expect_vec(e:GetPointPosition(3), 0, 4, "unchanged")

-- Two calls give two independent shapes.
local a = sf.Shape.Circle(V(10, 10), 5, red, 0, black)
local b = sf.Shape.Circle(V(10, 10), 5, red, 0, black)
a:Move(3, 4)
a:SetColor(C(1, 2, 3))
t.expect_eq(b:GetPosition().x, 0)
t.expect_eq(b:GetPosition().y, 0)
t.expect_eq(b:GetColor().r, 255)
t.expect_eq(a:GetPosition().x, 3)

-- A shape dropped by the script while a view of it is kept.
local view = sf.Shape.Line(V(0, 0), V(1, 0), 1, red, 0, black):GetPosition()
t.full_collect()
t.expect_eq(view.x, 0)

-- Pixels: a shape made point by point, an outline-only rectangle (a world
-- border over the picture, without the fill that covered everything), a
-- fill-only one, and a point moved after a first draw.
local window = sf.RenderWindow(sf.VideoMode(64, 48), "shape test")
local rgba = t.rgba
local green, blue = C(0, 255, 0), C(0, 0, 255)
window:Clear(blue)
local triangle = sf.Shape()
triangle:AddPoint(2, 2, red, black)
triangle:AddPoint(V(20, 2), red, black)
triangle:AddPoint(2, 20, red, black)
window:Draw(triangle)
local border = sf.Shape.Rectangle(V(30, 10), V(50, 30), black, 2, green)
border:EnableFill(false)
window:Draw(border)
local filled = sf.Shape.Rectangle(V(30, 34), V(50, 44), red, 2, green)
filled:EnableOutline(false)
window:Draw(filled)
local shot = window:Capture()
for _, probe in ipairs {
  {4, 4, red, "triangle"}, {15, 15, blue, "outside the triangle"},
  {40, 20, blue, "inside the border: what was drawn before shows"},
  {29, 20, green, "left border"}, {50, 20, green, "right border"}, {40, 9, green, "top border"},
  {27, 20, blue, "beyond the border"},
  {40, 38, red, "fill only"}, {29, 38, blue, "no outline"},
} do
  t.expect_eq(rgba(shot:GetPixel(probe[1], probe[2])), rgba(probe[3]), probe[4])
end
-- Changes after a draw show in the next one.
window:Clear(blue)
triangle:SetPointPosition(1, 60, 2)
triangle:SetPointColor(0, green)
triangle:SetPointColor(1, green)
triangle:SetPointColor(2, green)
border:EnableFill(true)
window:Draw(triangle)
window:Draw(border)
shot = window:Capture()
t.expect_eq(rgba(shot:GetPixel(25, 4)), rgba(green), "moved point")
t.expect_eq(rgba(shot:GetPixel(40, 20)), rgba(black), "fill enabled again")
window:Close()
