-- Assertions for script tests. Failures raise an error that names the
-- calling file and line.
local M = {}

local function show(v)
  if type(v) == "string" then return string.format("%q", v) end
  return tostring(v)
end

function M.expect_eq(actual, expected, what)
  if actual ~= expected then
    error(string.format("%sexpected %s, got %s", what and (what .. ": ") or "",
      show(expected), show(actual)), 2)
  end
end

function M.expect_near(actual, expected, tolerance, what)
  tolerance = tolerance or 1e-4
  if type(actual) ~= "number" or math.abs(actual - expected) > tolerance then
    error(string.format("%sexpected %s (+-%g), got %s", what and (what .. ": ") or "",
      show(expected), tolerance, show(actual)), 2)
  end
end

function M.expect_true(value, what)
  if not value then
    error((what and (what .. ": ") or "") .. "expected a true value, got " .. show(value), 2)
  end
end

-- A vector's x and y, each within 1e-4.
function M.expect_vec(v, x, y, what)
  what = what or "vector"
  M.expect_near(v.x, x, 1e-4, what .. " x")
  M.expect_near(v.y, y, 1e-4, what .. " y")
end

-- A colour as "r,g,b,a", for comparing pixels in one expect_eq.
function M.rgba(c)
  return string.format("%d,%d,%d,%d", c.r, c.g, c.b, c.a)
end

-- Collects twice: objects whose finalizers ran in the first cycle are freed
-- in the second.
function M.full_collect()
  collectgarbage()
  collectgarbage()
end

-- fn must raise an error whose text contains pattern (a plain substring).
function M.expect_error(fn, pattern, what)
  local ok, err = pcall(fn)
  if ok then
    error((what and (what .. ": ") or "") .. "expected an error containing " .. show(pattern), 2)
  end
  err = tostring(err)
  if pattern and not string.find(err, pattern, 1, true) then
    error(string.format("%sexpected an error containing %s, got %s",
      what and (what .. ": ") or "", show(pattern), show(err)), 2)
  end
  return err
end

-- A sine tone as 16-bit little-endian mono samples, for
-- sf.SoundBuffer:LoadFromSamples: the bytes and the sample count.
function M.tone(frequency, seconds, rate, amplitude)
  rate, amplitude = rate or 44100, amplitude or 0.3
  local count = math.floor(seconds * rate + 0.5)
  local bytes = {}
  for i = 0, count - 1 do
    local v = math.floor(amplitude * 32767 * math.sin(2 * math.pi * frequency * i / rate) + 0.5)
    if v < 0 then v = v + 65536 end
    bytes[#bytes + 1] = string.char(v % 256, math.floor(v / 256))
  end
  return table.concat(bytes), count
end

-- Waits until fn() gives a true value, polling, for at most `seconds` (10
-- when left out), and gives fn's last result: what a test observes of a
-- device or a thread is waited for, never assumed after a set time.
function M.wait_until(fn, seconds)
  local clock = sf.Clock()
  local value = fn()
  while not value and clock:GetElapsedTime() < (seconds or 10) do
    sf.Sleep(0.01)
    value = fn()
  end
  return value
end

-- Error texts of the binding library.
M.NO_MATCH = "No matching overload found"

-- Running on Windows (Lua's directory separator there is a backslash).
M.WINDOWS = package.config:sub(1, 1) == "\\"
-- An address as tostring and %p print it: 0x and hex digits; on Windows 16
-- hex digits without 0x.
M.ADDRESS = M.WINDOWS and string.rep("%x", 16) or "0x%x+"
-- Whether the script can read X's view of its windows with the X tools
-- (xdotool, xwininfo): not from a Windows program.
M.X_TOOLS = not M.WINDOWS

-- The width a window asked to be w pixels wide gets: w, except that a
-- Windows window is never narrower than the system's minimum for its style
-- (the width its title bar's buttons need).
local min_width = {}
function M.window_width(w, style)
  if not M.WINDOWS then return w end
  style = style or sf.Style.Resize + sf.Style.Close
  if not min_width[style] then
    local probe = sf.RenderWindow(sf.VideoMode(1, 1), "minimum width", style)
    min_width[style] = probe:GetWidth()
    probe:Close()
  end
  return math.max(w, min_width[style])
end

return M
