#!/usr/bin/env bash
# The example program runs on the display: it stops by itself after KIV_FRAMES
# frames, and it reacts to the mouse and closes on Escape.
set -euo pipefail
kiv=$1
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/bin"
cp -r "$KIV_SOURCE_DIR/examples/demo/lua" "$work/lua"
cd "$work/bin"
fail() { echo "FAIL: $*"; exit 1; }

out=$(KIV_FRAMES=20 "$kiv") || fail "exit code $?"
echo "$out"
[ "$out" = "kiv demo: closed after 20 frames" ] || fail "unexpected output"

# Real input: a click, Space, then Escape long before the frame count.
KIV_FRAMES=3000 "$kiv" > "$work/out.txt" 2>&1 &
pid=$!
wid=$(xdotool search --sync --name '^kiv demo$' | head -n 1)
[ -n "$wid" ] || fail "no window"
xdotool windowfocus --sync "$wid"
xdotool mousemove --window "$wid" --sync 300 200 click 1
xdotool key space
sleep 0.5
xdotool key Escape
wait "$pid" || fail "exit code $?"
pid=
cat "$work/out.txt"
grep -Eq '^kiv demo: closed after [0-9]+ frames$' "$work/out.txt" || fail "unexpected output"
frames=$(sed -n 's/^kiv demo: closed after \([0-9]*\) frames$/\1/p' "$work/out.txt")
[ "$frames" -lt 3000 ] || fail "Escape did not close the window"
[ "$(wc -l < "$work/out.txt")" -eq 1 ] || fail "unexpected output"
echo PASS
