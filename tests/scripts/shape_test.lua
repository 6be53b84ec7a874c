-- sf.Shape: three static builders and the members of sf.Drawable.
local t = require "helper"
local NO_MATCH = t.NO_MATCH

local V, C = sf.Vector2f, sf.Color
local red, black = C(255, 0, 0), C(0, 0, 0)

t.expect_true(sf.Shape ~= nil, "sf.Shape")
for _, name in ipairs { "Circle", "Line", "Rectangle" } do
  t.expect_eq(type(sf.Shape[name]), "function", name)
end
t.expect_error(function() return sf.Shape() end, "attempt to call a nil value", "sf.Shape()")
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
  -- Nothing of the shape itself is bound: no point editing, no outline members.
  for _, name in ipairs { "AddPoint", "SetPointPosition", "GetNbPoints", "SetOutlineWidth",
                          "EnableFill", "EnableOutline", "GetPointColor" } do
    t.expect_eq(s[name], nil, case[1] .. " " .. name)
  end
end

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
