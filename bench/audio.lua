-- Frame times with sound, next to the same frame without: a window frame
-- (clear, 200 sprites, display), then the same frame firing 1,000 short
-- sounds, then the same frame while 100 looping sounds play. Prints the
-- median frame time of each phase in milliseconds (the machine may be busy:
-- the median keeps out frames where the process was not scheduled) and its
-- ratio to the quiet frame.
-- Settings from the environment: BENCH_FRAMES (frames per phase).
local frames = tonumber(os.getenv("BENCH_FRAMES") or "200")

local window = sf.RenderWindow(sf.VideoMode(640, 480), "audio (host)")
window:UseVerticalSync(false)
local image = sf.Image(16, 16, sf.Color(200, 80, 40))
local sprites = {}
for i = 1, 200 do
  sprites[i] = sf.Sprite(image)
  sprites[i]:SetPosition((i * 37) % 620, (i * 53) % 460)
end
local black = sf.Color(0, 0, 0)
local function draw()
  window:Clear(black)
  for i = 1, #sprites do window:Draw(sprites[i]) end
  window:Display()
end

local function tone(seconds)
  local rate, bytes = 22050, {}
  local count = math.floor(seconds * rate)
  for i = 0, count - 1 do
    local v = math.floor(6000 * math.sin(2 * math.pi * 440 * i / rate))
    if v < 0 then v = v + 65536 end
    bytes[#bytes + 1] = string.char(v % 256, math.floor(v / 256))
  end
  local b = sf.SoundBuffer()
  assert(b:LoadFromSamples(table.concat(bytes), count, 1, rate))
  return b
end
local short, long = tone(0.05), tone(1)

local clock = sf.Clock()
local function phase(per_frame)
  for _ = 1, 10 do per_frame() draw() end
  local times = {}
  for i = 1, frames do
    clock:Reset()
    per_frame()
    draw()
    times[i] = clock:GetElapsedTime()
  end
  table.sort(times)
  return times[math.floor(frames / 2) + 1]
end

local base = phase(function() end)
local burst_sounds = {}
for i = 1, 1000 do burst_sounds[i] = sf.Sound(short) end
local burst = phase(function()
  for i = 1, 1000 do burst_sounds[i]:Play() end
end)
for i = 1, 1000 do burst_sounds[i]:Stop() end
local playing = {}
for i = 1, 100 do
  playing[i] = sf.Sound(long, true, 1 + i / 100, 20)
  playing[i]:Play()
end
local hundred = phase(function() end)
for i = 1, 100 do playing[i]:Stop() end
local again = phase(function() end)

window:Close()
for _, r in ipairs {
  {"quiet frame", base}, {"1000 sounds fired", burst}, {"100 sounds playing", hundred},
  {"quiet frame again", again},
} do
  print(string.format("%-20s %8.3f ms %8.2f", r[1], r[2] * 1000, r[2] / base))
end
