# The example game examples/pong, written as 1.x programs were, played with
# real key presses: holding Up takes the left paddle to the top of the field,
# then Escape ends the game. Its font and sound come from files.
source "$(dirname "$0")/host.sh"
rmdir "$app/lua"
cp -r "$KIV_SOURCE_DIR/examples/pong/lua" "$app/lua"
mkdir -p "$app/data"
# The font from the fonts package the project depends on; the sound written
# by the host itself.
cp /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf "$app/data/font.ttf"
mkdir -p "$work/make/bin" "$work/make/lua"
cat > "$work/make/lua/main.lua" <<'LUA'
local samples = {}
for i = 0, 2204 do
  local v = math.floor(8000 * math.sin(2 * math.pi * 440 * i / 22050))
  if v < 0 then v = v + 65536 end
  samples[#samples + 1] = string.char(v % 256, math.floor(v / 256))
end
local b = sf.SoundBuffer()
assert(b:LoadFromSamples(table.concat(samples), 2205, 1, 22050))
assert(b:SaveToFile(os.getenv("KIV_WAV")))
print("written")
LUA
(cd "$work/make/bin" && KIV_WAV="$app/data/ball.wav" "$kiv" > "$out" 2> "$err") || true
[ "$(cat "$out")" = "written" ] || fail "the sound file: $(cat "$out") $(cat "$err")"

# Left alone for a few frames, the paddle stays in the middle (480 - 96) / 2.
KIV_FRAMES=30 run_host
expect_run "30 frames" "kiv pong: left paddle at 192, score 0:0
"
grep -q "Failed" "$err" && fail "a file was not loaded: $(cat "$err")"

(cd "$app/bin" && KIV_FRAMES=100000 exec "$kiv" > "$out" 2> "$err") &
pid=$!
wid=
while [ -z "$wid" ] && kill -0 "$pid" 2>/dev/null; do
    wid=$(xdotool search --onlyvisible --name '^kiv pong$' 2>/dev/null | head -n 1) || true
    [ -n "$wid" ] || sleep 0.1
done
if [ -n "$wid" ]; then
    timeout 10 xdotool windowfocus --sync "$wid"
    # Held until the paddle is seen at the top (about half a second on an
    # idle machine; a minute at most), by a pixel near its top left corner.
    xdotool keydown --window "$wid" Up
    for _ in $(seq 120); do
        if import -window "$wid" "$work/shot.png" 2>/dev/null &&
           [ "$(convert "$work/shot.png" -format '%[pixel:p{26,12}]' info: 2>/dev/null)" = "srgb(220,220,240)" ]; then
            break
        fi
        sleep 0.5
    done
    xdotool keyup --window "$wid" Up
    # The press ends the game; the release that follows may find the window
    # gone (an X error from xdotool), which is not a failure.
    xdotool key --window "$wid" Escape 2>/dev/null || true
else
    fail "no game window: $(cat "$out")"
fi
rc=0
wait "$pid" || rc=$?
[ "$rc" -eq 0 ] || fail "Escape: exit code $rc; stderr: $(cat "$err")"
grep -q "^kiv pong: left paddle at 8, score [0-5]:[0-5]$" "$out" ||
    fail "after holding Up, expected the paddle at the top (8): $(cat "$out"); stderr: $(cat "$err")"
finish
