# What scripts play, heard through OpenAL Soft's wave writer and measured
# with sox. The writer runs in real time, so every sound is short.
source "$(dirname "$0")/host.sh"
command -v sox >/dev/null || { echo "FAIL: sox is missing (scripts/bootstrap installs it)" >&2; exit 1; }

wav="$work/out.wav"
cat > "$work/wave.conf" <<CONF
[general]
drivers = wave
frequency = 44100
channels = mono
sample-type = int16
dither = false
[wave]
file = $wav
CONF

prelude='
local function tone(frequency, seconds, rate)
  rate = rate or 44100
  local bytes, count = {}, math.floor(seconds * rate)
  for i = 0, count - 1 do
    local v = math.floor(8000 * math.sin(2 * math.pi * frequency * i / rate))
    if v < 0 then v = v + 65536 end
    bytes[#bytes + 1] = string.char(v % 256, math.floor(v / 256))
  end
  local b = sf.SoundBuffer()
  assert(b:LoadFromSamples(table.concat(bytes), count, 1, rate))
  return b
end
local function wait_end(s)
  while s:GetStatus() ~= sf.Sound.Stopped do sf.Sleep(0.01) end
  sf.Sleep(0.05)
end'

# hear NAME SCRIPT: runs the script with the wave writer; the sound without
# its leading and trailing silence is left in $work/heard.wav.
hear() {
    rm -f "$wav" "$work/heard.wav"
    main_lua "$prelude
$2"
    ALSOFT_CONF="$work/wave.conf" run_host
    expect_run "$1" ""
    [ ! -s "$err" ] || fail "$1: standard error: $(cat "$err")"
    [ -s "$wav" ] || { fail "$1: the writer wrote nothing"; return; }
    sox "$wav" "$work/heard.wav" silence 1 0.001 0.3% reverse silence 1 0.001 0.3% reverse 2>/dev/null
}

# stat FIELD: a figure of sox's stat for heard.wav ("Length (seconds)",
# "RMS     amplitude", "Maximum amplitude", "Rough   frequency").
stat() { sox "$work/heard.wav" -n stat 2>&1 | awk -F: -v f="$1" '$1 ~ f { gsub(/ /, "", $2); print $2 }'; }

# amplitude FREQ: the amplitude of one frequency in heard.wav (Goertzel over
# the whole sound, full scale 1).
amplitude() {
    sox "$work/heard.wav" -t dat - 2>/dev/null | awk -v f="$1" '
        /^;/ { if ($0 ~ /Sample Rate/) rate = $4; next }
        { x[n++] = $2 }
        END {
            w = 2 * 3.141592653589793 * f / rate; re = 0; im = 0
            for (i = 0; i < n; i++) { re += x[i] * cos(w * i); im -= x[i] * sin(w * i) }
            printf "%.4f\n", n ? 2 * sqrt(re * re + im * im) / n : 0
        }'
}

# check NAME VALUE OP BOUND: a numeric comparison with awk.
check() {
    awk -v v="$2" -v b="$4" "BEGIN { exit !(v + 0 $3 b + 0) }" || fail "$1: $2 is not $3 $4"
}

hear "tone" 'local s = sf.Sound(tone(440, 0.2)) s:Play() wait_end(s)'
full_rms=$(stat "RMS.*amplitude")
check "tone length" "$(stat Length)" ">" 0.17
check "tone length" "$(stat Length)" "<" 0.25
check "tone frequency" "$(stat "Rough.*frequency")" ">" 430
check "tone frequency" "$(stat "Rough.*frequency")" "<" 450
check "tone at 440 Hz" "$(amplitude 440)" ">" 0.1
check "nothing at 660 Hz" "$(amplitude 660)" "<" 0.01

hear "half volume" 'local s = sf.Sound(tone(440, 0.2), false, 1, 50) s:Play() wait_end(s)'
db=$(awk -v a="$(stat "RMS.*amplitude")" -v b="$full_rms" 'BEGIN { printf "%.2f", 20 * log(a / b) / log(10) }')
check "half volume is -6 dB" "$db" ">" -6.6
check "half volume is -6 dB" "$db" "<" -5.4

hear "pitch 2" 'local s = sf.Sound(tone(440, 0.2)) s:SetPitch(2) s:Play() wait_end(s)'
check "pitch 2 doubles the frequency" "$(amplitude 880)" ">" 0.1
check "pitch 2 doubles the frequency" "$(amplitude 440)" "<" 0.01
check "pitch 2 halves the length" "$(stat Length)" "<" 0.13
check "pitch 2 halves the length" "$(stat Length)" ">" 0.07

hear "two sounds" '
local a, b = sf.Sound(tone(440, 0.2)), sf.Sound(tone(660, 0.2, 22050))
a:Play() b:Play() wait_end(a) wait_end(b)'
check "two sounds: 440 Hz" "$(amplitude 440)" ">" 0.08
check "two sounds: 660 Hz" "$(amplitude 660)" ">" 0.08

hear "dropped buffer" '
local s = sf.Sound(tone(550, 0.2))
collectgarbage() collectgarbage()
s:Play() collectgarbage() wait_end(s)'
check "a collected buffer still plays" "$(amplitude 550)" ">" 0.1

hear "never played" '
local never = sf.Sound(tone(440, 0.2))
local muted = sf.Sound(tone(440, 0.2), false, 1, 0)
muted:Play() wait_end(muted)'
check "a sound never played is silence" "$(sox "$wav" -n stat 2>&1 | awk -F: '/Maximum amplitude/ { print $2 }')" "==" 0

sox -n -r 44100 -c 1 "$app/bin/music.ogg" synth 0.3 sine 523 vol 0.3 2>/dev/null
hear "music" '
local m = sf.Music()
assert(m:OpenFromFile("music.ogg"))
m:Play()
while m:GetStatus() ~= sf.Music.Stopped do sf.Sleep(0.01) end
sf.Sleep(0.05)'
check "music from an OGG" "$(amplitude 523)" ">" 0.1
check "music length" "$(stat Length)" ">" 0.25

hear "stop" 'local s = sf.Sound(tone(440, 2)) s:Play() sf.Sleep(0.1) s:Stop() sf.Sleep(0.3)'
check "Stop cuts the sound" "$(stat Length)" "<" 0.4
check "Stop cuts the sound" "$(stat Length)" ">" 0.05

hear "pause" 'local s = sf.Sound(tone(440, 2)) s:Play() sf.Sleep(0.1) s:Pause() sf.Sleep(0.3)'
check "Pause cuts the sound" "$(stat Length)" "<" 0.4
check "Pause cuts the sound" "$(stat Length)" ">" 0.05

finish
