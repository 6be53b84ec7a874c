-- sf.View, the views of a render window and ConvertCoords.
local t = require "helper"

local function expect_rect(r, left, top, right, bottom, what)
  t.expect_near(r.left, left, 1e-4, what .. " left")
  t.expect_near(r.top, top, 1e-4, what .. " top")
  t.expect_near(r.right, right, 1e-4, what .. " right")
  t.expect_near(r.bottom, bottom, 1e-4, what .. " bottom")
end

local expect_vec = t.expect_vec

-- Construction forms.
expect_rect(sf.View():GetRect(), 0, 0, 1000, 1000, "View()")
local v = sf.View(sf.FloatRect(10, 20, 110, 70))
expect_vec(v:GetCenter(), 60, 45, "centre of a rect view")
expect_vec(v:GetHalfSize(), 50, 25, "half-size of a rect view")
expect_rect(sf.View(sf.Vector2f(5, 6), sf.Vector2f(7, 8)):GetRect(), -2, -2, 12, 14, "centre and half-size")
t.expect_error(function() return sf.View(sf.Vector2f(5, 6)) end, t.NO_MATCH)

-- Each changing member takes a vector or two numbers, never one number.
local cases = {
  { "SetCenter", "GetCenter", 10, 20, 10, 20 },
  { "SetHalfSize", "GetHalfSize", 10, 20, 10, 20 },
  { "Move", "GetCenter", 10, 20, 510, 520 },
}
for _, c in ipairs(cases) do
  local set, get, x, y, ex, ey = unpack(c)
  local a, b = sf.View(), sf.View()
  a[set](a, sf.Vector2f(x, y))
  b[set](b, x, y)
  expect_vec(a[get](a), ex, ey, set .. " with a vector")
  expect_vec(b[get](b), ex, ey, set .. " with two numbers")
  t.expect_error(function() b[set](b, 10) end, t.NO_MATCH, set .. " with one number")
end

-- Zoom divides the half-size; held results follow later changes.
local z = sf.View(sf.FloatRect(0, 0, 200, 100))
local center, half, rect = z:GetCenter(), z:GetHalfSize(), z:GetRect()
z:Zoom(2)
expect_vec(half, 50, 25, "Zoom(2)")
z:Zoom(0)
expect_vec(half, 50, 25, "Zoom(0) is ignored")
z:Move(10, 0)
expect_vec(center, 110, 50, "held centre after Move")
expect_rect(rect, 60, 25, 160, 75, "held rect after Zoom and Move")
z:SetFromRect(sf.FloatRect(0, 0, 20, 10))
expect_rect(rect, 0, 0, 20, 10, "held rect after SetFromRect")
-- Held results keep their view alive.
z = nil
t.full_collect()
expect_rect(rect, 0, 0, 20, 10, "rect of a dropped view")
expect_vec(center, 10, 5, "centre of a dropped view")

-- The window's views.
local win = sf.RenderWindow(sf.VideoMode(200, 100), "views")
expect_rect(win:GetDefaultView():GetRect(), 0, 0, 200, 100, "default view")
expect_rect(win:GetView():GetRect(), 0, 0, 200, 100, "current view at first")
expect_vec(win:ConvertCoords(50, 20, nil), 50, 20, "pixel to point, default view")
t.expect_error(function() return win:ConvertCoords(50, 20) end, t.NO_MATCH)

-- A view set on the window is used by reference: later changes show.
local zoomed = sf.View(sf.FloatRect(0, 0, 200, 100))
zoomed:Zoom(2)  -- covers (50, 25) - (150, 75)
win:SetView(zoomed)
expect_vec(win:ConvertCoords(50, 20, nil), 75, 35, "through the current, zoomed view")
expect_vec(win:ConvertCoords(50, 20, win:GetDefaultView()), 50, 20, "through the default view")
expect_vec(win:ConvertCoords(50, 20, win:GetView()), 75, 35, "through GetView")
zoomed:Move(100, 0)
expect_rect(win:GetView():GetRect(), 150, 25, 250, 75, "GetView sees changes to the set view")
expect_vec(win:ConvertCoords(0, 0, nil), 150, 25, "ConvertCoords sees them too")

-- GetView is read-only: changing members fail and change nothing.
local current = win:GetView()
for _, call in ipairs({
  function() current:Zoom(2) end, function() current:Move(1, 1) end,
  function() current:SetCenter(0, 0) end, function() current:SetHalfSize(1, 1) end,
  function() current:SetFromRect(sf.FloatRect(0, 0, 1, 1)) end,
}) do
  t.expect_error(call, t.NO_MATCH)
end
expect_rect(current:GetRect(), 150, 25, 250, 75, "unchanged by the refused calls")

-- The default view is live through GetDefaultView.
local default = win:GetDefaultView()
default:Move(10, 0)
expect_rect(win:GetDefaultView():GetRect(), 10, 0, 210, 100, "default view moved")
-- Two views of it are two script values; script fields stay on one.
local other = win:GetDefaultView()
t.expect_true(not rawequal(default, other), "distinct script values")
default.tag = "mine"
t.expect_eq(other.tag, nil, "a field on one view is not on the other")
default:Move(-10, 0)

-- A view from GetView stays valid after SetView of another view, a collection
-- and the window's end; it keeps showing the view it was.
local before = win:GetView()
win:SetView(win:GetDefaultView())
zoomed = nil
t.full_collect()
expect_rect(before:GetRect(), 150, 25, 250, 75, "old current view after SetView")
expect_rect(win:GetView():GetRect(), 0, 0, 200, 100, "back to the default view")

-- A view set and then dropped keeps the window drawing through it.
local temp = sf.View(sf.FloatRect(0, 0, 400, 200))
win:SetView(temp)
temp = nil
t.full_collect()
win:Clear(sf.Color(10, 20, 30))
win:Display()
expect_vec(win:ConvertCoords(100, 50, nil), 200, 100, "through the dropped view")
expect_rect(win:GetView():GetRect(), 0, 0, 400, 200, "the dropped view is still current")

-- A resize changes the size, not the default view.
win:SetView(win:GetDefaultView())
win:SetSize(400, 300)
expect_rect(win:GetDefaultView():GetRect(), 0, 0, 200, 100, "default view after a resize")
expect_vec(win:ConvertCoords(200, 150, nil), 100, 50, "pixels of the resized window")

-- Views outlive their window.
local last = win:GetView()
local last_default = win:GetDefaultView()
win:Close()
win = nil
t.full_collect()
expect_rect(last:GetRect(), 0, 0, 200, 100, "view of a collected window")
last_default:Zoom(2)
expect_rect(last_default:GetRect(), 50, 25, 150, 75, "default view of a collected window")

-- Clear takes a colour and nothing else.
local w2 = sf.RenderWindow(sf.VideoMode(20, 20), "clear")
w2:Clear(sf.Color(255, 0, 0))
t.expect_error(function() w2:Clear() end, t.NO_MATCH)
t.expect_error(function() w2:Clear(1, 2, 3) end, t.NO_MATCH)
w2:Display()
