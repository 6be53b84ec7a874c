-- Single calls, each repeated BENCH_CALLS times (10000) between two calls of
-- os.clock, which bench/run makes callgrind cut its counts at. The first
-- segment is the empty loop; every other segment minus it, divided by the
-- repeat count, is the cost of one call (collection of its garbage included:
-- each segment ends with a full collection).
local count = tonumber(os.getenv("BENCH_CALLS") or "10000")
-- BENCH_STRICT=1: the same under require "kiv.strict", to price it.
if os.getenv("BENCH_STRICT") then require "kiv.strict" end
local window = sf.RenderWindow(sf.VideoMode(200, 200), "calls")
window:UseVerticalSync(false)
local image = sf.Image(4, 4, sf.Color(200, 80, 40))
local s = sf.Sprite(image)
local v, w = sf.Vector2f(1, 2), sf.Vector2f(3, 4)
local e = sf.Event()
while window:GetEvent(e) do end
window:Clear(sf.Color(0, 0, 0))
collectgarbage()

local cases = {
  { "empty loop", function(n) for i = 1, n do end end },
  { "s:SetPosition(x, y)", function(n) for i = 1, n do s:SetPosition(i, 2) end end },
  { "window:Draw(s)", function(n) for i = 1, n do window:Draw(s) end end },
  { "sf.Vector2f(1, 2)", function(n) for i = 1, n do local _ = sf.Vector2f(1, 2) end end },
  { "s:GetPosition().x", function(n) for i = 1, n do local _ = s:GetPosition().x end end },
  { "v + w", function(n) for i = 1, n do local _ = v + w end end },
  { "v * 0.5", function(n) for i = 1, n do local _ = v * 0.5 end end },
  { "p.x, p a view taken once", function(n)
    local p = s:GetPosition()
    for i = 1, n do local _ = p.x end
  end },
  { "s:SetPosition(v)", function(n) for i = 1, n do s:SetPosition(v) end end },
  { "window:GetEvent(e), empty queue", function(n) for i = 1, n do window:GetEvent(e) end end },
}
for _, case in ipairs(cases) do
  os.clock()
  case[2](count)
  collectgarbage()
  os.clock()
  print(case[1])
end
window:Close()
