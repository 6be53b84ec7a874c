# require "kiv.errorscreen": an uncaught error is shown in the program's
# window until Escape or closing it; then the failure text goes to standard
# output as without the screen, and the exit code is 0.
source "$(dirname "$0")/host.sh"
clipboard_text=${KIV_CLIPBOARD_TEXT:?the clipboard_text tool}

# Pixels of the window in colour "r,g,b" in the capture $work/shot.png.
pixels_of() {
    convert "$work/shot.png" -fill black +opaque "rgb($1)" -fill white -opaque "rgb($1)" \
        -format "%[fx:round(mean*w*h)]" info:
}

# The game paints its window blue, shows it, then fails in a module.
cat > "$app/lua/level.lua" <<'LUA'
local level = {}
function level.load(window)
  local wall = sf.Sprite()
  wall:SetPosition("left", 2)
end
return level
LUA
main_lua 'require "kiv.errorscreen"
local window = sf.RenderWindow(sf.VideoMode(480, 320), "screen test")
window:Clear(sf.Color(0, 0, 255))
window:Display()
require("level").load(window)'
expected_text=$'No matching overload found, candidates:\nvoid SetPosition(Drawable&,Vector2f const&)\nvoid SetPosition(Drawable&,custom [float],custom [float])\n'

(cd "$app/bin" && exec "$kiv" > "$out" 2> "$err") &
pid=$!
wid=
for _ in $(seq 300); do
    wid=$(xdotool search --onlyvisible --name '^screen test$' 2>/dev/null | head -n 1) || true
    [ -n "$wid" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$wid" ]; then
    fail "no window; stdout: $(cat "$out"); stderr: $(cat "$err")"
else
    # The screen: mostly its dark red background, no blue left, and lines of
    # white and yellow text. Waits for the host to draw it, 30 s at most.
    background=0 text=0 title=0 blue=1
    for _ in $(seq 60); do
        if import -window "$wid" "$work/shot.png" 2>/dev/null; then
            background=$(pixels_of 40,0,0) text=$(pixels_of 255,255,255)
            title=$(pixels_of 255,200,80) blue=$(pixels_of 0,0,255)
            [ "$background" -gt 80000 ] && [ "$text" -gt 250 ] && [ "$title" -gt 50 ] && [ "$blue" -eq 0 ] && break
        fi
        sleep 0.5
    done
    [ "$background" -gt 80000 ] || fail "screen background: $background pixels of 480x320"
    [ "$text" -gt 250 ] || fail "no message text on the screen: $text white pixels"
    [ "$title" -gt 50 ] || fail "no title on the screen: $title pixels"
    [ "$blue" -eq 0 ] || fail "the game's picture is still shown: $blue blue pixels"
    kill -0 "$pid" 2>/dev/null || fail "the host ended while the screen was shown"
    # Nothing on standard output until the screen is closed.
    [ -s "$out" ] && fail "standard output before the screen closed: $(cat "$out")"

    # Ctrl+C puts the message and the traceback on the clipboard.
    timeout 10 xdotool windowfocus --sync "$wid" || true
    xdotool key --window "$wid" ctrl+c || fail "Ctrl+C not sent: no window $wid"
    copied=
    for _ in $(seq 20); do
        copied=$("$clipboard_text" 2>/dev/null) && [ -n "$copied" ] && break
        sleep 0.5
    done
    case "$copied" in
        "$expected_text"*"uncaught error at ../lua/level.lua:4"*"../lua/main.lua:5: in main chunk"*) ;;
        *) fail "clipboard after Ctrl+C: $copied" ;;
    esac

    # The press ends the program; the release that follows it may find the
    # window gone (an X error from xdotool), which is not a failure.
    xdotool key --window "$wid" Escape 2>/dev/null || true
fi
rc=0
for _ in $(seq 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
    fail "Escape did not end the program"
    kill "$pid"
fi
wait "$pid" || rc=$?
expect_run "after the screen" "$expected_text"
grep -qF "uncaught error at ../lua/level.lua:4" "$err" || fail "stderr lacks the position: $(cat "$err")"

# Closing the window ends it too.
main_lua 'require "kiv.errorscreen"
local window = sf.RenderWindow(sf.VideoMode(200, 100), "screen close test")
error("closed by the window manager")'
(cd "$app/bin" && exec "$kiv" > "$out" 2> "$err") &
pid=$!
# The window is looked up and sent the request until the host ends (60 s at
# most): on a loaded machine a window found once was seen gone when the
# request reached the server, so a request that fails is sent again.
wid= sent=0
for _ in $(seq 600); do
    kill -0 "$pid" 2>/dev/null || break
    wid=$(xdotool search --onlyvisible --name '^screen close test$' 2>/dev/null | head -n 1) || true
    if [ -n "$wid" ] && [ "$sent" -eq 0 ]; then
        "${KIV_WM_CLOSE:-$KIV_BUILD_DIR/bin/wm_close}" "$wid" 2>/dev/null && sent=1
    fi
    sleep 0.1
done
if [ "$sent" -eq 0 ]; then
    fail "close: no request reached the window (last seen: ${wid:-none}); stdout: $(cat "$out"); stderr: $(cat "$err")"
fi
kill -0 "$pid" 2>/dev/null && { fail "closing the window did not end the program"; kill "$pid"; }
rc=0
wait "$pid" || rc=$?
expect_run "closed screen" $'../lua/main.lua:3: closed by the window manager\n'

# With the module but no open window, and without the module, the host ends
# at once as before.
main_lua 'require "kiv.errorscreen"
local window = sf.RenderWindow(sf.VideoMode(200, 100), "closed first")
window:Close()
error("no window")'
run_host
expect_run "no open window" $'../lua/main.lua:4: no window\n'
main_lua 'local window = sf.RenderWindow(sf.VideoMode(200, 100), "no screen")
error("no screen")'
run_host
expect_run "without the module" $'../lua/main.lua:2: no screen\n'
# An error the script catches shows nothing.
main_lua 'require "kiv.errorscreen"
local window = sf.RenderWindow(sf.VideoMode(200, 100), "caught")
print(pcall(error, "caught", 0))'
run_host
expect_run "caught error" $'false\tcaught\n'

finish
