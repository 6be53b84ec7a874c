-- The frame loop every host scene shares (bench/measure.py copies it beside
-- the scene). run(window, frame, n): with BENCH_FRAMES, start-up has been
-- marked by the scene; draw one frame of all n elements, then BENCH_FRAMES
-- frames drawing none and as many drawing all, marking each boundary with a
-- call of os.difftime, where bench/measure.py cuts callgrind's counts;
-- without it, run BENCH_SECONDS (3) after a warm-up and print
-- "fps <frames per second>".
local M = {}
M.fixed = tonumber(os.getenv("BENCH_FRAMES") or "")
M.n = tonumber(os.getenv("BENCH_N") or "1000")

-- Marks the end of start-up after the first displayed frame.
function M.started(window)
  window:Clear(sf.Color(0, 0, 0))
  window:Display()
  if M.fixed then os.difftime(0, 0) end
end

function M.run(window, frame, n)
  local fixed = M.fixed
  if fixed then
    frame(n)
    os.difftime(0, 0)
    for _ = 1, fixed do frame(0) end
    os.difftime(0, 0)
    for _ = 1, fixed do frame(n) end
    os.difftime(0, 0)
  else
    local seconds = tonumber(os.getenv("BENCH_SECONDS") or "3")
    local measured, frames, warmup = 0, 0, 5
    while measured < seconds or frames < 5 do
      frame(n)
      if warmup > 0 then
        warmup = warmup - 1
      else
        measured = measured + window:GetFrameTime()
        frames = frames + 1
      end
    end
    print(string.format("fps %.2f", frames / measured))
  end
  window:Close()
end

return M
