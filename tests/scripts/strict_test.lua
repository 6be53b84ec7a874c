-- require "kiv.strict": a read of a member that neither the class nor the
-- script gave an object is an error naming the class, the member and the
-- nearest names; the rest reads as before.
local t = require "helper"

local image = sf.Image(2, 2, sf.Color(1, 2, 3))
local made_before = sf.Sprite(image)
local event = sf.Event()
t.expect_eq(event.Key.code, nil, "before the require, a misspelt member is nil")

t.expect_eq(require "kiv.strict", true)
t.expect_eq(require "kiv.strict", true, "required twice")

-- Reads that raise: the read, its message after "FILE:LINE: " (luabind's own
-- message for a class value, which has no position, is as before).
local sprite = sf.Sprite(image)
local v = sf.Vector2f(1, 2)
local raising = {
  { function() return event.Key.code end, "sf.Event.KeyEvent has no member 'code'; did you mean 'Code'?" },
  { function() return v.X end, "sf.Vector2f has no member 'X'; did you mean 'x'?" },
  { function() return sprite.SetPositon end, "sf.Sprite has no member 'SetPositon'; did you mean 'SetPosition'?" },
  { function() return made_before.GetImag end, "sf.Sprite has no member 'GetImag'; did you mean 'GetImage'?" },
  { function() return sprite:GetPosition().z end, "sf.Vector2f has no member 'z'; did you mean 'x' or 'y'?" },
  { function() return sf.Sprit end, "sf has no member 'Sprit'; did you mean 'Sprite'?" },
  { function() return sf.Unicode.Txt end, "sf.Unicode has no member 'Txt'; did you mean 'Text'?" },
  { function() return sf.Color(1, 2, 3).alpha end, "sf.Color has no member 'alpha'" },
  { function() return sf.RenderWindow.Clearr end, "no static 'Clearr' in class 'RenderWindow'", luabind = true },
}
for i, case in ipairs(raising) do
  local ok, message = pcall(case[1])
  t.expect_eq(ok, false, "case " .. i)
  local text = message:gsub("^[^:]*strict_test%.lua:%d+: ", "")
  t.expect_eq(text, case[2], "case " .. i)
  if not case.luabind then
    t.expect_true(message:find("strict_test.lua:", 1, true), "case " .. i .. ": the script's position")
  end
end

-- Reads that work as before: members, inherited ones, properties, views.
sprite:SetPosition(3, 4)
t.expect_eq(sprite:GetPosition().x, 3)
t.expect_eq(sprite:GetImage():GetWidth(), 2, "inherited and own methods")
t.expect_eq(v.x + v.y, 3, "properties")
t.expect_eq(event.Key.Code, event.Key.Code, "a view's property")
t.expect_eq(sf.Key.Escape, sf.Key.Escape)
t.expect_eq(type(sf.Shape.Circle), "function")
t.expect_true((v + v).x == 2, "operators")

-- The script's own fields: stored values, stored nils, on objects with and
-- without properties, and methods an own field hides.
sprite.speed = 3
t.expect_eq(sprite.speed, 3)
sprite.target = nil
t.expect_eq(sprite.target, nil, "a field stored as nil")
sprite.speed = nil
t.expect_eq(sprite.speed, nil, "a field set back to nil")
v.label = "start"
t.expect_eq(v.label, "start")
sprite.SetPosition = 7
t.expect_eq(sprite.SetPosition, 7)
t.expect_true(not pcall(function() return sprite.unset end), "an own table does not allow other names")
t.expect_true(not pcall(function() return sf.Sprite(image).speed end), "another object has not the field")

-- A Lua class derived from a bound class keeps its own lookups.
class "Mover" (sf.Sprite)
function Mover:__init() sf.Sprite.__init(self) self.step = 1 end
local m = Mover()
t.expect_eq(m.step, 1)
t.expect_eq(type(m.SetPosition), "function")
