-- The constant holders sf.Style, sf.Blend, sf.Mouse, sf.Joy, sf.Key and the
-- event types of sf.Event.
local t = require "helper"

local expected = {
  Style = { None = 0, Titlebar = 1, Resize = 2, Close = 4, Fullscreen = 8 },
  Blend = { Alpha = 0, Add = 1, Multiply = 2, None = 3 },
  Mouse = { Left = 0, Right = 1, Middle = 2, XButton1 = 3, XButton2 = 4 },
  Joy = { AxisX = 0, AxisY = 1, AxisZ = 2, AxisR = 3, AxisU = 4, AxisV = 5, AxisPOV = 6,
          Count = 4, ButtonCount = 32 },
  Event = { Closed = 0, Resized = 1, LostFocus = 2, GainedFocus = 3, TextEntered = 4,
            KeyPressed = 5, KeyReleased = 6, MouseWheelMoved = 7, MouseButtonPressed = 8,
            MouseButtonReleased = 9, MouseMoved = 10, MouseEntered = 11, MouseLeft = 12,
            JoyButtonPressed = 13, JoyButtonReleased = 14, JoyMoved = 15 },
  Key = {},
}
-- Keys: letters and digits are their character codes, the rest count up
-- from 256 in this order.
for c = string.byte("A"), string.byte("Z") do
  expected.Key[string.char(c)] = c + 32
end
for d = 0, 9 do
  expected.Key["Num" .. d] = 48 + d
end
local further = {
  "Escape", "LControl", "LShift", "LAlt", "LSystem", "RControl", "RShift", "RAlt", "RSystem",
  "Menu", "LBracket", "RBracket", "SemiColon", "Comma", "Period", "Quote", "Slash", "BackSlash",
  "Tilde", "Equal", "Dash", "Space", "Return", "Back", "Tab", "PageUp", "PageDown", "End",
  "Home", "Insert", "Delete", "Add", "Subtract", "Multiply", "Divide", "Left", "Right", "Up",
  "Down", "Numpad0", "Numpad1", "Numpad2", "Numpad3", "Numpad4", "Numpad5", "Numpad6",
  "Numpad7", "Numpad8", "Numpad9", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9",
  "F10", "F11", "F12", "F13", "F14", "F15", "Pause",
}
for i, name in ipairs(further) do
  expected.Key[name] = 255 + i
end

for holder, names in pairs(expected) do
  for name, value in pairs(names) do
    t.expect_eq(sf[holder][name], value, "sf." .. holder .. "." .. name)
  end
end

-- The codes the module gives run without a gap from Escape to Pause, one
-- name each.
local named = {}
for name in pairs(expected.Key) do
  local code = sf.Key[name]
  t.expect_eq(named[code], nil, "sf.Key." .. name .. " shares its code")
  named[code] = name
end
for code = sf.Key.Escape, sf.Key.Pause do
  t.expect_true(named[code], "a name for key code " .. code)
end

-- Spot checks against the rule.
t.expect_eq(sf.Key.Space, 277)
t.expect_eq(sf.Key.Delete, 286)
t.expect_eq(sf.Key.Numpad0, 295)
t.expect_eq(sf.Key.F1, 305)
t.expect_eq(sf.Key.F15, 319)
t.expect_eq(sf.Style.Titlebar + sf.Style.Resize + sf.Style.Close, 7)

-- Names that are not bound, in each holder.
local missing = {
  { "Key", "Count" }, { "Key", "a" }, { "Key", "KeyCount" }, { "Mouse", "ButtonCount" },
  { "Joy", "AxisCount" }, { "Event", "Count" }, { "Blend", "alpha" }, { "Style", "Default" },
}
for _, case in ipairs(missing) do
  local holder, name = case[1], case[2]
  t.expect_error(function() return sf[holder][name] end,
    "no static '" .. name .. "' in class '" .. holder .. "'", holder .. "." .. name)
end

-- Holders cannot be called.
for _, holder in ipairs({ "Key", "Joy", "Mouse", "Blend", "Style" }) do
  t.expect_error(function() return sf[holder]() end, "attempt to call", "sf." .. holder .. "()")
end

-- There is no sf.KeyEvent: the record classes live in sf.Event.
t.expect_eq(sf.KeyEvent, nil)
t.expect_eq(sf.TextEvent, nil)
