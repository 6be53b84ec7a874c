-- The members every drawable shares, seen through shapes.
local t = require "helper"
local NO_MATCH = t.NO_MATCH

local function shape()
  return sf.Shape.Rectangle(sf.Vector2f(0, 0), sf.Vector2f(10, 10), sf.Color(255, 0, 0), 0,
    sf.Color(0, 0, 0))
end

local expect_vec = t.expect_vec

-- The class exists but cannot be constructed.
t.expect_true(sf.Drawable ~= nil, "sf.Drawable")
t.expect_error(function() return sf.Drawable() end, "attempt to call a nil value", "sf.Drawable()")

-- Shapes, sprites and strings answer the names of sf.Drawable.
local names = {
  "SetPosition", "SetX", "SetY", "SetScale", "SetCenter", "SetScaleX", "SetScaleY", "SetRotation",
  "SetColor", "SetBlendMode", "GetPosition", "GetScale", "GetCenter", "GetRotation", "GetColor",
  "GetBlendMode", "Move", "Scale", "Rotate", "TransformToLocal", "TransformToGlobal",
}
local s = shape()
for _, d in ipairs({ s, sf.Sprite(), sf.String() }) do
  for _, name in ipairs(names) do
    t.expect_eq(type(d[name]), "function", name)
  end
end

-- Defaults.
expect_vec(s:GetPosition(), 0, 0, "position")
expect_vec(s:GetScale(), 1, 1, "scale")
expect_vec(s:GetCenter(), 0, 0, "center")
t.expect_eq(s:GetRotation(), 0)
local c = s:GetColor()
t.expect_true(c.r == 255 and c.g == 255 and c.b == 255 and c.a == 255, "colour white")
t.expect_eq(s:GetBlendMode(), sf.Blend.Alpha)

-- Overloads by arity: two numbers or one vector give the same state.
for _, case in ipairs {
  {"SetPosition", "GetPosition", 3, 4},
  {"SetScale", "GetScale", 2, 0.5},
  {"SetCenter", "GetCenter", -1, 7},
} do
  local set, get, x, y = case[1], case[2], case[3], case[4]
  local a, b = shape(), shape()
  a[set](a, x, y)
  b[set](b, sf.Vector2f(x, y))
  expect_vec(a[get](a), x, y, set .. " numbers")
  expect_vec(b[get](b), x, y, set .. " vector")
end
local m = shape()
m:Move(1, 2)
m:Move(sf.Vector2f(3, 4))
expect_vec(m:GetPosition(), 4, 6, "Move both forms")
m:Scale(2, 3)
m:Scale(sf.Vector2f(2, 2))
expect_vec(m:GetScale(), 4, 6, "Scale both forms")
m:SetX(-5)
m:SetY(9)
expect_vec(m:GetPosition(), -5, 9, "SetX, SetY")
m:SetScaleX(0.25)
m:SetScaleY(-1) -- ignored
expect_vec(m:GetScale(), 0.25, 6, "SetScaleX, SetScaleY")
m:SetRotation(-90)
m:Rotate(100)
t.expect_near(m:GetRotation(), 10, 1e-4, "rotation")

-- Wrong arity or types fail and change nothing.
local w = shape()
w:SetPosition(1, 2)
for _, case in ipairs {
  {"one number", function() w:SetPosition(1) end},
  {"three numbers", function() w:SetPosition(1, 2, 3) end},
  {"no argument", function() w:SetPosition() end},
  {"numeric strings", function() w:SetPosition("5", "6") end},
  {"a colour for a vector", function() w:SetPosition(sf.Color(1, 2, 3)) end},
  {"nil for a vector", function() w:Move(nil) end},
  {"dot form", function() w.SetPosition(5, 6) end},
  {"SetX without a number", function() w:SetX() end},
  {"SetRotation with a numeric string", function() w:SetRotation("45") end},
  {"SetColor with numbers", function() w:SetColor(1, 2, 3) end},
  {"SetBlendMode with nil", function() w:SetBlendMode(nil) end},
  {"SetBlendMode with a word", function() w:SetBlendMode("Add") end},
  {"TransformToGlobal with numbers", function() return w:TransformToGlobal(1, 2) end},
  {"GetPosition with an argument", function() return w:GetPosition(1) end},
} do
  t.expect_error(case[2], NO_MATCH, case[1])
  expect_vec(w:GetPosition(), 1, 2, case[1] .. " left the position")
end

-- Views read through: taken before a change, read after it.
local v = shape()
local pos, scale, center, color = v:GetPosition(), v:GetScale(), v:GetCenter(), v:GetColor()
v:Move(5, 6)
v:SetScale(2, 3)
v:SetCenter(7, 8)
v:SetColor(sf.Color(10, 20, 30))
expect_vec(pos, 5, 6, "position view")
expect_vec(scale, 2, 3, "scale view")
expect_vec(center, 7, 8, "center view")
t.expect_true(color.r == 10 and color.g == 20 and color.b == 30 and color.a == 255, "colour view")

-- Views are read-only.
for _, case in ipairs {
  {"position x", function() v:GetPosition().x = 1 end},
  {"scale y", function() v:GetScale().y = 1 end},
  {"center x", function() v:GetCenter().x = 1 end},
  {"colour r", function() v:GetColor().r = 1 end},
} do
  t.expect_error(case[2], NO_MATCH, case[1])
end
expect_vec(v:GetPosition(), 5, 6, "position after refused writes")
t.expect_eq(v:GetColor().r, 10)

-- A view keeps its drawable alive.
local kept = {}
do
  local d = shape()
  d:SetPosition(11, 12)
  d:SetScale(3, 4)
  d:SetCenter(5, 6)
  d:SetColor(sf.Color(1, 2, 3))
  kept.pos, kept.scale, kept.center, kept.color = d:GetPosition(), d:GetScale(), d:GetCenter(),
    d:GetColor()
end
t.full_collect()
expect_vec(kept.pos, 11, 12, "position view after collection")
expect_vec(kept.scale, 3, 4, "scale view after collection")
expect_vec(kept.center, 5, 6, "center view after collection")
t.expect_eq(kept.color.b, 3, "colour view after collection")
local lone = shape():GetColor()
t.full_collect()
t.expect_eq(lone.r, 255, "view of a never-named shape")

-- TransformToGlobal and TransformToLocal give independent vectors.
local tr = shape()
tr:SetPosition(10, 20)
tr:SetRotation(90)
local p = sf.Vector2f(20, 0)
local g = tr:TransformToGlobal(p)
expect_vec(g, 10, 0, "global point") -- counter-clockwise: +x turns to -y
g.x = 99
expect_vec(p, 20, 0, "argument after changing the result")
expect_vec(tr:GetPosition(), 10, 20, "position after changing the result")
expect_vec(tr:TransformToGlobal(p), 10, 0, "a second result")
local l = tr:TransformToLocal(sf.Vector2f(10, 0))
expect_vec(l, 20, 0, "local point")
l.y = 5
expect_vec(tr:TransformToLocal(sf.Vector2f(10, 0)), 20, 0, "local point again")

-- Blend modes: constants round-trip, an enumeration accepts a numeric
-- string, and an unknown number is kept.
local b = shape()
b:SetBlendMode(sf.Blend.Multiply)
t.expect_eq(b:GetBlendMode(), sf.Blend.Multiply)
t.expect_eq(b:GetBlendMode(), 2)
b:SetBlendMode("1")
t.expect_eq(b:GetBlendMode(), sf.Blend.Add)
b:SetBlendMode(sf.Blend.None)
t.expect_eq(b:GetBlendMode(), 3)
b:SetBlendMode(7)
t.expect_eq(b:GetBlendMode(), 7)
b:SetBlendMode(2.9)
t.expect_eq(b:GetBlendMode(), 2, "truncated toward zero")
