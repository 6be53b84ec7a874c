-- Members of objects whose class has no properties are found through a plain
-- table (luabind patches 04 and 05); everything a script sees stays as before.
local t = require "helper"

local image = sf.Image(2, 2, sf.Color(1, 2, 3))
local a, b = sf.Sprite(image), sf.Sprite(image)

-- The fast path is there for a class without properties, not for one with.
t.expect_eq(type(debug.getmetatable(a).__index), "table", "sprite lookup")
t.expect_eq(type(debug.getmetatable(sf.Vector2f()).__index), "function", "vector lookup")
t.expect_eq(getmetatable(a), true, "the metatable stays hidden")

-- Methods, inherited ones included; any other name is nil.
a:SetPosition(3, 4)
t.expect_eq(a:GetPosition().x, 3)
t.expect_eq(a:GetImage():GetWidth(), 2)
t.expect_eq(a.Nope, nil)
t.expect_eq(a[1], nil)

-- A script's own field hides a method on that one object only.
a.SetPosition = 7
t.expect_eq(a.SetPosition, 7)
t.expect_eq(a.own, nil)
a.own = "mine"
t.expect_eq(a.own, "mine")
t.expect_eq(b.own, nil, "another sprite")
b:SetPosition(5, 6)
t.expect_eq(b:GetPosition().y, 6, "the method on another sprite")
a:Move(1, 1)
t.expect_eq(a:GetPosition().x, 4, "other methods of the object with own fields")

-- Functions added to the class show on every object; so does a property,
-- read through its getter.
function sf.Sprite.Twice(self, v) return 2 * v end
t.expect_eq(a:Twice(2), 4)
t.expect_eq(b:Twice(3), 6)
sf.Sprite.Answer = property(function(self) return self:GetPosition().y + 1 end)
t.expect_eq(b.Answer, 7, "property on an existing object")
t.expect_eq(a.Answer, 6, "property on an object with own fields")
t.expect_eq(sf.Sprite(image).Answer, 1, "property on a new object")
t.expect_eq(type(debug.getmetatable(b).__index), "function", "back to the C lookup")

-- Operators, equality and collection work as before.
t.expect_true(a ~= b)
t.expect_true(string.find(tostring(b), "Sprite") ~= nil)
a, b = nil, nil
collectgarbage()
collectgarbage()

-- Number data members are read straight from the object, whatever it is;
-- a name a script stores in the class is read as stored from then on.
local moved = sf.Sprite(image)
moved:SetPosition(5, 6)
local position = moved:GetPosition()
local with_own = sf.Vector2f(7, 8)
with_own.extra = true
for _, c in ipairs {
  { "vector", sf.Vector2f(1.5, -2), "x", 1.5 },
  { "view", position, "y", 6 },
  { "integer member", sf.Color(1, 2, 3), "b", 3 },
  { "object with own values", with_own, "x", 7 },
  { "rectangle", sf.IntRect(1, 2, 3, 4), "right", 3 },
  { "any other name", sf.Vector2f(1, 2), "nope", nil },
} do
  t.expect_eq(c[2][c[3]], c[4], c[1])
end
moved:SetPosition(9, 10)
t.expect_eq(position.y, 10, "a view reads the live value")
local made_before = sf.IntRect(1, 2, 3, 4)
sf.IntRect.bottom = "stored"
t.expect_eq(made_before.bottom, "stored", "a member replaced by the class, object made before")
t.expect_eq(sf.IntRect(1, 2, 3, 4).bottom, "stored", "the same, new object")
t.expect_eq(sf.IntRect(1, 2, 3, 4).top, 2, "the class's other members")

-- Operators come from the class table, or from the object's own values once
-- it has some.
local v, w = sf.Vector2f(1, 2), sf.Vector2f(3, 4)
t.expect_eq((v + w).x, 4)
t.expect_true(v == sf.Vector2f(1, 2))
v.__add = function() return "own" end
t.expect_eq(v + w, "own", "an object's own operator")
t.expect_eq((w + v).y, 6, "the class operator of the other object")
t.expect_eq((v - w).x, -2, "other operators of the object with own values")
-- An operator a script stores in the class replaces the bound one for objects
-- made before and after; the class's other operators stay.
local before, other = sf.Vector3f(1, 1, 1), sf.Vector3f(1, 2, 3)
t.expect_eq((before + other).z, 4)
sf.Vector3f.__add = function() return "class" end
t.expect_eq(before + other, "class", "a replaced operator, object made before")
t.expect_eq(sf.Vector3f() + other, "class", "a replaced operator, new object")
t.expect_eq((before - other).y, -1, "another operator of the class")
t.expect_vec(w + sf.Sprite(sf.Image(1, 1)):GetPosition(), 3, 4)
t.expect_vec(w * 2, 6, 8)

-- Only bound objects are taken as one, as self or operand.
local foreign = { {"newproxy", newproxy()}, {"newproxy with metatable", newproxy(true)},
                  {"file", io.stdout}, {"class value", sf.Sprite}, {"table", {}} }
local set_position = sf.Sprite().SetPosition
for _, f in ipairs(foreign) do
  t.expect_error(function() set_position(f[2], 1, 2) end, t.NO_MATCH, f[1] .. " as self")
  t.expect_error(function() return w + f[2] end, t.NO_MATCH, f[1] .. " as operand")
end

-- Constructors run in the class's own call: the same results, errors and
-- exceptions as through a separate call of __init.
t.expect_vec(sf.Vector2f(3, 4), 3, 4)
t.expect_vec(sf.Vector2f(), 0, 0)
t.expect_error(function() return sf.Vector2f("a", {}) end,
  "No matching overload found, candidates:\nvoid __init(luabind::argument const&,custom [float],custom [float])")
t.expect_error(function() return sf.String(string.rep("x", 2 ^ 18 + 1)) end, "", "an exception")
t.expect_error(function() return sf.Drawable() end, "attempt to call a nil value", "no constructor")
-- A script class derived from a bound one still runs its own __init.
class "Mover" (sf.Sprite)
function Mover:__init(x) sf.Sprite.__init(self) self.start = x end
t.expect_eq(Mover(5).start, 5)

-- Properties: the accessors run in __index and __newindex themselves, with
-- the same results and errors.
local p = sf.Vector2f(1, 2)
p.x = 5
t.expect_eq(p.x + p.y, 7)
t.expect_error(function() p.y = "a" end, "No matching overload found")
local view = sf.Sprite(image):GetPosition()
t.expect_eq(view.x, 0, "a view's property")
local e = sf.Event()
t.expect_error(function() e.Type = 1 end, "property 'Type' is read only")
sf.Sprite.Twice2 = property(function(self) return 2 * self:GetPosition().x end,
                            function(self, value) self:SetPosition(value, 0) end)
local q = sf.Sprite(image)
q.Twice2 = 21
t.expect_eq(q.Twice2, 42, "a script's property, read and written")

-- Constructing a class again after a script replaced its __init runs the new one.
local old_init = sf.Color.__init
sf.Color.__init = function(self) old_init(self, 1, 2, 3) end
t.expect_eq(sf.Color().g, 2, "a replaced __init")
sf.Color.__init = old_init
t.expect_eq(sf.Color(4, 5, 6).b, 6, "the constructors again")

-- A vector, colour or rectangle is kept in its script object and has nothing
-- to free, so it has no finalizer; one with values of its own, and every one
-- once its class has a __finalize, made before or after, is finalized.
local function collect() collectgarbage() collectgarbage() end
local finalized = {}
local before, by_value, own = sf.Vector2f(1, 1), sf.Vector2f(1, 1) + sf.Vector2f(1, 1), sf.Vector2f(3, 3)
own.__finalize = function(self) finalized.own = self.x end
own = nil
collect()
t.expect_eq(finalized.own, 3, "own __finalize")
sf.Vector2f.__finalize = function(self) finalized[self.x] = true end
local after = sf.Vector2f(4, 4)
before, by_value, after = nil, nil, nil
collect()
sf.Vector2f.__finalize = nil
t.expect_true(finalized[1] and finalized[2] and finalized[4], "class __finalize")
-- Many made and dropped: each is freed with nothing left behind.
local sum = 0
for i = 1, 20000 do
  sum = sum + (sf.Vector2f(i, i) + sf.Vector2f(1, 1)).x + sf.FloatRect(0, 0, 1, 1):GetWidth() + sf.Color(1, 2, 3).r
end
t.expect_eq(sum, 20000 * 20001 / 2 + 20000 * 3)
collect()

-- A call gives back exactly what its function returns: nothing from a void
-- one (numbers, an enumeration, an object as arguments; an overload reached
-- past another of a different count), one value otherwise.
local window = sf.RenderWindow(sf.VideoMode(40, 30), "results")
local s = sf.Sprite(image)
local counts = {
  { "SetPosition(x, y)", function() return s:SetPosition(1, 2) end, 0 },
  { "SetPosition(v)", function() return s:SetPosition(sf.Vector2f(1, 2)) end, 0 },
  { "SetBlendMode", function() return s:SetBlendMode(sf.Blend.Add) end, 0 },
  { "Draw", function() return window:Draw(s) end, 0 },
  { "GetRotation", function() return s:GetRotation() end, 1 },
  { "GetPosition", function() return s:GetPosition() end, 1 },
}
for _, c in ipairs(counts) do
  t.expect_eq(select("#", c[2]()), c[3], c[1])
  t.expect_eq(select("#", pcall(c[2])), c[3] + 1, c[1] .. " in pcall")
end
window:Close()
