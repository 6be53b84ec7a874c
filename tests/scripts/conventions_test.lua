-- How bound classes and objects behave for scripts, shown with the value types.
local t = require "helper"
local NO_MATCH = t.NO_MATCH

t.expect_eq(type(sf), "table")
for _, name in ipairs { "Vector2f", "Color", "FloatRect", "IntRect" } do
  t.expect_true(sf[name] ~= nil, "sf." .. name)
end

-- Methods need the colon form, or the object passed by hand.
local r = sf.IntRect(0, 0, 10, 10)
t.expect_error(function() return r.Contains(5, 5) end, NO_MATCH, "dot form")
t.expect_eq(r:Contains(5, 5), true)
t.expect_eq(r.Contains(r, 5, 5), true)
t.expect_error(function() return r.GetWidth() end, NO_MATCH, "dot form without arguments")

-- Numbers must be numbers; every parameter must be given; nothing changes on a failed call.
for _, c in ipairs {
  {"numeric string argument", function() r:Offset("1", 2) end},
  {"missing argument", function() r:Offset(1) end},
  {"extra argument", function() r:Offset(1, 2, 3) end},
  {"numeric string field", function() r.left = "5" end},
  {"nil field", function() r.top = nil end},
  {"boolean field", function() r.right = true end},
} do
  t.expect_error(c[2], NO_MATCH, c[1])
  t.expect_true(r.left == 0 and r.top == 0 and r.right == 10 and r.bottom == 10, c[1] .. " left r alone")
end
local c = sf.Color()
t.expect_error(function() c.r = "5" end, NO_MATCH)
t.expect_eq(c.r, 0)

-- A script's own fields live on that one object; they hide members of the same name.
c.myField = 5
t.expect_eq(c.myField, 5)
t.expect_eq(sf.Color().myField, nil, "another object")
local hider = sf.IntRect(0, 0, 2, 2)
hider.GetWidth = 7
t.expect_eq(hider.GetWidth, 7)
t.expect_eq(sf.IntRect(0, 0, 2, 2):GetWidth(), 2, "the method on other objects")

-- Unknown names: nil on an object, an error naming the class on the class.
t.expect_eq(c.nope, nil)
t.expect_eq(sf.Vector2f().Nope, nil)
for _, k in ipairs {
  {sf.Color, "Nope", "no static 'Nope' in class 'Color'"},
  {sf.Vector2f, "Nope", "no static 'Nope' in class 'Vector2f'"},
  {sf.IntRect, "GetWidth", "no static 'GetWidth' in class 'IntRect'"},
  {sf.Color, "r", "no static 'r' in class 'Color'"},
} do
  t.expect_error(function() return k[1][k[2]] end, k[3])
end

-- This luabind build prints a bound object instead of failing, and compares two
-- distinct objects of a class without __eq as unequal instead of failing.
for _, o in ipairs {
  {sf.Color(), "Color"}, {sf.Vector2f(), "Vector2f"},
  {sf.FloatRect(), "FloatRect"}, {sf.IntRect(), "IntRect"},
} do
  local text = tostring(o[1])
  t.expect_true(text:match("^" .. o[2] .. " object: " .. t.ADDRESS .. "$"), "tostring gives " .. text)
  t.expect_true(text ~= tostring(sf[o[2]]()), "distinct objects print apart")
end
for _, pair in ipairs {
  {sf.Color(1, 2, 3), sf.Color(1, 2, 3)},
  {sf.IntRect(1, 2, 3, 4), sf.IntRect(1, 2, 3, 4)},
  {sf.FloatRect(1, 2, 3, 4), sf.FloatRect(1, 2, 3, 4)},
  {sf.Color(), sf.IntRect()},
} do
  t.expect_eq(pair[1] == pair[2], false, tostring(pair[1]) .. " == " .. tostring(pair[2]))
  t.expect_eq(pair[1] ~= pair[2], true)
  t.expect_eq(pair[1] == pair[1], true, "an object equals itself")
end

-- Other operators on a class that declares none.
for _, op in ipairs {
  {"__unm", function() return -c end},
  {"__add", function() return c + c end},
  {"__mul", function() return c * 2 end},
  {"__lt", function() return c < c end},
  {"__le", function() return c <= c end},
  {"__len", function() return #c end},
  {"__concat", function() return c .. "x" end},
  {"__call", function() return c() end},
} do
  t.expect_error(op[2], "class Color: no " .. op[1] .. " operator defined", op[1])
end
