# The example program on the display: it stops by itself after KIV_FRAMES
# frames, takes real mouse and key input, and closes on Escape.
source "$(dirname "$0")/host.sh"
rmdir "$app/lua"
cp -r "$KIV_SOURCE_DIR/examples/demo/lua" "$app/lua"

KIV_FRAMES=20 run_host
expect_run "20 frames" "kiv demo: closed after 20 frames
"

# A click drops a ball (255, 110, 90) where it lands, then Space, then
# Escape long before the frame count runs out.
ball_pixels() {
    import -window "$wid" "$work/shot.png" 2>/dev/null || { echo 0; return; }
    convert "$work/shot.png" -fill black +opaque "rgb(255,110,90)" -fill white \
        -opaque "rgb(255,110,90)" -format "%[fx:round(mean*w*h)]" info:
}
(cd "$app/bin" && KIV_FRAMES=3000 exec "$kiv" > "$out" 2> "$err") &
pid=$!
# Wait for the window while the program runs.
wid=
while [ -z "$wid" ] && kill -0 "$pid" 2>/dev/null; do
    wid=$(xdotool search --onlyvisible --name '^kiv demo$' 2>/dev/null | head -n 1) || true
    [ -n "$wid" ] || sleep 0.1
done
if [ -n "$wid" ]; then
    timeout 10 xdotool windowfocus --sync "$wid"
    before=$(ball_pixels)
    [ "$before" -eq 0 ] || fail "a ball before any click: $before pixels"
    timeout 10 xdotool mousemove --window "$wid" --sync 300 200 click 1
    after=0
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        sleep 0.3
        after=$(ball_pixels)
        [ "$after" -gt 100 ] && break
    done
    [ "$after" -gt 100 ] || fail "the click dropped no ball: $after ball pixels"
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
