-- Views taken in finalizers: from another object's __gc while their owner is
-- collected in the same cycle, or from the owner's own __finalize (set on the
-- object or on its class). Such a view stays valid until it is collected;
-- the owner itself, if a finalizer kept it, refuses every call once finalized.
local t = require "helper"

local V, C = sf.Vector2f, sf.Color

local function full_collect()
  collectgarbage()
  collectgarbage()
end

-- Fills freed memory with other data, so that a view into it reads garbage.
local function churn()
  local junk = {}
  for i = 1, 200 do
    junk[i] = string.rep(string.char(65 + i % 26), 64 + i)
    local s = sf.String(sf.Unicode.Text(junk[i]))
    s:SetPosition(-1, -1)
  end
  full_collect()
end

local long_text = string.rep("finalizer views ", 4096)

-- name, class value, make the owner, take the view, check the view
local kinds = {
  {"GetPosition", sf.Sprite, function() local s = sf.Sprite(); s:SetPosition(7, 8); return s end,
    function(o) return o:GetPosition() end, function(v) return v.x == 7 and v.y == 8 end},
  {"GetScale", sf.Sprite, function() local s = sf.Sprite(); s:SetScale(2, 3); return s end,
    function(o) return o:GetScale() end, function(v) return v.x == 2 and v.y == 3 end},
  {"GetCenter", sf.String, function() local s = sf.String(); s:SetCenter(4, 5); return s end,
    function(o) return o:GetCenter() end, function(v) return v.x == 4 and v.y == 5 end},
  {"GetColor", sf.Sprite, function() local s = sf.Sprite(); s:SetColor(C(1, 2, 3)); return s end,
    function(o) return o:GetColor() end, function(v) return v.r == 1 and v.g == 2 and v.b == 3 end},
  {"GetSubRect", sf.Sprite, function() local s = sf.Sprite(); s:SetSubRect(sf.IntRect(1, 2, 3, 4)); return s end,
    function(o) return o:GetSubRect() end, function(v) return v.left == 1 and v.bottom == 4 end},
  {"GetText", sf.String, function() return sf.String(sf.Unicode.Text(long_text)) end,
    function(o) return o:GetText() end, function(v) return v:str() == long_text end},
  {"GetSettings", sf.RenderWindow, function() return sf.RenderWindow() end,
    function(o) return o:GetSettings() end, function(v) return type(v.DepthBits) == "number" end},
  {"GetInput", sf.RenderWindow, function() return sf.RenderWindow() end,
    function(o) return o:GetInput() end, function(v) return v:IsKeyDown(sf.Key.A) == false end},
  {"View:GetCenter", sf.View, function() return sf.View(V(1, 2), V(3, 4)) end,
    function(o) return o:GetCenter() end, function(v) return v.x == 1 and v.y == 2 end},
  {"View:GetHalfSize", sf.View, function() return sf.View(V(1, 2), V(3, 4)) end,
    function(o) return o:GetHalfSize() end, function(v) return v.x == 3 and v.y == 4 end},
  {"View:GetRect", sf.View, function() return sf.View(V(1, 2), V(3, 4)) end,
    function(o) return o:GetRect() end, function(v) return v.left == -2 and v.bottom == 6 end},
}
for _, record in ipairs { "Key", "Text", "Size", "MouseWheel", "MouseMove", "MouseButton",
                          "JoyMove", "JoyButton" } do
  local field = ({Key = "Code", Text = "Unicode", Size = "Width", MouseWheel = "Delta",
                  MouseMove = "X", MouseButton = "Button", JoyMove = "Axis",
                  JoyButton = "Button"})[record]
  kinds[#kinds + 1] = {"e." .. record, sf.Event, function() return sf.Event() end,
    function(o) return o[record] end, function(v) return v[field] == 0 end}
end

-- Each way of reaching an object in a finalizer. take(owner) runs in a
-- finalizer; drop() makes the owner garbage.
local ways = {
  {"another object's __gc, same cycle", function(kind, keep)
    local owner = kind[3]()
    local p = newproxy(true)
    getmetatable(p).__gc = function() keep(owner) end
  end},
  {"__finalize on the object", function(kind, keep)
    local owner = kind[3]()
    owner.__finalize = function(self) keep(self) end
  end},
  {"__finalize on the class", function(kind, keep)
    local marks = setmetatable({}, {__mode = "k"})
    local owner = kind[3]()
    marks[owner] = true
    kind[2].__finalize = function(self) if marks[self] then keep(self) end end
  end},
}

for _, kind in ipairs(kinds) do
  for _, way in ipairs(ways) do
    local what = kind[1] .. " from " .. way[1]
    local view, owner
    full_collect()
    way[2](kind, function(o) owner, view = o, kind[4](o) end)
    full_collect()
    kind[2].__finalize = nil
    t.expect_true(view ~= nil, what .. ": taken")
    churn()
    t.expect_true(kind[5](view), what .. ": the view reads its owner's storage")
    -- The finalized owner refuses calls, before and after its storage goes.
    t.expect_error(function() return kind[4](owner) end, nil, what .. ": owner")
    view = nil
    full_collect()
    churn()
    t.expect_error(function() return kind[4](owner) end, nil, what .. ": owner after the view")
  end
end

-- Finalized first, then reached from a later finalizer: refused.
local result
do
  local p = newproxy(true)
  local owner = sf.String(sf.Unicode.Text(long_text))
  getmetatable(p).__gc = function() result = {pcall(function() return owner:GetText() end)} end
end
full_collect()
t.expect_eq(result[1], false, "a view of an object finalized before")

-- Several views of one finalized owner: it goes with the last of them.
local kept
do
  local s = sf.Sprite()
  s:SetPosition(3, 4)
  local p = newproxy(true)
  getmetatable(p).__gc = function() kept = {s:GetPosition(), s:GetScale(), s:GetSubRect()} end
end
do
  full_collect()
  churn()
  t.expect_eq(kept[1].y, 4)
  t.expect_eq(kept[2].x, 1)
  kept[1] = nil
  full_collect()
  churn()
  t.expect_eq(kept[2].y, 1)
  t.expect_eq(kept[3].left, 0)
end

-- A script class's __finalize (luabind's own feature) still runs.
class "Finalized" (sf.Sprite)
function Finalized:__init() sf.Sprite.__init(self) end
local finalized = 0
function Finalized:__finalize() finalized = finalized + 1 end
do local _ = Finalized() end
full_collect()
t.expect_eq(finalized, 1, "script class __finalize")

-- A view needs no finalizer of its own: it reaches its owner through its
-- environment. One taken before, reached only from a finalizer run after its
-- owner was destroyed in the same cycle, refuses instead of reading freed
-- memory.
t.expect_eq(debug.getmetatable(sf.Sprite():GetPosition()).__gc, nil, "a view's finalizer")
local late
do
  local p = newproxy(true)
  local s = sf.Sprite()
  s:SetPosition(9, 9)
  local view = s:GetPosition()
  getmetatable(p).__gc = function() late = {pcall(function() return view.x end)} end
end
full_collect()
churn()
t.expect_true(late ~= nil and (late[1] == false or late[2] == 9), "a view reached late")

-- Views keep their owner through an anchor table: the owner's environment,
-- or found by its address once the owner has values of its own (before or
-- after the first view). Each view reads its owner after the script dropped
-- it, and many views of many owners come and go.
local anchor_cases = {
  {"plain owner", function(s) return s:GetPosition() end},
  {"owner with values of its own", function(s) s.mine = 1 return s:GetPosition() end},
  {"values of its own after the view", function(s) local v = s:GetPosition() s.mine = 1 return v end},
  {"a view of a view's owner, twice", function(s) local _ = s:GetScale() return s:GetPosition() end},
}
for _, case in ipairs(anchor_cases) do
  local views = {}
  for i = 1, 50 do
    local s = sf.Sprite()
    s:SetPosition(i, -i)
    views[i] = case[2](s)
  end
  full_collect()
  churn()
  for i = 1, 50 do
    t.expect_true(views[i].x == i and views[i].y == -i, case[1] .. " " .. i)
  end
end

-- Number members are read straight from the object: each kind of number,
-- on objects, views, objects with values of their own and derived classes.
local r = sf.IntRect(1, 2, 3, 4)
r.extra = true
local c = sf.Color(250, 128, 0)
c.a = 7
class "Tagged" (sf.Sprite)
function Tagged:__init() sf.Sprite.__init(self) self:SetColor(sf.Color(9, 8, 7)) end
for _, case in ipairs {
  {sf.Vector2f(1.5, -2.25).y, -2.25}, {c.r, 250}, {c.a, 7}, {r.left, 1}, {r.bottom, 4},
  {sf.Sprite():GetScale().x, 1}, {Tagged():GetColor().g, 8}, {sf.FloatRect(0.5, 0, 1, 1).left, 0.5},
} do
  t.expect_eq(case[1], case[2])
end
