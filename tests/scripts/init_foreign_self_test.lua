-- A class's constructor reached as Class.__init takes only a new object of
-- that class: anything else is a script error and nothing is written.
local t = require "helper"

local function refused(class_name)
  return "__init of class " .. class_name .. ": the first argument must be a new "
      .. class_name .. " object"
end

local v = sf.Vector2f(5, 6)
local selves = {
  {"table", function() return {} end},
  {"newproxy", function() return newproxy() end},
  {"newproxy with metatable", function() return newproxy(true) end},
  {"file", function() return io.stdout end},
  {"nil", function() return nil end},
  {"number", function() return 1 end},
  {"string", function() return "abc" end},
  {"function", function() return print end},
  {"class value", function() return sf.Vector2f end},
  {"constructed object of the class", function() return v end},
  {"object of another class", function() return sf.Color(1, 2, 3) end},
  {"view", function() return sf.Sprite():GetPosition() end},
}
local inits = {
  {"Vector2f", function(self) return sf.Vector2f.__init(self, 1, 2) end},
  {"Vector2f", function(self) return sf.Vector2f.__init(self) end},
  {"Color", function(self) return sf.Color.__init(self, 1, 2, 3) end},
  {"IntRect", function(self) return sf.IntRect.__init(self, 1, 2, 3, 4) end},
  {"Sprite", function(self) return sf.Sprite.__init(self) end},
  {"String", function(self) return sf.String.__init(self) end},
  {"Event", function(self) return sf.Event.__init(self) end},
  {"View", function(self) return sf.View.__init(self) end},
}
-- Repeated, so that a write past a small foreign userdata would show.
for _ = 1, 50 do
  for _, init in ipairs(inits) do
    for _, s in ipairs(selves) do
      t.expect_error(function() init[2](s[2]()) end, refused(init[1]),
        init[1] .. ".__init with " .. s[1])
    end
  end
end
t.expect_true(v.x == 5 and v.y == 6, "the constructed object is unchanged")

-- Overload resolution still comes first.
t.expect_error(function() sf.Vector2f.__init({}, "x", 2) end, t.NO_MATCH)

-- Construction as scripts do it, and a script class built on a bound class,
-- whose constructor calls the bound class's __init on its new self.
t.expect_eq(sf.Vector2f(1, 2).y, 2)
class "Ball" (sf.Sprite)
function Ball:__init(x)
  sf.Sprite.__init(self)
  self:SetPosition(x, 2 * x)
end
local b = Ball(3)
t.expect_eq(b:GetPosition().y, 6)
t.expect_error(function() sf.Sprite.__init(b) end, refused("Sprite"), "a second __init")
t.expect_eq(b:GetPosition().x, 3)
class "NotASprite"
function NotASprite:__init() sf.Sprite.__init(self) end
t.expect_error(function() NotASprite() end, refused("Sprite"), "a script class of no bound base")
