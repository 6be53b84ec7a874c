-- The debug library reaches the upvalues of Lua functions only, on both
-- builds: a C function's (where a bound function keeps what it calls) give
-- nothing, and swapping one cannot crash the host.
local t = require "helper"

local s = sf.Sprite()
local v = sf.Vector2f(1, 2)
for _, c in ipairs {
  { "bound method", s.SetPosition },
  { "member lookup", debug.getmetatable(v).__index },
  { "library function", print },
} do
  t.expect_eq(select("#", debug.getupvalue(c[2], 1)), 0, c[1] .. ": get")
  t.expect_eq(select("#", debug.setupvalue(c[2], 1, io.stdout)), 0, c[1] .. ": set")
end
s:SetPosition(3, 4)
t.expect_eq(s:GetPosition().y, 4, "the method after")
t.expect_eq(v.x, 1, "the member after")

local hidden = 1
local function peek() return hidden end
local name, value = debug.getupvalue(peek, 1)
t.expect_eq(name .. "=" .. value, "hidden=1", "a Lua function's upvalue")
t.expect_eq(debug.setupvalue(peek, 1, 5), "hidden", "set")
t.expect_eq(peek(), 5, "set, seen")
t.expect_eq(select("#", debug.getupvalue(peek, 2)), 0, "no second upvalue")

t.expect_error(function() debug.getupvalue(1, 1) end, "bad argument #1 to 'getupvalue'")
t.expect_error(function() debug.getupvalue(peek) end, "bad argument #2 to 'getupvalue'")
t.expect_error(function() debug.setupvalue(peek, 1) end, "bad argument #3 to 'setupvalue'")
