-- The text scene: BENCH_N strings (200) in the default font, each given a
-- new text every frame and drawn. See frames.lua for the other settings.
local frames = require "frames"
local n = frames.n
local window = sf.RenderWindow(sf.VideoMode(800, 600), "text (host)")
window:UseVerticalSync(false)
frames.started(window)

local strings = {}
for i = 1, n do
  local k = i - 1
  local s = sf.String(sf.Unicode.Text(""), sf.Font.GetDefaultFont(), 14)
  s:SetPosition((k % 8) * 100, math.floor(k / 8) % 40 * 15)
  strings[i] = s
end

local black, count = sf.Color(0, 0, 0), 0
local function frame(n)
  window:Clear(black)
  count = count + 1
  for i = 1, n do
    local s = strings[i]
    s:SetText(sf.Unicode.Text("item " .. i .. ": " .. count))
    window:Draw(s)
  end
  window:Display()
end

frames.run(window, frame, n)
