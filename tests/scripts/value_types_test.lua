-- sf.Vector2f, sf.Color, sf.FloatRect and sf.IntRect.
local t = require "helper"
local NO_MATCH = t.NO_MATCH

local function expect_fields(obj, fields, what)
  for name, value in pairs(fields) do
    t.expect_eq(obj[name], value, what .. "." .. name)
  end
end

-- Construction forms and the fields they fill.
for _, c in ipairs {
  {"Vector2f()", sf.Vector2f(), {x = 0, y = 0}},
  {"Vector2f(1.5, -2)", sf.Vector2f(1.5, -2), {x = 1.5, y = -2}},
  {"Color()", sf.Color(), {r = 0, g = 0, b = 0, a = 255}},
  {"Color(10, 20, 30)", sf.Color(10, 20, 30), {r = 10, g = 20, b = 30, a = 255}},
  {"FloatRect()", sf.FloatRect(), {left = 0, top = 0, right = 0, bottom = 0}},
  {"FloatRect(1.5, 2, 3, 4.25)", sf.FloatRect(1.5, 2, 3, 4.25),
    {left = 1.5, top = 2, right = 3, bottom = 4.25}},
  {"IntRect()", sf.IntRect(), {left = 0, top = 0, right = 0, bottom = 0}},
  {"IntRect(1, 2, 3, 4)", sf.IntRect(1, 2, 3, 4), {left = 1, top = 2, right = 3, bottom = 4}},
  -- Integer arguments are truncated, float ones kept in single precision.
  {"IntRect(1.7, -1.7, 2.5, 0)", sf.IntRect(1.7, -1.7, 2.5, 0),
    {left = 1, top = -1, right = 2, bottom = 0}},
} do
  expect_fields(c[2], c[3], c[1])
end
local v = sf.Vector2f(0.1, 0)
t.expect_true(v.x ~= 0.1, "float field is single precision")
t.expect_near(v.x, 0.1, 1e-7)

-- Forms that do not exist.
for _, c in ipairs {
  {"Color with alpha", function() return sf.Color(1, 2, 3, 4) end},
  {"Color with two numbers", function() return sf.Color(1, 2) end},
  {"Vector2f with one number", function() return sf.Vector2f(1) end},
  {"string coordinate", function() return sf.Vector2f("1", 2) end},
  {"string rect edge", function() return sf.IntRect(0, 0, "10", 10) end},
  {"boolean rect edge", function() return sf.FloatRect(true, 0, 0, 0) end},
  {"nil colour component", function() return sf.Color(nil, 1, 2) end},
  {"IntRect with three numbers", function() return sf.IntRect(1, 2, 3) end},
} do
  t.expect_error(c[2], NO_MATCH, c[1])
end

-- Colour components keep their low 8 bits, in construction and in writes.
for _, c in ipairs { {300, 44}, {-1, 255}, {256, 0}, {255, 255}, {511, 255}, {-256, 0} } do
  local col = sf.Color(c[1], 0, 0)
  t.expect_eq(col.r, c[2], "Color(" .. c[1] .. ")")
  col.a = c[1]
  t.expect_eq(col.a, c[2], "a = " .. c[1])
end

-- Rectangles: the same rules for both classes.
for _, Rect in ipairs { sf.IntRect, sf.FloatRect } do
  local r = Rect(0, 0, 10, 10)
  for _, c in ipairs {
    {0, 0, true}, {10, 10, true}, {0, 10, true}, {10, 0, true},
    {5, 0, true}, {0, 5, true}, {10, 5, true}, {5, 10, true},
    {11, 5, false}, {-1, 5, false}, {5, 11, false}, {5, -1, false},
  } do
    t.expect_eq(r:Contains(c[1], c[2]), c[3], "Contains(" .. c[1] .. ", " .. c[2] .. ")")
  end

  for _, c in ipairs {
    {{5, 5, 20, 20}, true, {5, 5, 10, 10}},
    {{2, 3, 4, 5}, true, {2, 3, 4, 5}},
    {{10, 0, 20, 10}, false, {0, 0, 0, 0}}, -- touching edge
    {{10, 10, 20, 20}, false, {0, 0, 0, 0}}, -- touching corner
    {{20, 20, 30, 30}, false, {0, 0, 0, 0}},
  } do
    local other = Rect(unpack(c[1]))
    local what = "Intersects(" .. table.concat(c[1], ", ") .. ")"
    for _, pair in ipairs { {r, other}, {other, r} } do
      local overlap = Rect(1, 2, 3, 4)
      t.expect_eq(pair[1]:Intersects(pair[2], overlap), c[2], what)
      expect_fields(overlap, {left = c[3][1], top = c[3][2], right = c[3][3], bottom = c[3][4]}, what)
      t.expect_eq(pair[1]:Intersects(pair[2], nil), c[2], what .. " without overlap")
    end
  end
  t.expect_error(function() return r:Intersects(Rect(5, 5, 20, 20)) end, NO_MATCH,
    "Intersects needs the overlap argument")

  local inverted = Rect(10, 10, 0, 0)
  t.expect_eq(inverted:GetWidth(), -10)
  t.expect_eq(inverted:GetHeight(), -10)
  t.expect_eq(inverted:Contains(5, 5), false)
  t.expect_eq(inverted:Intersects(inverted, nil), false)

  local m = Rect(1, 2, 4, 8)
  t.expect_eq(m:GetWidth(), 3)
  t.expect_eq(m:GetHeight(), 6)
  m:Offset(10, -20)
  expect_fields(m, {left = 11, top = -18, right = 14, bottom = -12}, "after Offset")
  m.right = 20
  t.expect_eq(m:GetWidth(), 9, "width follows a field write")
  m.bottom = -8
  t.expect_eq(m:GetHeight(), 10, "height follows a field write")
end
t.expect_near(sf.FloatRect(0, 0, 1.5, 1):GetWidth(), 1.5)
t.expect_eq(sf.FloatRect(0, 0, 10, 10):Contains(10.5, 5), false)
-- The two rectangle classes do not mix.
t.expect_error(function()
  return sf.IntRect(0, 0, 10, 10):Intersects(sf.IntRect(5, 5, 8, 8), sf.FloatRect())
end, NO_MATCH)
t.expect_error(function()
  return sf.FloatRect(0, 0, 10, 10):Intersects(sf.IntRect(5, 5, 8, 8), nil)
end, NO_MATCH)

-- Vector operators: new results, operands unchanged.
local a, b = sf.Vector2f(1, 2), sf.Vector2f(3, 4)
for _, c in ipairs {
  {"a + b", function() return a + b end, 4, 6},
  {"a - b", function() return a - b end, -2, -2},
  {"a * 3", function() return a * 3 end, 3, 6},
  {"a / 2", function() return a / 2 end, 0.5, 1},
  {"(a + b) * 2", function() return (a + b) * 2 end, 8, 12},
  {"a:Invert()", function() return a:Invert() end, -1, -2},
  {"a / 0", function() return sf.Vector2f(1, -2) / 0 end, 1 / 0, -1 / 0},
} do
  local r = c[2]()
  expect_fields(r, {x = c[3], y = c[4]}, c[1])
  t.expect_true(not rawequal(r, a) and not rawequal(r, b), c[1] .. " is a new object")
  expect_fields(a, {x = 1, y = 2}, c[1] .. " left operand")
  expect_fields(b, {x = 3, y = 4}, c[1] .. " right operand")
end
local nan = sf.Vector2f(0, 0) / 0
t.expect_true(nan.x ~= nan.x, "0 / 0 is not a number")

for _, c in ipairs {
  {"3 * v", function() return 3 * a end},
  {"v * v", function() return a * b end},
  {"3 / v", function() return 3 / a end},
  {"v / v", function() return a / b end},
  {"v + 5", function() return a + 5 end},
  {"5 - v", function() return 5 - a end},
  {"v * '2'", function() return a * "2" end},
  {"v == Color", function() return a == sf.Color() end},
  {"Color == v", function() return sf.Color() == a end},
  {"IntRect == v", function() return sf.IntRect() == a end},
} do
  t.expect_error(c[2], NO_MATCH, c[1])
end
t.expect_error(function() return -a end, "no __unm operator defined")

for _, c in ipairs {
  {"equal", sf.Vector2f(1, 2), sf.Vector2f(1, 2), true},
  {"x differs", sf.Vector2f(1, 2), sf.Vector2f(0, 2), false},
  {"y differs", sf.Vector2f(1, 2), sf.Vector2f(1, 3), false},
  {"zero and minus zero", sf.Vector2f(0, 0), sf.Vector2f(-0, 0), true},
  {"not a number", nan, sf.Vector2f(0, 0) / 0, false},
  {"number", a, 5, false},
  {"string", a, "1", false},
  {"table", a, {x = 1, y = 2}, false},
  {"nil", a, nil, false},
} do
  t.expect_eq(c[2] == c[3], c[4], c[1] .. " ==")
  t.expect_eq(c[2] ~= c[3], not c[4], c[1] .. " ~=")
end
t.expect_true(nan == nan, "an object equals itself")

-- Assignment shares one object; a copy is made from the fields.
local w = a
w.x = 5
t.expect_eq(a.x, 5, "assignment shares")
local copy = sf.Vector2f(a.x, a.y)
copy.x = 7
t.expect_eq(a.x, 5, "a copy is separate")
