# Audio without a device, and hundreds of sounds on OpenAL Soft's null
# device: the script runs on and standard error stays quiet.
source "$(dirname "$0")/host.sh"

tone='
local function tone(frequency, seconds)
  local bytes, count = {}, math.floor(seconds * 22050)
  for i = 0, count - 1 do
    local v = math.floor(9000 * math.sin(2 * math.pi * frequency * i / 22050))
    if v < 0 then v = v + 65536 end
    bytes[#bytes + 1] = string.char(v % 256, math.floor(v / 256))
  end
  local b = sf.SoundBuffer()
  assert(b:LoadFromSamples(table.concat(bytes), count, 1, 22050))
  return b
end'

# No device: a driver list naming none that exists.
printf '[general]\ndrivers = no-such-driver\n' > "$work/none.conf"
main_lua "$tone"'
local b = tone(440, 0.2)
local s = sf.Sound(b, true, 2, 50, sf.Vector3f(1, 2, 3))
for i = 1, 50 do s:Play() end
s:Pause()
s:SetPlayingOffset(0.1)
local music = sf.Music()
assert(b:SaveToFile("../music.wav"))
assert(music:OpenFromFile("../music.wav"))
music:Play()
local more = {}
for i = 1, 300 do more[i] = sf.Sound(b); more[i]:Play() end
sf.Listener.SetGlobalVolume(30)
print(b:GetSamplesCount(), b:GetDuration() > 0.19, s:GetStatus(), s:GetLoop(), s:GetPitch(),
      s:GetVolume(), s:GetPosition().z, s:GetPlayingOffset(), music:GetStatus(),
      music:GetChannelsCount(), more[300]:GetStatus(), sf.Listener.GetGlobalVolume())'
ALSOFT_CONF="$work/none.conf" run_host
expect_run "no device" $'4410\ttrue\t0\ttrue\t2\t50\t3\t0\t0\t1\t0\t30\n'
lines=$(wc -l < "$err")
grep -q "no audio device" "$err" && [ "$lines" -eq 1 ] ||
    fail "no device: expected one line about the missing device, got: $(head -c 2000 "$err")"

# The null device: thousands of sounds fired, looping, paused and dropped,
# musics among them. Every sound plays or is stopped by the rule; nothing is
# printed.
main_lua "$tone"'
local buffers = {tone(440, 0.05), tone(660, 0.3), tone(880, 1)}
assert(buffers[1]:SaveToFile("../music.ogg"))
local musics = {}
for i = 1, 4 do
  musics[i] = sf.Music()
  assert(musics[i]:OpenFromFile("../music.ogg"))
  musics[i]:SetLoop(true)
  musics[i]:Play()
end
local sounds, playing = {}, 0
for frame = 1, 20 do
  if frame % 5 == 0 then sounds = {} collectgarbage() end
  for i = 1, 150 do
    local s = sf.Sound(buffers[i % 3 + 1], i % 7 == 0, 1 + (i % 3) / 2, 50)
    s:Play()
    if i % 11 == 0 then s:Pause() end
    sounds[#sounds + 1] = s
  end
  sf.Sleep(0.01)
end
for _, s in ipairs(sounds) do
  if s:GetStatus() == sf.Sound.Playing then playing = playing + 1 end
end
for i = 1, 4 do assert(musics[i]:GetStatus() == sf.Music.Playing, "a music was stopped") end
print(playing > 0 and playing <= 256)'
ALSOFT_CONF="$KIV_SOURCE_DIR/tests/fixtures/alsoft-null.conf" run_host
expect_run "thousands of sounds" $'true\n'
[ ! -s "$err" ] || fail "thousands of sounds: standard error: $(head -c 2000 "$err")"

finish
