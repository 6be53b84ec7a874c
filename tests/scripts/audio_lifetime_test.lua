-- Sounds keep their buffers, musics their data: whatever the script drops
-- and collects, nothing freed is used (run under AddressSanitizer too).
local t = require "helper"

local function tone_buffer(seconds)
  local b = sf.SoundBuffer()
  local bytes, count = t.tone(330, seconds, 22050)
  assert(b:LoadFromSamples(bytes, count, 1, 22050))
  return b
end

-- The buffer dropped and collected before Play, and while playing.
local before = sf.Sound(tone_buffer(0.3))
local during = sf.Sound()
during:SetBuffer(tone_buffer(1))
collectgarbage()
collectgarbage()
before:Play()
during:Play()
collectgarbage()
t.expect_eq(before:GetStatus(), sf.Sound.Playing, "plays a collected buffer")
t.expect_eq(during:GetBuffer():GetSamplesCount(), 22050)
sf.Sleep(0.05)
t.expect_true(during:GetPlayingOffset() > 0)

-- A buffer view outlives its sound and its buffer.
local view = during:GetBuffer()
during = nil
collectgarbage()
collectgarbage()
t.expect_eq(view:GetSampleRate(), 22050, "view after the sound and buffer are gone")
t.expect_near(view:GetDuration(), 1, 1e-4)
t.expect_eq(#view:GetSamples(), 44100)

-- Finalizers of one cycle in any order: another object's __gc takes views
-- of, and plays, a sound that is collected in the same cycle.
local kept = {}
do
  local sound = sf.Sound(tone_buffer(0.2))
  local proxy = newproxy(true)
  getmetatable(proxy).__gc = function()
    kept.view = sound:GetBuffer()
    sound:Play()
    kept.status = sound:GetStatus()
  end
end
collectgarbage()
collectgarbage()
t.expect_eq(kept.view:GetSampleRate(), 22050, "view taken in a finalizer")
collectgarbage()

-- Sounds collected while playing, evicted sounds collected, and a buffer
-- reloaded while hundreds of sounds play it.
local shared = tone_buffer(0.5)
do
  local many = {}
  for i = 1, 600 do
    many[i] = sf.Sound(shared)
    many[i]:Play()
  end
  for i = 1, 600, 2 do many[i] = nil end
  collectgarbage()
  local bytes, count = t.tone(500, 0.1, 22050)
  shared:LoadFromSamples(bytes, count, 1, 22050)
  for i = 2, 600, 2 do many[i]:Play() end
end
shared = nil
collectgarbage()
collectgarbage()

-- Music from memory: the data string dropped and collected while it plays.
local music = sf.Music()
do
  local b = tone_buffer(0.4)
  local name = os.tmpname() .. ".ogg"
  assert(b:SaveToFile(name))
  local f = assert(io.open(name, "rb"))
  local data = f:read("*a")
  f:close()
  os.remove(name)
  -- A fresh copy that only the music's argument holds.
  assert(music:OpenFromMemory(data .. "", #data))
end
collectgarbage()
collectgarbage()
music:Play()
collectgarbage()
sf.Sleep(0.1)
t.expect_eq(music:GetStatus(), sf.Music.Playing, "music from memory plays after its string is gone")
t.expect_true(music:GetPlayingOffset() > 0)
-- A music collected while it streams.
music = nil
collectgarbage()
collectgarbage()
