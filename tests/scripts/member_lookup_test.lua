-- Members of objects whose class has no properties are found through a plain
-- table (luabind patch 50); everything a script sees stays as before.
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
