-- sf.Vector3f, sf.Clock, sf.Sleep and sf.Randomizer.
local t = require "helper"
local NO_MATCH = t.NO_MATCH

local function expect_vector(v, x, y, z, what)
  t.expect_eq(v.x, x, what .. ".x")
  t.expect_eq(v.y, y, what .. ".y")
  t.expect_eq(v.z, z, what .. ".z")
end

-- Forms, fields and operators, as sf.Vector2f has them.
expect_vector(sf.Vector3f(), 0, 0, 0, "Vector3f()")
local a, b = sf.Vector3f(1, 2, 3), sf.Vector3f(4, -5, 6.5)
for _, c in ipairs {
  {"a + b", a + b, 5, -3, 9.5},
  {"a - b", a - b, -3, 7, -3.5},
  {"a * 2", a * 2, 2, 4, 6},
  {"a / 2", a / 2, 0.5, 1, 1.5},
  {"b:Invert()", b:Invert(), -4, 5, -6.5},
} do
  expect_vector(c[2], c[3], c[4], c[5], c[1])
end
expect_vector(a, 1, 2, 3, "a unchanged")
expect_vector(b, 4, -5, 6.5, "b unchanged")
t.expect_eq(a == sf.Vector3f(1, 2, 3), true, "equal")
t.expect_eq(a == sf.Vector3f(1, 2, 4), false, "z differs")
t.expect_eq(a ~= b, true, "~=")
t.expect_eq(a == 5, false, "vector == number")
local nan = sf.Vector3f(0 / 0, 0, 0)
t.expect_eq(nan == nan, true, "the same object")
t.expect_eq(nan == sf.Vector3f(0 / 0, 0, 0), false, "NaN is never equal")
a.z = 0.1
t.expect_true(a.z ~= 0.1, "z is single precision")
a.z = 3
local alias = a
alias.x = 7
t.expect_eq(a.x, 7, "assignment shares the object")
for _, c in ipairs {
  {"two numbers", function() return sf.Vector3f(1, 2) end},
  {"string field", function() return sf.Vector3f("1", 2, 3) end},
  {"number * vector", function() return 2 * b end},
  {"vector * vector", function() return b * b end},
  {"vector + Vector2f", function() return b + sf.Vector2f(1, 2) end},
  {"dot form", function() return b.Invert() end},
} do
  t.expect_error(c[2], NO_MATCH, c[1])
end
t.expect_error(function() return -b end, nil, "unary minus is not declared")
-- A sound's position is a new value; a listener's too.
local s = sf.Sound()
s:SetPosition(sf.Vector3f(1, 2, 3))
local p = s:GetPosition()
p.x = 100
expect_vector(s:GetPosition(), 1, 2, 3, "GetPosition is a copy")

-- Clock and Sleep: one-sided bounds only.
local clock = sf.Clock()
local start = clock:GetElapsedTime()
t.expect_true(start >= 0, "elapsed time starts at or above 0")
sf.Sleep(0.05)
local slept = clock:GetElapsedTime()
t.expect_true(slept >= 0.05 - 1e-3, "Sleep(0.05) takes at least 0.05 s, took " .. slept)
clock:Reset()
t.expect_true(clock:GetElapsedTime() < slept, "Reset starts again")
-- Negative and NaN durations return at once: a second clock shows less
-- than a long sleep would have taken.
local quick = sf.Clock()
sf.Sleep(-1000)
sf.Sleep(0 / 0)
sf.Sleep(-1 / 0)
sf.Sleep(0)
t.expect_true(quick:GetElapsedTime() < 100, "negative and NaN sleeps return")
-- The clock measures wall time, not CPU time.
local wall = sf.Clock()
local cpu = os.clock()
sf.Sleep(0.1)
t.expect_true(wall:GetElapsedTime() >= 0.1 - 1e-3, "wall time passes during Sleep")
if t.WINDOWS then
  -- Windows' C library counts wall time in os.clock: spinning cannot be told
  -- from sleeping there.
  t.expect_true(os.clock() - cpu >= 0.1 - 2e-2, "os.clock counts wall time on Windows")
else
  t.expect_true(os.clock() - cpu < 0.1, "Sleep does not spin")
end
for _, c in ipairs {
  {"Sleep without argument", function() sf.Sleep() end},
  {"Sleep with a string", function() sf.Sleep("1") end},
  {"Clock with an argument", function() return sf.Clock(1) end},
  {"GetElapsedTime dot form", function() return clock.GetElapsedTime() end},
} do
  t.expect_error(c[2], NO_MATCH, c[1])
end

-- sf.Randomizer: 1.x's statics on the C library's rand().
local R = sf.Randomizer
t.expect_error(function() return R() end, nil, "no construction form")
R.SetSeed(1234)
t.expect_eq(R.GetSeed(), 1234)
local first = { R.Random(1, 6), R.Random(-1, 0.5), R.Random(1, 1000) }
R.SetSeed(1234)
t.expect_eq(R.Random(1, 6), first[1], "the same seed gives the same sequence")
t.expect_eq(R.Random(-1, 0.5), first[2])
t.expect_eq(R.Random(1, 1000), first[3])
R.SetSeed(4294967295)
t.expect_eq(R.GetSeed(), 4294967295)
-- Whole numbers give whole numbers in the closed range; any other number
-- the float form, within the range.
for _, c in ipairs {
  {1, 6, true}, {-3, 3, true}, {5, 5, true}, {0, 1, true}, {-2147483648, -2, true},
  {0, 0.5, false}, {-1.5, 1.5, false}, {2.25, 2.5, false},
} do
  local seen = {}
  for _ = 1, 300 do
    local r = R.Random(c[1], c[2])
    t.expect_true(r >= c[1] and r <= c[2], string.format("Random(%s, %s) gave %s", c[1], c[2], r))
    if c[3] then t.expect_eq(r, math.floor(r), "whole") end
    seen[r] = true
  end
  if c[1] == 1 and c[2] == 6 then
    for v = 1, 6 do t.expect_true(seen[v], "Random(1, 6) gives " .. v) end
  end
end
t.expect_eq(R.Random(7, 7), 7)
-- Lua 5.1's math.random draws from the same rand(): one seed, one sequence
-- (LuaJIT's math.random has its own generator). glibc's RAND_MAX is 2^31 - 1,
-- Windows' C library's 2^15 - 1.
if not jit then
  local rand_max = t.WINDOWS and 32767 or 2147483647
  math.randomseed(99)
  local raw = math.floor(math.random() * rand_max + 0.5)
  local next_raw = math.random()
  R.SetSeed(99)
  t.expect_eq(R.Random(10, 19), raw % 10 + 10, "the integer form is rand() % (end - begin + 1) + begin")
  t.expect_near(R.Random(0, 0.5), next_raw * 0.5, 1e-6, "the float form is rand() / RAND_MAX * (end - begin) + begin")
end
-- 1.x divided by zero for an empty integer range and overflowed for one
-- wider than an int: script errors.
for _, c in ipairs {
  {5, 4}, {0, -1}, {-2147483648, 2147483647}, {0, 2147483647}, {-2147483648, -1}, {2^40, 2^40 + 1},
  -- ends beyond any integer type (their message must not convert them to one)
  {-1e20, 22}, {0, 1e300},
} do
  t.expect_error(function() return R.Random(c[1], c[2]) end, "std::logic_error: 'Random(",
    string.format("Random(%s, %s)", c[1], c[2]))
end
t.expect_error(function() return R.Random(-1e20, 22) end, "Random(-1e+20, 22): the ends do not fit in an int")
t.expect_eq(R.Random(0, 2147483646) >= 0, true, "the widest range")
for _, c in ipairs {
  {"one number", function() return R.Random(1) end},
  {"a numeric string", function() return R.Random("1", 2) end},
  {"SetSeed with a string", function() R.SetSeed("1") end},
  {"SetSeed without a seed", function() R.SetSeed() end},
  {"method form", function() return R:Random(1, 2) end},
} do
  t.expect_error(c[2], NO_MATCH, c[1])
end
