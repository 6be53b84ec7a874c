-- sf.RenderWindow and its bases: construction forms, members, settings,
-- input views, frame timing, sizes the window system would refuse.
local t = require "helper"

-- Classes without constructors.
for _, name in ipairs({ "Window", "RenderTarget", "Input" }) do
  t.expect_error(function() return sf[name]() end, "attempt to call", "sf." .. name .. "()")
end

-- Form 1: never opened, and nothing opens it.
local closed = sf.RenderWindow()
t.expect_eq(closed:IsOpened(), false, "form 1")
t.expect_eq(closed:GetWidth(), 0)
t.expect_eq(closed:GetHeight(), 0)
t.expect_eq(closed:SetActive(true), false, "SetActive of an unopened window")
closed:Show(true)
closed:SetSize(100, 100)
closed:Display()
t.expect_eq(closed:IsOpened(), false, "still unopened")

-- Forms 2, 3 and 4.
local win = sf.RenderWindow(sf.VideoMode(160, 120), "window test")
t.expect_true(win:IsOpened(), "form 2")
t.expect_eq(win:GetWidth(), 160)
t.expect_eq(win:GetHeight(), 120)
local s = win:GetSettings()
t.expect_true(s.DepthBits > 0, "a depth buffer, as asked")
t.expect_eq(s.AntialiasingLevel, 0)
local w3 = sf.RenderWindow(sf.VideoMode(64, 48, 32), "form 3", sf.Style.Titlebar)
t.expect_true(w3:IsOpened(), "form 3")
local w4 = sf.RenderWindow(sf.VideoMode(64, 48), "form 4", sf.Style.None, sf.WindowSettings(0, 0, 0))
t.expect_true(w4:IsOpened(), "form 4")
t.expect_error(function() return sf.RenderWindow(sf.VideoMode(64, 48)) end, t.NO_MATCH)
t.expect_error(function() return sf.RenderWindow(sf.VideoMode(64, 48), "x", sf.Style.None, 24) end,
  t.NO_MATCH)
w3:Close()
w4:Close()
t.expect_eq(w3:IsOpened(), false, "after Close")
t.expect_eq(w3:GetWidth(), 0, "no size after Close")
w3:Close()

-- Settings: the window's are read-only; made ones have the 1.x defaults.
t.expect_error(function() s.DepthBits = 8 end, t.NO_MATCH)
local ws = sf.WindowSettings(16)
t.expect_eq(ws.DepthBits, 16)
t.expect_eq(ws.StencilBits, 8)
t.expect_eq(ws.AntialiasingLevel, 0)
ws.AntialiasingLevel = 4
t.expect_eq(ws.AntialiasingLevel, 4)
local forms = { { {}, 24, 8, 0 }, { { 16, 4 }, 16, 4, 0 }, { { 1, 2, 3 }, 1, 2, 3 } }
for _, f in ipairs(forms) do
  local o = sf.WindowSettings(unpack(f[1]))
  t.expect_eq(o.DepthBits, f[2])
  t.expect_eq(o.StencilBits, f[3])
  t.expect_eq(o.AntialiasingLevel, f[4])
end

-- GetSettings and GetInput keep their window alive.
local settings = sf.RenderWindow(sf.VideoMode(32, 32), "settings"):GetSettings()
local input = sf.RenderWindow(sf.VideoMode(32, 32), "input"):GetInput()
t.full_collect()
t.expect_eq(settings.AntialiasingLevel, 0, "settings of a dropped window")
t.expect_eq(input:IsKeyDown(sf.Key.A), false, "input of a dropped window")
t.expect_eq(input:GetMouseX(), 0)
settings, input = nil, nil
collectgarbage()

-- Input: numeric strings name keys and buttons; values outside give false.
input = win:GetInput()
for _, key in ipairs({ sf.Key.A, "97", -1, 321, 1e6, 0 }) do
  t.expect_eq(input:IsKeyDown(key), false, "IsKeyDown(" .. tostring(key) .. ")")
end
for _, button in ipairs({ sf.Mouse.Left, "4", 5, -1 }) do
  t.expect_eq(input:IsMouseButtonDown(button), false, "IsMouseButtonDown(" .. tostring(button) .. ")")
end
t.expect_error(function() return input:IsKeyDown("A") end, t.NO_MATCH)
t.expect_error(function() return input:IsKeyDown() end, t.NO_MATCH)

-- Frame time: 0 before the first Display, at least the limit's period after.
t.expect_eq(win:GetFrameTime(), 0, "before the first Display")
win:SetFramerateLimit(10)
win:Display()
win:Display()
t.expect_true(win:GetFrameTime() >= 0.09, "frame time with a limit of 10: " .. win:GetFrameTime())
win:SetFramerateLimit(0)

-- Members that change the window's state. Key repeat is checked with real
-- input in input_test.lua; position, visibility and the cursor through X below.
-- The icon, vertical sync and the joystick threshold leave nothing a test can
-- observe here (no window manager shows the icon, Mesa's software GL has no
-- vertical sync, and there is no joystick): they are only called.
win:SetIcon(16, 16, nil)
t.expect_error(function() win:SetIcon(16, 16, "pixels") end, t.NO_MATCH)
win:UseVerticalSync(false)
win:SetJoystickThreshold(50)
t.expect_error(function() win:Show(1) end, t.NO_MATCH)
t.expect_eq(win:SetActive(true), true, "SetActive of an open window")
-- What PreserveOpenGLStates keeps is GL state, which a script cannot set or
-- read: the unit test PreservedStatesAreTheCallersBeforeAndAfterADraw
-- observes it. Here: both forms are accepted, and drawing goes on.
win:PreserveOpenGLStates(true)
win:Clear(sf.Color(0, 0, 0))
win:PreserveOpenGLStates(false)
t.expect_error(function() win:Clear() end, t.NO_MATCH)
t.expect_error(function() win:Draw(5) end, t.NO_MATCH)
for _, p in ipairs({ { -100000, -100000 }, { 2147483647, 2147483647 }, { 5, 5 } }) do
  win:SetPosition(p[1], p[2])
end
t.expect_true(win:IsOpened(), "still open")

-- Position, visibility and the cursor, as X sees them.
do
  local x = require "xinput"
  local xw, id = x.open(120, 90)
  local function at(px, py)
    return function()
      local st = x.window_state(id)
      return st.x == px and st.y == py, st.x .. "," .. st.y
    end
  end
  x.wait_for(xw, at(0, 0), "at (0, 0)")
  xw:SetPosition(37, 23)
  x.wait_for(xw, at(37, 23), "moved to (37, 23)")

  -- SetCursorPosition is relative to the window.
  xw:SetCursorPosition(10, 12)
  x.wait_for(xw, function()
    local got = x.read("xdotool getmouselocation")
    return got:match("^x:47 y:35 ") ~= nil, got
  end, "the pointer at the window's (10, 12)")

  local function shown(want)
    return function()
      local st = x.window_state(id)
      return st.shown == want, st.shown and "shown" or "hidden"
    end
  end
  x.wait_for(xw, shown(true), "shown when made")
  xw:Show(false)
  x.wait_for(xw, shown(false), "hidden by Show(false)")
  xw:Show(true)
  x.wait_for(xw, shown(true), "shown again by Show(true)")

  -- The cursor as the pointer shows it inside the window.
  local cursor_shown = os.getenv("KIV_CURSOR_SHOWN")
  t.expect_true(cursor_shown, "KIV_CURSOR_SHOWN names the helper")
  x.run("xdotool mousemove --window " .. id .. " 30 30")
  local function cursor(want)
    return function()
      local got = x.read(cursor_shown)
      return got == want, got
    end
  end
  x.wait_for(xw, cursor("shown"), "a cursor when made")
  xw:ShowMouseCursor(false)
  x.wait_for(xw, cursor("hidden"), "the cursor hidden by ShowMouseCursor(false)")
  xw:ShowMouseCursor(true)
  x.wait_for(xw, cursor("shown"), "the cursor shown by ShowMouseCursor(true)")
  xw:Close()
end

-- Sizes the window system would refuse are clamped, at creation and later.
local tiny = sf.RenderWindow(sf.VideoMode(0, 0), "zero")
t.expect_true(tiny:IsOpened(), "size 0")
t.expect_eq(tiny:GetWidth(), 1)
t.expect_eq(tiny:GetHeight(), 1)
local huge = sf.RenderWindow(sf.VideoMode(100000, 100000), "huge")
t.expect_true(huge:IsOpened(), "size 100000")
t.expect_true(huge:GetWidth() >= 1 and huge:GetWidth() < 100000, "clamped width " .. huge:GetWidth())
t.expect_true(huge:GetHeight() >= 1 and huge:GetHeight() < 100000, "clamped height")
huge:SetSize(0, 0)
t.expect_eq(huge:GetWidth(), 1)
huge:SetSize(4294967295, 70000)
t.expect_true(huge:GetWidth() < 100000, "clamped by SetSize")
huge:SetSize(50, 40)
t.expect_eq(huge:GetWidth(), 50)
t.expect_eq(huge:GetHeight(), 40)
huge:Display()
local odd = sf.RenderWindow(sf.VideoMode(40, 30, 0), "\0\255 title", 4294967295 - sf.Style.Fullscreen)
t.expect_true(odd:IsOpened(), "any style, depth and title")
odd:Close()
odd = sf.RenderWindow(sf.VideoMode(40, 30, 4294967295), "settings", 0,
  sf.WindowSettings(4294967295, 4294967295, 4294967295))
t.expect_true(odd:IsOpened(), "any settings")
t.expect_true(odd:GetSettings().AntialiasingLevel < 4294967295, "settings actually obtained")
odd:Close()
local long = sf.RenderWindow(sf.VideoMode(40, 30), string.rep("\226\130\172", 7e6))
t.expect_true(long:IsOpened(), "a 21 MB title")
long:Close()
huge:Clear(sf.Color(0, 0, 0))
huge:Close()
tiny:Close()

-- Video modes.
t.expect_eq(sf.VideoMode():IsValid(), false, "the empty mode")
t.expect_eq(type(sf.VideoMode(800, 600):IsValid()), "boolean")
t.expect_eq(sf.VideoMode(800, 600):IsValid(), sf.VideoMode(800, 600, 32):IsValid(), "32 bits by default")
t.expect_error(function() return sf.VideoMode(800) end, t.NO_MATCH)

-- GetHeight, in both bases, is the window's. (Which members a render window
-- has is the drift test's: api_drift_test.lua.)
t.expect_eq(win:GetHeight(), 120)
t.expect_eq(win.nope, nil)

-- A script field on a window stays on that script value.
win.score = 5
t.expect_eq(win.score, 5)

win:Close()
t.expect_eq(win:IsOpened(), false)
