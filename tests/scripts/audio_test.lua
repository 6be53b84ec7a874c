-- sf.SoundBuffer, sf.Sound, sf.Music and sf.Listener on OpenAL Soft's null
-- device (the tests' ALSOFT_CONF).
local t = require "helper"
local NO_MATCH = t.NO_MATCH

local tmp = os.tmpname()
os.remove(tmp)
local function path(ext) return tmp .. ext end
local function write(name, bytes)
  local f = assert(io.open(name, "wb"))
  f:write(bytes)
  f:close()
end
local function read(name)
  local f = assert(io.open(name, "rb"))
  local bytes = f:read("*a")
  f:close()
  return bytes
end

local samples, count = t.tone(440, 0.2, 22050)

-- An empty buffer.
local empty = sf.SoundBuffer()
for _, c in ipairs { {"GetSamplesCount", 0}, {"GetSampleRate", 0}, {"GetChannelsCount", 0},
                     {"GetDuration", 0}, {"GetSamples", ""} } do
  t.expect_eq(empty[c[1]](empty), c[2], "empty buffer " .. c[1])
end
t.expect_eq(empty:SaveToFile(path(".wav")), false, "an empty buffer saves nothing")

-- LoadFromSamples: what it takes and what it refuses.
local buffer = sf.SoundBuffer()
t.expect_eq(buffer:LoadFromSamples(samples, count, 1, 22050), true)
t.expect_eq(buffer:GetSamplesCount(), count)
t.expect_eq(buffer:GetSampleRate(), 22050)
t.expect_eq(buffer:GetChannelsCount(), 1)
t.expect_near(buffer:GetDuration(), 0.2, 1e-4)
t.expect_eq(buffer:GetSamples(), samples, "GetSamples gives the samples back")
for _, c in ipairs {
  {"zero count", "", 0, 1, 22050},
  {"zero channels", samples, count, 0, 22050},
  {"zero rate", samples, count, 1, 0},
  {"count past the string", samples, count + 1, 1, 22050},
  {"odd count for stereo", samples, 3, 2, 22050},
  {"more channels than OpenAL plays", samples, 90, 9, 22050},
} do
  t.expect_eq(buffer:LoadFromSamples(c[2], c[3], c[4], c[5]), false, c[1])
  t.expect_eq(buffer:GetSamplesCount(), count, c[1] .. " leaves the buffer")
end
-- Fewer samples than the string holds: the first ones; stereo halves the duration.
local stereo = sf.SoundBuffer()
t.expect_eq(stereo:LoadFromSamples(samples, 2000, 2, 1000), true)
t.expect_eq(stereo:GetSamples(), samples:sub(1, 4000))
t.expect_near(stereo:GetDuration(), 1, 1e-6)
for _, c in ipairs {
  {"no arguments", function() return buffer:LoadFromSamples() end},
  {"a table for the samples", function() return buffer:LoadFromSamples({}, 1, 1, 1) end},
  {"three arguments", function() return buffer:LoadFromSamples(samples, count, 1) end},
  {"dot form", function() return buffer.GetDuration() end},
  {"a constructor argument", function() return sf.SoundBuffer(buffer) end},
} do
  t.expect_error(c[2], NO_MATCH, c[1])
end

-- Saving and loading files: WAV, OGG and FLAC; garbage and missing files
-- fail and leave the buffer as it was.
for _, ext in ipairs { ".wav", ".flac", ".ogg" } do
  t.expect_eq(buffer:SaveToFile(path(ext)), true, "save " .. ext)
  local loaded = sf.SoundBuffer()
  t.expect_eq(loaded:LoadFromFile(path(ext)), true, "load " .. ext)
  t.expect_eq(loaded:GetSampleRate(), 22050, ext)
  t.expect_eq(loaded:GetChannelsCount(), 1, ext)
  t.expect_near(loaded:GetDuration(), 0.2, 0.01, ext)
  if ext ~= ".ogg" then t.expect_eq(loaded:GetSamples(), samples, ext .. " is lossless") end
  local bytes = read(path(ext))
  local fromMemory = sf.SoundBuffer()
  t.expect_eq(fromMemory:LoadFromMemory(bytes, #bytes), true, "from memory " .. ext)
  t.expect_eq(fromMemory:GetSamplesCount(), loaded:GetSamplesCount(), ext)
end
t.expect_eq(buffer:SaveToFile(path(".nope")), false, "unknown format")
write(path(".garbage.wav"), ("RIFF\0\0\0\0WAVEjunk"):rep(50))
write(path(".empty.ogg"), "")
local wav = read(path(".wav"))
for _, c in ipairs {
  {"missing file", function(b) return b:LoadFromFile(path(".missing.wav")) end},
  {"a folder", function(b) return b:LoadFromFile("/") end},
  {"garbage file", function(b) return b:LoadFromFile(path(".garbage.wav")) end},
  {"empty file", function(b) return b:LoadFromFile(path(".empty.ogg")) end},
  {"garbage bytes", function(b) return b:LoadFromMemory(("x"):rep(100), 100) end},
  {"zero size", function(b) return b:LoadFromMemory(wav, 0) end},
  {"truncated file", function(b) return b:LoadFromMemory(wav, 30) end},
} do
  t.expect_eq(c[2](buffer), false, c[1])
  t.expect_eq(buffer:GetSamples(), samples, c[1] .. " leaves the buffer")
end
-- A size past the string is a script error; nil data is only a failure.
for _, size in ipairs { #wav + 1, 2 ^ 31, -1 } do
  t.expect_error(function() return buffer:LoadFromMemory(wav, size) end,
    "is larger than the data", "LoadFromMemory size " .. size)
end
t.expect_eq(buffer:LoadFromMemory(nil, 10), false, "nil data")
t.expect_error(function() return buffer:LoadFromMemory(wav) end, NO_MATCH, "size omitted")

-- Sounds: forms and settings.
t.expect_eq(sf.Sound.Stopped, 0)
t.expect_eq(sf.Sound.Paused, 1)
t.expect_eq(sf.Sound.Playing, 2)
t.expect_eq(sf.Music.Playing, 2)
local function settings(s)
  local p = s:GetPosition()
  return {s:GetLoop(), s:GetPitch(), s:GetVolume(), p.x, p.y, p.z, s:IsRelativeToListener(),
          s:GetMinDistance(), s:GetAttenuation(), s:GetStatus(), s:GetPlayingOffset()}
end
local defaults = {false, 1, 100, 0, 0, 0, false, 1, 1, 0, 0}
for _, c in ipairs {
  {"Sound()", sf.Sound(), defaults, false},
  {"Sound(buffer)", sf.Sound(buffer), defaults, true},
  {"Sound(buffer, true)", sf.Sound(buffer, true), {true, 1, 100, 0, 0, 0, false, 1, 1, 0, 0}, true},
  {"Sound(buffer, false, 2)", sf.Sound(buffer, false, 2), {false, 2, 100, 0, 0, 0, false, 1, 1, 0, 0}, true},
  {"Sound(buffer, false, 1, 50)", sf.Sound(buffer, false, 1, 50), {false, 1, 50, 0, 0, 0, false, 1, 1, 0, 0}, true},
  {"Sound(buffer, true, 0.5, 25, position)", sf.Sound(buffer, true, 0.5, 25, sf.Vector3f(1, 2, 3)),
    {true, 0.5, 25, 1, 2, 3, false, 1, 1, 0, 0}, true},
} do
  local got = settings(c[2])
  for i, v in ipairs(c[3]) do t.expect_eq(got[i], v, c[1] .. " setting " .. i) end
  t.expect_eq(c[2]:GetBuffer() ~= nil, c[4], c[1] .. " has a buffer")
end
for _, c in ipairs {
  {"Sound(buffer, 1)", function() return sf.Sound(buffer, 1) end},
  {"Sound(nil)", function() return sf.Sound(nil) end},
  {"Sound(buffer, false, 1, 100, 1, 2, 3)", function() return sf.Sound(buffer, false, 1, 100, 1, 2, 3) end},
  {"Sound(buffer, false, 1, 100, Vector2f)", function() return sf.Sound(buffer, false, 1, 100, sf.Vector2f()) end},
} do
  t.expect_error(c[2], NO_MATCH, c[1])
end

local s = sf.Sound()
s:SetBuffer(buffer)
s:SetLoop(true)
s:SetPitch(1.5)
s:SetVolume(40)
s:SetPosition(1, 2, 3)
s:SetRelativeToListener(true)
s:SetMinDistance(5)
s:SetAttenuation(0.5)
local got = settings(s)
for i, v in ipairs {true, 1.5, 40, 1, 2, 3, true, 5, 0.5, 0, 0} do t.expect_eq(got[i], v, "set " .. i) end
s:SetPosition(sf.Vector3f(-1, -2, -3))
t.expect_eq(s:GetPosition().z, -3, "SetPosition(vector)")
-- Values OpenAL refuses leave the setting as it was.
for _, c in ipairs {
  {"SetPitch", 0, "GetPitch", 1.5}, {"SetPitch", -1, "GetPitch", 1.5}, {"SetPitch", 0 / 0, "GetPitch", 1.5},
  {"SetVolume", -1, "GetVolume", 40}, {"SetVolume", 0 / 0, "GetVolume", 40},
  {"SetMinDistance", -1, "GetMinDistance", 5}, {"SetAttenuation", -2, "GetAttenuation", 0.5},
} do
  s[c[1]](s, c[2])
  t.expect_eq(s[c[3]](s), c[4], c[1] .. "(" .. tostring(c[2]) .. ")")
end
s:SetPosition(1 / 0, 0, 0)
t.expect_eq(s:GetPosition().x, -1, "an infinite position is ignored")
s:SetVolume(0)
t.expect_eq(s:GetVolume(), 0, "volume 0")
for _, c in ipairs {
  {"SetLoop(1)", function() s:SetLoop(1) end},
  {"SetBuffer(nil)", function() s:SetBuffer(nil) end},
  {"SetPosition(1, 2)", function() s:SetPosition(1, 2) end},
  {"SetVolume('5')", function() s:SetVolume("5") end},
  {"Play dot form", function() s.Play() end},
} do
  t.expect_error(c[2], NO_MATCH, c[1])
end

-- GetBuffer is a read-only view that reads through to the buffer.
local shared = sf.SoundBuffer()
shared:LoadFromSamples(samples, count, 1, 22050)
local sound = sf.Sound(shared)
local view = sound:GetBuffer()
t.expect_eq(view:GetSamplesCount(), count)
shared:LoadFromSamples(samples, 100, 1, 22050)
t.expect_eq(view:GetSamplesCount(), 100, "the view shows the reload")
t.expect_error(function() view:LoadFromSamples(samples, 10, 1, 22050) end, NO_MATCH, "the view is read-only")
local other = sf.Sound(view)
t.expect_eq(other:GetBuffer():GetSamplesCount(), 100, "a view can be given to a sound")

-- Playing, pausing, stopping and ending, on the null device. Its mixer is a
-- thread of its own: what it does is waited for (t.wait_until), and the long
-- tone outlasts any wait a loaded machine makes the steps below take.
local long = sf.SoundBuffer()
local longSamples, longCount = t.tone(440, 10, 22050)
long:LoadFromSamples(longSamples, longCount, 1, 22050)
local p = sf.Sound(long)
t.expect_eq(p:GetStatus(), sf.Sound.Stopped)
p:Pause()
t.expect_eq(p:GetStatus(), sf.Sound.Stopped, "pausing a stopped sound")
p:Play()
t.expect_eq(p:GetStatus(), sf.Sound.Playing, "Play")
t.expect_true(t.wait_until(function() return p:GetPlayingOffset() > 0 end),
  "the offset advances while playing")
p:Pause()
t.expect_eq(p:GetStatus(), sf.Sound.Paused, "Pause")
local pausedAt = p:GetPlayingOffset()
t.expect_true(pausedAt > 0, "a paused sound keeps its offset")
sf.Sleep(0.05)
t.expect_eq(p:GetPlayingOffset(), pausedAt, "the offset stands still while paused")
p:Play()
t.expect_eq(p:GetStatus(), sf.Sound.Playing, "Play after Pause")
t.expect_true(p:GetPlayingOffset() >= pausedAt - 0.01, "goes on where it paused")
p:SetPlayingOffset(1.5)
t.expect_true(p:GetPlayingOffset() >= 1.5 - 0.01, "SetPlayingOffset while playing")
p:SetPlayingOffset(15)
t.expect_true(p:GetPlayingOffset() < 10, "an offset past the end is ignored")
p:Stop()
t.expect_eq(p:GetStatus(), sf.Sound.Stopped, "Stop")
t.expect_eq(p:GetPlayingOffset(), 0, "a stopped sound is at 0")
p:SetPlayingOffset(1.9)
t.expect_eq(p:GetPlayingOffset(), 0, "the offset of a stopped sound applies at Play")
p:Play()
t.expect_true(p:GetPlayingOffset() >= 1.9 - 0.01, "Play starts at the offset set while stopped")
p:SetBuffer(buffer)
t.expect_eq(p:GetStatus(), sf.Sound.Stopped, "SetBuffer stops the sound")
-- A short sound ends by itself; a looping one does not.
local short = sf.Sound(buffer)
local looping = sf.Sound(buffer, true)
short:Play()
looping:Play()
t.expect_true(t.wait_until(function() return short:GetStatus() == sf.Sound.Stopped end), "a sound ends")
t.expect_eq(looping:GetStatus(), sf.Sound.Playing, "a looping sound goes on")
looping:SetLoop(false)
t.expect_true(t.wait_until(function() return looping:GetStatus() == sf.Sound.Stopped end),
  "SetLoop(false) lets it end")
-- Without a buffer, or with an empty one, Play does nothing.
local none = sf.Sound()
none:Play()
t.expect_eq(none:GetStatus(), sf.Sound.Stopped, "Play without a buffer")
none:SetBuffer(sf.SoundBuffer())
none:Play()
t.expect_eq(none:GetStatus(), sf.Sound.Stopped, "Play with an empty buffer")
-- ResetBuffer stops the sound and leaves it without a buffer: Play does
-- nothing then, until a buffer is set again.
local reset = sf.Sound(buffer)
reset:Play()
t.expect_eq(reset:GetStatus(), sf.Sound.Playing, "before ResetBuffer")
reset:ResetBuffer()
t.expect_eq(reset:GetStatus(), sf.Sound.Stopped, "ResetBuffer stops the sound")
t.expect_eq(reset:GetBuffer(), nil, "no buffer after ResetBuffer")
t.expect_eq(reset:GetPlayingOffset(), 0)
reset:Play()
t.expect_eq(reset:GetStatus(), sf.Sound.Stopped, "Play after ResetBuffer")
reset:ResetBuffer()
none:ResetBuffer()
t.expect_eq(none:GetBuffer(), nil, "ResetBuffer without a buffer")
reset:SetBuffer(buffer)
reset:Play()
t.expect_eq(reset:GetStatus(), sf.Sound.Playing, "a buffer set after ResetBuffer plays")
reset:Stop()
t.expect_error(function() reset:ResetBuffer(buffer) end, NO_MATCH)
-- Reloading a buffer stops the sounds playing it.
local reload = sf.SoundBuffer()
reload:LoadFromSamples(longSamples, longCount, 1, 22050)
local r = sf.Sound(reload)
r:Play()
reload:LoadFromSamples(samples, count, 1, 22050)
t.expect_eq(r:GetStatus(), sf.Sound.Stopped, "a reloaded buffer stops its sounds")
r:Play()
t.expect_eq(r:GetStatus(), sf.Sound.Playing, "and they play the new samples")
r:Stop()

-- Thousands of sounds fired in a loop: the last ones play; the rule takes
-- the voices of the sounds that started longest ago.
local fired = {}
for i = 1, 1000 do
  fired[i] = sf.Sound(long)
  fired[i]:Play()
end
local playing, firstPlaying = 0, nil
for i = 1, 1000 do
  if fired[i]:GetStatus() == sf.Sound.Playing then
    playing = playing + 1
    firstPlaying = firstPlaying or i
  end
end
t.expect_true(playing >= 200 and playing <= 256, "OpenAL Soft's sources are all used, got " .. playing)
t.expect_eq(firstPlaying, 1000 - playing + 1, "the newest sounds play")
t.expect_eq(fired[1]:GetPlayingOffset(), 0, "an evicted sound is stopped")
-- Stopped sounds give their voices back: new sounds take them first.
for i = 1000 - playing + 1, 1000 - playing + 10 do fired[i]:Stop() end
local late = sf.Sound(long)
late:Play()
t.expect_eq(fired[1000 - playing + 11]:GetStatus(), sf.Sound.Playing, "a free voice is used before evicting")
t.expect_eq(late:GetStatus(), sf.Sound.Playing)
fired = nil
collectgarbage()

-- Music: from files (a WAV and an OGG made above) and from memory.
local music = sf.Music()
t.expect_eq(sf.Music(44100):GetStatus(), sf.Music.Stopped, "Music(bufferSize)")
t.expect_eq(music:GetDuration(), 0)
music:Play()
t.expect_eq(music:GetStatus(), sf.Music.Stopped, "an unopened music does not play")
for _, c in ipairs {
  {"missing", function() return music:OpenFromFile(path(".missing.ogg")) end},
  {"a folder", function() return music:OpenFromFile("/") end},
  {"garbage", function() return music:OpenFromFile(path(".garbage.wav")) end},
  {"empty", function() return music:OpenFromFile(path(".empty.ogg")) end},
  {"garbage bytes", function() return music:OpenFromMemory(("y"):rep(64), 64) end},
  {"nil data", function() return music:OpenFromMemory(nil, 4) end},
} do
  t.expect_eq(c[2](), false, "music " .. c[1])
end
t.expect_error(function() music:OpenFromMemory(wav, #wav + 1) end, "is larger than the data")
t.expect_eq(music:OpenFromFile(path(".ogg")), true)
t.expect_near(music:GetDuration(), 0.2, 0.01, "music duration")
t.expect_eq(music:GetChannelsCount(), 1)
t.expect_eq(music:GetSampleRate(), 22050)
music:SetLoop(true)
music:SetVolume(30)
music:SetPitch(1)
music:SetPosition(sf.Vector3f(0, 1, 0))
music:SetRelativeToListener(false)
music:SetMinDistance(2)
music:SetAttenuation(3)
t.expect_eq(music:GetLoop(), true)
t.expect_eq(music:GetVolume(), 30)
t.expect_eq(music:GetPosition().y, 1)
t.expect_eq(music:GetMinDistance(), 2)
t.expect_eq(music:GetAttenuation(), 3)
music:Play()
t.expect_eq(music:GetStatus(), sf.Music.Playing)
sf.Sleep(0.3)
t.expect_eq(music:GetStatus(), sf.Music.Playing, "a looping music goes on")
music:Pause()
t.expect_eq(music:GetStatus(), sf.Music.Paused)
music:Play()
music:SetLoop(false)
-- 2.5 queues up to three loops ahead; the stream ends after them.
t.expect_true(t.wait_until(function() return music:GetStatus() == sf.Music.Stopped end, 30), "a music ends")
-- Played to its end it reports the length played, as 1.x did (2.5 gives 0);
-- Stop brings it back to 0.
t.expect_near(music:GetPlayingOffset(), music:GetDuration(), 1e-6, "the offset after the end")
sf.Sleep(0.1)
t.expect_near(music:GetPlayingOffset(), music:GetDuration(), 1e-6, "and it stays there")
music:Stop()
t.expect_eq(music:GetPlayingOffset(), 0, "Stop after the end")
music:Play()
t.expect_true(t.wait_until(function() return music:GetStatus() == sf.Music.Stopped end, 30), "a music ends again")
t.expect_near(music:GetPlayingOffset(), music:GetDuration(), 1e-6, "the offset after a second end")
music:Play()
t.expect_true(music:GetPlayingOffset() < music:GetDuration(), "Play starts again from the start")
music:Stop()
t.expect_eq(music:OpenFromFile(path(".missing.ogg")), false)
t.expect_near(music:GetDuration(), 0.2, 0.01, "a failed open keeps the music")
local memory = sf.Music()
t.expect_eq(memory:OpenFromMemory(wav, #wav), true)
memory:Play()
t.expect_eq(memory:GetStatus(), sf.Music.Playing)
memory:Stop()
t.expect_eq(memory:GetStatus(), sf.Music.Stopped)

-- The listener: GetGlobalVolume returns what was set (1.x gave 0.5 after 50).
sf.Listener.SetGlobalVolume(50)
t.expect_eq(sf.Listener.GetGlobalVolume(), 50)
sf.Listener.SetGlobalVolume(-5)
t.expect_eq(sf.Listener.GetGlobalVolume(), 50, "a negative volume is ignored")
sf.Listener.SetGlobalVolume(100)
local target = sf.Listener.GetTarget()
t.expect_eq(target.z, -1, "the listener faces -z at first")
sf.Listener.SetPosition(1, 2, 3)
t.expect_eq(sf.Listener.GetPosition().y, 2)
sf.Listener.SetPosition(sf.Vector3f(4, 5, 6))
t.expect_eq(sf.Listener.GetPosition().z, 6)
sf.Listener.SetTarget(1, 0, 0)
t.expect_eq(sf.Listener.GetTarget().x, 1)
sf.Listener.SetTarget(sf.Vector3f(0, 0, -1))
t.expect_eq(sf.Listener.GetTarget().z, -1)
sf.Listener.SetPosition(0, 0, 0)
for _, c in ipairs {
  {"colon form", function() sf.Listener:SetGlobalVolume(5) end},
  {"SetTarget(1, 2)", function() sf.Listener.SetTarget(1, 2) end},
} do
  t.expect_error(c[2], NO_MATCH, c[1])
end
t.expect_error(function() return sf.Listener() end, nil, "no constructor")

for _, ext in ipairs { ".wav", ".flac", ".ogg", ".garbage.wav", ".empty.ogg" } do os.remove(path(ext)) end
