-- Real keyboard and mouse input injected with xdotool into a window on the
-- display, and a window manager's close request.
local t = require "helper"
local x = require "xinput"
local E = sf.Event

local win, id = x.open(200, 150)
local input = win:GetInput()

-- Pointer into the window and keyboard focus on it (there is no window
-- manager to give it).
x.run("xdotool mousemove --window " .. id .. " 20 30")
x.run("xdotool windowfocus " .. id)
x.collect(win, function(s) return s.type == E.MouseMoved and s.x == 20 and s.y == 30 end,
  "MouseMoved to (20, 30)")
t.expect_eq(input:GetMouseX(), 20, "mouse x")
t.expect_eq(input:GetMouseY(), 30, "mouse y")

local function key_events(seen)
  return x.only(seen, E.KeyPressed, E.TextEntered, E.KeyReleased)
end

local function expect_keys(seen, expected, what)
  local keys = key_events(seen)
  t.expect_eq(#keys, #expected, what .. ": " .. x.describe(keys))
  for i, want in ipairs(expected) do
    for field, value in pairs(want) do
      t.expect_eq(keys[i][field], value, what .. ", event " .. i .. ", " .. field)
    end
  end
end

-- A press of A: KeyPressed 97, the character, KeyReleased.
x.run("xdotool key a")
local seen = x.collect(win, function(s) return s.type == E.KeyReleased end, "KeyReleased of A")
expect_keys(seen, {
  { type = E.KeyPressed, code = 97, alt = false, control = false, shift = false },
  { type = E.TextEntered, unicode = string.byte("a") },
  { type = E.KeyReleased, code = 97 },
}, "key a")

x.run("xdotool key Escape")
seen = x.collect(win, function(s) return s.type == E.KeyReleased end, "KeyReleased of Escape")
local keys = x.only(seen, E.KeyPressed, E.KeyReleased)
t.expect_eq(#keys, 2, "Escape: " .. x.describe(keys))
t.expect_eq(keys[1].code, sf.Key.Escape, "Escape pressed")
t.expect_eq(keys[1].code, 256, "Escape is 256")
t.expect_eq(keys[2].code, 256, "Escape released")

-- Shift held: the A press says so, and the character is upper case.
x.run("xdotool key shift+a")
local released = {}
seen = x.collect(win, function(s)
  if s.type == E.KeyReleased then released[s.code] = true end
  return released[sf.Key.A] and released[sf.Key.LShift]
end, "KeyReleased of A and LShift")
-- (xdotool lets go of Shift first.)
expect_keys(seen, {
  { type = E.KeyPressed, code = sf.Key.LShift },
  { type = E.KeyPressed, code = sf.Key.A, shift = true },
  { type = E.TextEntered, unicode = string.byte("A") },
  { type = E.KeyReleased, code = sf.Key.LShift },
  { type = E.KeyReleased, code = sf.Key.A, shift = false },
}, "shift+a")

-- Each modifier held alone: the A press carries that flag and no other.
for _, m in ipairs({
  { hold = "shift", key = sf.Key.LShift, flag = "shift" },
  { hold = "alt", key = sf.Key.LAlt, flag = "alt" },
  { hold = "ctrl", key = sf.Key.LControl, flag = "control" },
}) do
  x.run("xdotool key " .. m.hold .. "+a")
  local up = {}
  seen = x.collect(win, function(s)
    if s.type == E.KeyReleased then up[s.code] = true end
    return up[sf.Key.A] and up[m.key]
  end, "KeyReleased of A and " .. m.hold)
  local presses = x.only(seen, E.KeyPressed)
  t.expect_eq(#presses, 2, m.hold .. "+a: " .. x.describe(presses))
  t.expect_eq(presses[1].code, m.key, m.hold .. " pressed first")
  t.expect_eq(presses[2].code, sf.Key.A, m.hold .. "+a: then A")
  for _, flag in ipairs({ "alt", "control", "shift" }) do
    t.expect_eq(presses[2][flag], flag == m.flag, m.hold .. "+a: Key." .. flag)
  end
end

-- Key repeat: a held key repeats its KeyPressed (X's autorepeat starts
-- after 660 ms) when the window is made, not after EnableKeyRepeat(false).
local function presses_while_held()
  x.run("xdotool keydown c sleep 1.5 keyup c")
  seen = x.collect(win, function(s) return s.type == E.KeyReleased and s.code == sf.Key.C end,
    "KeyReleased of C")
  local n = 0
  for _, s in ipairs(seen) do
    if s.type == E.KeyPressed and s.code == sf.Key.C then n = n + 1 end
  end
  return n
end
local repeats = presses_while_held()
t.expect_true(repeats > 2, "a held key repeats by default: " .. repeats .. " presses")
win:EnableKeyRepeat(false)
t.expect_eq(presses_while_held(), 1, "one press without key repeat")
win:EnableKeyRepeat(true)
repeats = presses_while_held()
t.expect_true(repeats > 2, "repeats again after EnableKeyRepeat(true): " .. repeats .. " presses")

-- The input state while a key is held and after.
x.run("xdotool keydown a")
x.collect(win, function(s) return s.type == E.KeyPressed and s.code == 97 end, "KeyPressed of A")
t.expect_true(input:IsKeyDown(sf.Key.A), "A down while held")
t.expect_true(input:IsKeyDown("97"), "a numeric string names the key")
t.expect_eq(input:IsKeyDown(sf.Key.B), false, "B not down")
x.run("xdotool keyup a")
x.collect(win, function(s) return s.type == E.KeyReleased and s.code == 97 end, "KeyReleased of A")
t.expect_eq(input:IsKeyDown(sf.Key.A), false, "A up after release")

-- Mouse moves and clicks, in window coordinates.
x.run("xdotool mousemove --window " .. id .. " 50 60")
seen = x.collect(win, function(s) return s.type == E.MouseMoved and s.x == 50 end, "MouseMoved to x 50")
t.expect_eq(seen[#seen].y, 60, "moved to y 60")
t.expect_eq(input:GetMouseX(), 50, "input follows the pointer x")
t.expect_eq(input:GetMouseY(), 60, "input follows the pointer y")

x.run("xdotool mousedown 1")
seen = x.collect(win, function(s) return s.type == E.MouseButtonPressed end, "MouseButtonPressed")
t.expect_eq(seen[#seen].button, sf.Mouse.Left, "left button")
t.expect_eq(seen[#seen].button, 0, "left is 0")
t.expect_eq(seen[#seen].x, 50, "pressed at x")
t.expect_eq(seen[#seen].y, 60, "pressed at y")
t.expect_true(input:IsMouseButtonDown(sf.Mouse.Left), "left down while held")
x.run("xdotool mouseup 1")
seen = x.collect(win, function(s) return s.type == E.MouseButtonReleased end, "MouseButtonReleased")
t.expect_eq(seen[#seen].button, 0, "left released")
t.expect_eq(seen[#seen].x, 50, "released at x")
t.expect_eq(input:IsMouseButtonDown(sf.Mouse.Left), false, "left up after release")

-- One wheel notch is one event. A later move marks the end of what it caused.
local function wheel(button, marker_x)
  x.run("xdotool click " .. button .. " mousemove --window " .. id .. " " .. marker_x .. " 60")
  local got = x.collect(win, function(s) return s.type == E.MouseMoved and s.x == marker_x end,
    "MouseMoved to the marker")
  return x.only(got, E.MouseWheelMoved, E.MouseButtonPressed, E.MouseButtonReleased)
end
local wheels = wheel(4, 51)
t.expect_eq(#wheels, 1, "one event for one notch up: " .. x.describe(wheels))
t.expect_eq(wheels[1].type, E.MouseWheelMoved, "wheel event")
t.expect_eq(wheels[1].delta, 1, "up is +1")
wheels = wheel(5, 52)
t.expect_eq(#wheels, 1, "one event for one notch down: " .. x.describe(wheels))
t.expect_eq(wheels[1].delta, -1, "down is -1")

-- SetCursorPosition: its own MouseMoved is not reported, the input state
-- follows it.
win:SetCursorPosition(120, 110)
local ev = sf.Event()
for _ = 1, 2000 do
  while win:GetEvent(ev) do
    t.expect_true(not (ev.Type == E.MouseMoved and ev.MouseMove.X == 120 and ev.MouseMove.Y == 110),
      "the MouseMoved of SetCursorPosition is not reported")
  end
  if input:GetMouseX() == 120 then break end
  win:Display()
end
t.expect_eq(input:GetMouseX(), 120, "input x after SetCursorPosition")
t.expect_eq(input:GetMouseY(), 110, "input y after SetCursorPosition")
x.run("xdotool mousemove --window " .. id .. " 70 80")
seen = x.collect(win, function(s) return s.type == E.MouseMoved and s.x == 70 end, "MouseMoved to x 70")
for _, s in ipairs(x.only(seen, E.MouseMoved)) do
  t.expect_true(s.x ~= 120, "no MouseMoved at the set position: " .. x.describe(seen))
end

-- A record view taken before GetEvent shows the event taken after it.
local held = ev.MouseMove
x.run("xdotool mousemove --window " .. id .. " 33 44")
x.collect(win, function(s) return s.type == E.MouseMoved and s.x == 33 end, "MouseMoved to x 33", ev)
t.expect_eq(held.Y, 44, "the held view reads the new event")

-- Resizing reports the new size.
win:SetSize(300, 200)
t.expect_eq(win:GetWidth(), 300, "width at once")
seen = x.collect(win, function(s) return s.type == E.Resized end, "Resized")
t.expect_eq(seen[#seen].width, 300, "resized width")
t.expect_eq(seen[#seen].height, 200, "resized height")

-- Losing the focus forgets held keys and keeps the mouse position.
x.run("xdotool keydown b")
x.collect(win, function(s) return s.type == E.KeyPressed and s.code == sf.Key.B end, "KeyPressed of B")
t.expect_true(input:IsKeyDown(sf.Key.B), "B down while held")
local other, other_id = x.open(50, 50)
x.run("xdotool windowfocus " .. other_id)
x.collect(win, function(s) return s.type == E.LostFocus end, "LostFocus")
t.expect_eq(input:IsKeyDown(sf.Key.B), false, "B forgotten when the focus left")
t.expect_eq(input:GetMouseX(), 33, "mouse x kept")
t.expect_eq(input:GetMouseY(), 44, "mouse y kept")
x.run("xdotool keyup b")
other:Close()

-- The window manager's close request.
local wm_close = os.getenv("KIV_WM_CLOSE")
t.expect_true(wm_close, "KIV_WM_CLOSE names the helper")
x.run(wm_close .. " " .. id)
x.collect(win, function(s) return s.type == E.Closed end, "Closed")
t.expect_true(win:IsOpened(), "a close request does not close by itself")
win:Close()
t.expect_eq(win:IsOpened(), false, "closed")
t.expect_eq(win:GetEvent(ev), false, "no events after Close")
