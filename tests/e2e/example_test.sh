# The example program on the display: it stops by itself after KIV_FRAMES
# frames, takes real mouse and key input, and closes on Escape.
source "$(dirname "$0")/host.sh"
rmdir "$app/lua"
cp -r "$KIV_SOURCE_DIR/examples/demo/lua" "$app/lua"

KIV_FRAMES=20 run_host
expect_run "20 frames" "kiv demo: closed after 20 frames
"

# A click, Space, then Escape long before the frame count runs out.
(cd "$app/bin" && KIV_FRAMES=3000 exec "$kiv" > "$out" 2> "$err") &
pid=$!
# Wait for the window while the program runs.
wid=
while [ -z "$wid" ] && kill -0 "$pid" 2>/dev/null; do
    wid=$(xdotool search --onlyvisible --name '^kiv demo$' 2>/dev/null | head -n 1) || true
    [ -n "$wid" ] || sleep 0.1
done
if [ -n "$wid" ]; then
    timeout 10 xdotool windowfocus --sync "$wid" || true
    timeout 10 xdotool mousemove --window "$wid" --sync 300 200 click 1 || true
    xdotool key space
    sleep 0.5
    xdotool key Escape
else
    fail "no example window: $(cat "$out")"
fi
rc=0
wait "$pid" || rc=$?
[ "$rc" -eq 0 ] || fail "Escape: exit code $rc; stderr: $(cat "$err")"
frames=$(sed -n 's/^kiv demo: closed after \([0-9]*\) frames$/\1/p' "$out")
if [ "$(wc -l < "$out")" -ne 1 ] || [ -z "$frames" ] || [ "$frames" -ge 3000 ]; then
    fail "Escape: expected the window closed early, got: $(cat "$out")"
fi
finish
