-- Operators on bound objects with any value on either side: a script error or
-- a result, never a crash. With the object on the right and no such operator in
-- its class, the error is the one of the mirrored form.
local t = require "helper"

class "Plain"
function Plain:__init() end

local function objects()
  return {
    {"Sprite", sf.Sprite()},
    {"Vector2f", sf.Vector2f(1, 2)},
    {"Color", sf.Color(1, 2, 3)},
    {"IntRect", sf.IntRect(0, 0, 1, 1)},
    {"read-only view", sf.Sprite():GetPosition()},
    {"script class", Plain()},
  }
end

local others = {
  {"number", 1}, {"string", "a"}, {"table", {}}, {"nil", nil}, {"boolean", true},
  {"function", print}, {"newproxy", newproxy()}, {"newproxy with metatable", newproxy(true)},
  {"file", io.stdout}, {"class value", sf.Sprite, bound = true},
  {"Sprite", sf.Sprite(), bound = true}, {"Vector2f", sf.Vector2f(3, 4), bound = true},
  {"Event", sf.Event(), bound = true},
}

local binary = {
  __add = function(a, b) return a + b end,
  __sub = function(a, b) return a - b end,
  __mul = function(a, b) return a * b end,
  __div = function(a, b) return a / b end,
  __pow = function(a, b) return a ^ b end,
  __mod = function(a, b) return a % b end,
  __concat = function(a, b) return a .. b end,
  __lt = function(a, b) return a < b end,
  __le = function(a, b) return a <= b end,
  __eq = function(a, b) return a == b end,
}

-- Runs f and gives "ok" or the error text; a crash ends the whole test.
local function outcome(f, ...)
  local ok, err = pcall(f, ...)
  if ok then return "ok" end
  t.expect_eq(type(err), "string", "error value")
  return err
end

local cases = 0
for _, o in ipairs(objects()) do
  local name, obj = o[1], o[2]
  for op, f in pairs(binary) do
    for _, x in ipairs(others) do
      local what = string.format("%s %s %s", x[1], op, name)
      local left = outcome(f, x[2], obj)
      local right = outcome(f, obj, x[2])
      -- An operator the object's class lacks is reported alike from either side.
      local missing = string.find(right, "no " .. op .. " operator defined.", 1, true)
      if missing and not x.bound then
        t.expect_eq(left, right, what)
      end
      t.expect_true(left == "ok" or left ~= "", what)
      cases = cases + 1
    end
  end
  -- Unary operators, calls and conversions.
  for _, f in ipairs {
    function() return -obj end,
    function() return #obj end,
    function() return obj() end,
    function() return obj(1, "a", {}) end,
    function() return tostring(obj) end,
    function() return obj .. obj end,
  } do
    outcome(f)
    cases = cases + 1
  end
end
t.expect_true(cases > 700, "cases run")

-- The issue's examples and the texts that scripts see.
for _, c in ipairs {
  {function() return 1 + sf.Sprite() end, "class Sprite: no __add operator defined."},
  {function() return sf.Sprite() + 1 end, "class Sprite: no __add operator defined."},
  {function() return 2 * sf.Color(1, 2, 3) end, "class Color: no __mul operator defined."},
  {function() return "a" .. sf.Vector2f(1, 2) end, "class Vector2f: no __concat operator defined."},
  {function() return nil .. sf.Sprite():GetPosition() end, "const class Vector2f: no __concat operator defined."},
  {function() return io.stdout - sf.IntRect() end, "class IntRect: no __sub operator defined."},
  {function() return newproxy() / sf.Color() end, "class Color: no __div operator defined."},
  {function() return 2 * sf.Vector2f(1, 2) end, t.NO_MATCH},
  {function() return {} + sf.Vector2f(1, 2) end, t.NO_MATCH},
  {function() return sf.Sprite() < sf.Vector2f() end, "class Sprite: no __lt operator defined."},
  {function() return -sf.Sprite() end, "class Sprite: no __unm operator defined."},
  {function() return sf.Sprite()() end, "class Sprite: no __call operator defined."},
} do
  t.expect_error(c[1], c[2], c[2])
end
local v = sf.Vector2f(1, 2) * 3
t.expect_true(v.x == 3 and v.y == 6, "an operator the class has")
t.expect_true(string.find(tostring(sf.Sprite()), "^Sprite object: ") ~= nil, "tostring")
