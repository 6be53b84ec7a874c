-- sf.RenderWindow and its bases: construction forms, members, settings,
-- input views, frame timing, sizes the window system would refuse.
local t = require "helper"

-- Classes without constructors.
for _, name in ipairs({ "Window", "RenderTarget", "Input" }) do
  t.expect_error(function() return sf[name]() end, "attempt to call", "sf." .. name .. "()")
end

-- Form 1: not opened (Create opens it, below).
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
t.expect_eq(win:GetWidth(), t.window_width(160))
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

-- Create makes the window anew in place, with the construction forms'
-- arguments. What the script holds stays valid: drawables, the default view
-- (which covers the new size), the input and settings views.
do
  local made = sf.RenderWindow()
  made:Create(sf.VideoMode(40, 30), "created")
  t.expect_eq(made:IsOpened(), true, "Create opens a window made with form 1")
  t.expect_eq(made:GetWidth() .. "x" .. made:GetHeight(), t.window_width(40) .. "x30")
  local view = made:GetDefaultView()
  local in_view = made:GetInput()
  local settings_view = made:GetSettings()
  local image = sf.Image(2, 2, sf.Color(255, 0, 0))
  local sprite = sf.Sprite(image, sf.Vector2f(5, 5), sf.Vector2f(4, 4))
  made:Clear(sf.Color(0, 0, 0))
  made:Draw(sprite)
  made:Display()
  local custom = sf.View(sf.FloatRect(0, 0, 10, 10))
  made:SetView(custom)
  for _, c in ipairs {
    {"style", function() made:Create(sf.VideoMode(64, 48), "created again", sf.Style.Titlebar) end,
     sf.Style.Titlebar},
    {"style and settings", function()
      made:Create(sf.VideoMode(64, 48), "created again", sf.Style.Close, sf.WindowSettings(24, 8, 0))
    end, sf.Style.Close},
    {"mode and title", function() made:Create(sf.VideoMode(64, 48), "created again") end},
  } do
    c[2]()
    t.full_collect()
    t.expect_eq(made:IsOpened(), true, c[1])
    t.expect_eq(made:GetWidth() .. "x" .. made:GetHeight(), t.window_width(64, c[3]) .. "x48", c[1])
    local r = view:GetRect()
    t.expect_eq(table.concat({ r.left, r.top, r.right, r.bottom }, ","), "0,0," .. t.window_width(64, c[3]) .. ",48",
      c[1] .. ": the held default view covers the new size")
    local current = made:GetView():GetRect()
    t.expect_eq(current.right .. "x" .. current.bottom, t.window_width(64, c[3]) .. "x48",
      c[1] .. ": drawing through the default view")
    t.expect_eq(in_view:IsKeyDown(sf.Key.A), false, c[1] .. ": the input view")
    t.expect_true(settings_view.DepthBits >= 0, c[1] .. ": the settings view")
    made:Clear(sf.Color(0, 0, 0))
    made:Draw(sprite)
    local shot = made:Capture()
    t.expect_eq(shot:GetPixel(8, 8).r, 255, c[1] .. ": a sprite drawn before draws again")
    t.expect_eq(shot:GetPixel(20, 20).r, 0, c[1])
    made:Display()
  end
  made:Close()
  made:Create(sf.VideoMode(20, 10), "after Close")
  t.expect_eq(made:IsOpened(), true, "Create after Close")
  for _, c in ipairs {
    {"no title", function() made:Create(sf.VideoMode(20, 10)) end},
    {"a number for the mode", function() made:Create(20, "x") end},
    {"settings without a style", function() made:Create(sf.VideoMode(20, 10), "x", sf.WindowSettings()) end},
    {"dot form", function() made.Create(sf.VideoMode(20, 10), "x") end},
  } do
    t.expect_error(c[2], t.NO_MATCH, c[1])
  end
  t.expect_eq(made:GetWidth(), t.window_width(20), "a refused Create changes nothing")
  made:Close()
end

-- Video modes: the fields are read-write numbers, and the display's modes
-- can be listed, best first.
do
  for _, c in ipairs {
    {"no arguments", sf.VideoMode(), 0, 0, 0},
    {"width and height", sf.VideoMode(640, 480), 640, 480, 32},
    {"with a depth", sf.VideoMode(800, 600, 16), 800, 600, 16},
  } do
    t.expect_eq(c[2].Width, c[3], c[1] .. " Width")
    t.expect_eq(c[2].Height, c[4], c[1] .. " Height")
    t.expect_eq(c[2].BitsPerPixel, c[5], c[1] .. " BitsPerPixel")
  end
  local m = sf.VideoMode(1, 2)
  m.Width, m.Height, m.BitsPerPixel = 320, 200, 8
  t.expect_eq(m.Width .. "x" .. m.Height .. "x" .. m.BitsPerPixel, "320x200x8")
  m.Width = -1
  t.expect_eq(m.Width, 4294967295, "an unsigned int, as in 1.x")
  t.expect_error(function() m.Height = "480" end, t.NO_MATCH)
  local desktop = sf.VideoMode.GetDesktopMode()
  t.expect_true(desktop.Width > 0 and desktop.Height > 0 and desktop.BitsPerPixel > 0,
    "the desktop mode")
  local count = sf.VideoMode.GetModesCount()
  t.expect_true(count >= 1, "at least one full-screen mode")
  local previous
  for i = 0, count - 1 do
    local mode = sf.VideoMode.GetMode(i)
    t.expect_true(mode:IsValid(), "mode " .. i .. " is valid")
    if previous then
      local better = previous.BitsPerPixel > mode.BitsPerPixel or
        (previous.BitsPerPixel == mode.BitsPerPixel and (previous.Width > mode.Width or
        (previous.Width == mode.Width and previous.Height > mode.Height)))
      t.expect_true(better, "mode " .. i .. " comes after a better one")
    end
    previous = mode
  end
  for _, index in ipairs { count, count + 10, -1 } do
    local past = sf.VideoMode.GetMode(index)
    t.expect_eq(past.Width + past.Height + past.BitsPerPixel, 0, "GetMode(" .. index .. ") is empty")
  end
  -- A program opens its window at the desktop's size.
  local full = sf.RenderWindow(sf.VideoMode.GetDesktopMode(), "desktop size", sf.Style.None)
  t.expect_eq(full:GetWidth() .. "x" .. full:GetHeight(), desktop.Width .. "x" .. desktop.Height)
  full:Close()
  for _, c in ipairs {
    {"GetMode without an index", function() return sf.VideoMode.GetMode() end},
    {"GetMode with a string", function() return sf.VideoMode.GetMode("0") end},
    {"GetDesktopMode with the method form", function() return sf.VideoMode:GetDesktopMode() end},
  } do
    t.expect_error(c[2], t.NO_MATCH, c[1])
  end
end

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
-- Joysticks, with 1.x's numbers: without one (or outside sf.Joy.Count and
-- sf.Joy.ButtonCount, or past the axes) no button is down and every axis
-- reads 0, except the hat (AxisPOV), which reads -1, centred.
for j = 0, sf.Joy.Count do
  for _, button in ipairs { 0, 31, 32, -1 } do
    t.expect_eq(input:IsJoystickButtonDown(j, button), false, "joystick " .. j .. " button " .. button)
  end
  for axis = sf.Joy.AxisX, sf.Joy.AxisV do
    t.expect_eq(input:GetJoystickAxis(j, axis), 0, "joystick " .. j .. " axis " .. axis)
  end
  t.expect_eq(input:GetJoystickAxis(j, sf.Joy.AxisPOV), j < sf.Joy.Count and -1 or 0,
    "joystick " .. j .. " hat")
end
t.expect_eq(input:GetJoystickAxis(0, "0"), 0, "an axis given as a numeric string")
t.expect_eq(input:GetJoystickAxis(0, 7), 0, "past the axes")
for _, c in ipairs {
  {"IsJoystickButtonDown without a button", function() return input:IsJoystickButtonDown(0) end},
  {"IsJoystickButtonDown with a string joystick", function() return input:IsJoystickButtonDown("0", 1) end},
  {"GetJoystickAxis without an axis", function() return input:GetJoystickAxis(0) end},
  {"GetJoystickAxis with a boolean", function() return input:GetJoystickAxis(0, true) end},
} do
  t.expect_error(c[2], t.NO_MATCH, c[1])
end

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

-- Position, visibility and the cursor, as X sees them (the script runs the
-- X tools, which a Windows program cannot).
if t.X_TOOLS then
  local x = require "xinput"
  -- A new window is centred on the screen, as in 1.x.
  for _, size in ipairs { {300, 200}, {161, 121} } do
    local title = string.format("kiv centred %d %s", size[1], tostring({}):match("0x%x+") or "")
    local w = sf.RenderWindow(sf.VideoMode(size[1], size[2]), title)
    local wid
    for _ = 1, 500 do
      wid = x.read("xdotool search --name '^" .. title .. "$' 2>/dev/null")
      if wid then break end
      w:Display()
    end
    t.expect_true(wid ~= nil, "the window " .. title)
    local screen = sf.VideoMode.GetDesktopMode()
    local cx = math.floor((screen.Width - size[1]) / 2)
    local cy = math.floor((screen.Height - size[2]) / 2)
    x.wait_for(w, function()
      local st = x.window_state(wid)
      return st.x == cx and st.y == cy, st.x .. "," .. st.y
    end, size[1] .. "x" .. size[2] .. " centred at " .. cx .. "," .. cy)
    w:Close()
  end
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
t.expect_eq(tiny:GetWidth(), t.window_width(1))
t.expect_eq(tiny:GetHeight(), 1)
local huge = sf.RenderWindow(sf.VideoMode(100000, 100000), "huge")
t.expect_true(huge:IsOpened(), "size 100000")
t.expect_true(huge:GetWidth() >= 1 and huge:GetWidth() < 100000, "clamped width " .. huge:GetWidth())
t.expect_true(huge:GetHeight() >= 1 and huge:GetHeight() < 100000, "clamped height")
huge:SetSize(0, 0)
-- Windows widens a window to its minimum when it is made; a later SetSize
-- below that is the window system's to keep or widen.
if t.WINDOWS then
  t.expect_true(huge:GetWidth() >= 1 and huge:GetWidth() <= t.window_width(1), "SetSize(0, 0) " .. huge:GetWidth())
else
  t.expect_eq(huge:GetWidth(), 1)
end
huge:SetSize(4294967295, 70000)
t.expect_true(huge:GetWidth() < 100000, "clamped by SetSize")
huge:SetSize(50, 40)
if t.WINDOWS then
  t.expect_true(huge:GetWidth() >= 50 and huge:GetWidth() <= t.window_width(50), "SetSize(50, 40) " .. huge:GetWidth())
else
  t.expect_eq(huge:GetWidth(), 50)
end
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
