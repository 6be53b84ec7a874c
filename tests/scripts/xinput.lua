-- Real X input for script tests: a test window that xdotool can find, input
-- injected with xdotool, and the events the window reports, taken in order.
local M = {}

-- Runs a shell command and fails the test when it fails.
function M.run(cmd)
  local status = os.execute(cmd)
  if status ~= 0 then
    error("command failed (" .. tostring(status) .. "): " .. cmd, 2)
  end
end

-- The first line a shell command prints.
function M.read(cmd)
  local p = io.popen(cmd)
  local line = p:read("*l")
  p:close()
  return line
end

-- What X says of a window: its position on the screen and whether it is
-- mapped (shown).
function M.window_state(id)
  local p = io.popen("xwininfo -id " .. id)
  local text = p:read("*a")
  p:close()
  return {
    x = tonumber(text:match("Absolute upper%-left X:%s*(%-?%d+)")),
    y = tonumber(text:match("Absolute upper%-left Y:%s*(%-?%d+)")),
    shown = text:match("Map State:%s*IsViewable") ~= nil,
  }
end

-- Shows frames until check() is true (a bounded number of them); fails with
-- what and the last value check returned otherwise.
function M.wait_for(win, check, what)
  local last
  for _ = 1, 300 do
    local ok, value = check()
    if ok then return end
    last = value
    win:Display()
  end
  error("never " .. what .. " (last: " .. tostring(last) .. ")", 2)
end

-- The fields of an event that its type carries, as a plain table.
function M.snapshot(e)
  local T = sf.Event
  local t = e.Type
  local s = { type = t }
  if t == T.KeyPressed or t == T.KeyReleased then
    s.code, s.alt, s.control, s.shift = e.Key.Code, e.Key.Alt, e.Key.Control, e.Key.Shift
  elseif t == T.TextEntered then
    s.unicode = e.Text.Unicode
  elseif t == T.MouseButtonPressed or t == T.MouseButtonReleased then
    s.button, s.x, s.y = e.MouseButton.Button, e.MouseButton.X, e.MouseButton.Y
  elseif t == T.MouseMoved then
    s.x, s.y = e.MouseMove.X, e.MouseMove.Y
  elseif t == T.MouseWheelMoved then
    s.delta = e.MouseWheel.Delta
  elseif t == T.Resized then
    s.width, s.height = e.Size.Width, e.Size.Height
  end
  return s
end

local function describe(list)
  local parts = {}
  for _, s in ipairs(list) do
    local fields = {}
    for k, v in pairs(s) do fields[#fields + 1] = k .. "=" .. tostring(v) end
    table.sort(fields)
    parts[#parts + 1] = "{" .. table.concat(fields, " ") .. "}"
  end
  return table.concat(parts, ", ")
end
M.describe = describe

-- Opens a window in the top-left corner under a title no other window has,
-- and returns it with its X window id.
function M.open(width, height)
  local title = string.format("kiv test %d %s", os.time(), tostring({}):match("0x%x+") or "")
  local win = sf.RenderWindow(sf.VideoMode(width or 200, height or 150), title)
  win:SetPosition(0, 0)
  win:SetFramerateLimit(100)
  local id
  for _ = 1, 500 do
    local p = io.popen("xdotool search --name '^" .. title .. "$' 2>/dev/null")
    id = p:read("*l")
    p:close()
    if id then break end
    win:Display()
  end
  if not id then error("xdotool did not find the window " .. title, 2) end
  return win, id
end

-- Takes the window's events until one satisfies done, waiting frame by frame
-- (a bounded number of frames); returns the snapshots of all, in order.
-- The events go through ev when given.
function M.collect(win, done, what, ev)
  ev = ev or sf.Event()
  local seen = {}
  for _ = 1, 2000 do
    while win:GetEvent(ev) do
      local s = M.snapshot(ev)
      seen[#seen + 1] = s
      if done(s) then return seen end
    end
    win:Display()
  end
  error("no " .. what .. " among: " .. describe(seen), 2)
end

-- The snapshots whose type is one of the given types.
function M.only(list, ...)
  local keep = {}
  for _, t in ipairs({ ... }) do keep[t] = true end
  local out = {}
  for _, s in ipairs(list) do
    if keep[s.type] then out[#out + 1] = s end
  end
  return out
end

return M
