-- sf.Event as a script object: zero-filled, read-only, record views that keep
-- their event alive. Real events are in input_test.lua.
local t = require "helper"
local E = sf.Event

-- A fresh event holds zeros in every record.
local e = E()
t.expect_eq(e.Type, 0, "Type")
local zeros = {
  { "Text", "Unicode" }, { "Size", "Width" }, { "Size", "Height" }, { "MouseWheel", "Delta" },
  { "MouseMove", "X" }, { "MouseMove", "Y" }, { "MouseButton", "Button" },
  { "MouseButton", "X" }, { "MouseButton", "Y" }, { "JoyMove", "JoystickId" },
  { "JoyMove", "Axis" }, { "JoyMove", "Position" }, { "JoyButton", "JoystickId" },
  { "JoyButton", "Button" }, { "Key", "Code" },
}
for _, f in ipairs(zeros) do
  t.expect_eq(e[f[1]][f[2]], 0, f[1] .. "." .. f[2])
end
for _, flag in ipairs({ "Alt", "Control", "Shift" }) do
  t.expect_eq(e.Key[flag], false, "Key." .. flag)
end

-- Every property is read-only, on the event and on its records.
local writes = {
  { e, "Type", 3 }, { e, "Key", 1 }, { e, "Text", 1 }, { e.Key, "Code", 97 },
  { e.Key, "Shift", true }, { e.MouseMove, "X", 1 }, { e.Size, "Width", 1 },
  { e.JoyMove, "Position", 1 }, { e.Text, "Unicode", 65 },
}
for _, w in ipairs(writes) do
  t.expect_error(function() w[1][w[2]] = w[3] end, "property '" .. w[2] .. "' is read only", w[2])
end
t.expect_eq(e.Type, 0, "Type unchanged after the failed write")
t.expect_eq(e.Key.Code, 0, "Code unchanged after the failed write")

-- Constant names and record classes are read from sf.Event, not from events.
t.expect_eq(e.Closed, nil)
t.expect_eq(e.KeyPressed, nil)
t.expect_eq(e.KeyEvent, nil)
t.expect_true(E.KeyEvent, "sf.Event.KeyEvent")

-- The record classes have no constructor.
for _, name in ipairs({ "JoyButtonEvent", "JoyMoveEvent", "KeyEvent", "MouseButtonEvent",
                        "MouseMoveEvent", "MouseWheelEvent", "SizeEvent", "TextEvent" }) do
  t.expect_true(E[name], "sf.Event." .. name)
  t.expect_error(function() return E[name]() end, "attempt to call", name)
end

-- A record view keeps its event alive.
local key = E().Key
local size = E().Size
t.full_collect()
t.expect_eq(key.Code, 0, "view of a collected-from event")
t.expect_eq(size.Height, 0)
key, size = nil, nil
collectgarbage()

-- Two views of one record are two script values.
local a, b = e.Key, e.Key
t.expect_true(rawequal(a, a) and not rawequal(a, b), "distinct views")

-- GetEvent takes only an event; without events it leaves the event alone.
local win = sf.RenderWindow()
t.expect_error(function() return win:GetEvent(nil) end, t.NO_MATCH)
t.expect_error(function() return win:GetEvent(5) end, t.NO_MATCH)
t.expect_error(function() return win:GetEvent(e.Key) end, t.NO_MATCH)
t.expect_error(function() return win.GetEvent(e) end, t.NO_MATCH)
t.expect_eq(win:GetEvent(e), false, "an unopened window has no events")
t.expect_eq(e.Type, 0)
