# The X server going away under a running script: the host prints one line,
# exits 0 and does not hang. Each case runs on a virtual display of its own,
# killed once the script says it is running.
source "$(dirname "$0")/host.sh"
command -v Xvfb >/dev/null || { echo "no Xvfb"; exit 0; }

lost="The connection to the display was lost; the program ends."

# Starts a virtual display of the test's own: sets display and xvfb. Waits,
# generously, until the server says which display it took or ends.
start_display() {
    : > "$work/displayfd"
    Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 320x240x24 3> "$work/displayfd" 2> /dev/null &
    xvfb=$!
    local tries=0
    until [ -s "$work/displayfd" ] || ! kill -0 "$xvfb" 2>/dev/null || [ $tries -ge 600 ]; do
        sleep 0.1; tries=$((tries + 1))
    done
    [ -s "$work/displayfd" ] || { kill -KILL "$xvfb" 2>/dev/null; return 1; }
    display=":$(head -n1 "$work/displayfd")"
}

# run_case NAME LOOP_BODY: the script opens a window, says "running" and
# repeats LOOP_BODY (with window, image and event at hand) for ever.
run_case() {
    main_lua "local window = sf.RenderWindow(sf.VideoMode(160, 120), 'lost')
local event, image = sf.Event(), sf.Image(8, 8, sf.Color(255, 0, 0))
local sprite = sf.Sprite(image)
print('running')
io.stdout:flush()
while true do
  $2
end"
    local xvfb display tries
    if ! start_display; then
        fail "$1: Xvfb did not start"; return
    fi
    # Emptied first: the wait below must not read the last case's "running"
    # before this host has opened the file (the display was then killed
    # before the host could open its window).
    : > "$out"
    (cd "$app/bin" && DISPLAY=$display exec "$kiv" > "$out" 2> "$err") &
    local host=$!
    tries=0
    until grep -q running "$out" 2>/dev/null || ! kill -0 "$host" 2>/dev/null || [ $tries -ge 1200 ]; do
        sleep 0.1; tries=$((tries + 1))
    done
    kill -KILL "$xvfb"
    wait "$xvfb" 2>/dev/null || true
    # A hang shows as a host still running long after its display died.
    tries=0
    while kill -0 "$host" 2>/dev/null && [ $tries -lt 600 ]; do sleep 0.1; tries=$((tries + 1)); done
    if kill -0 "$host" 2>/dev/null; then
        kill -KILL "$host"
        fail "$1: the host still runs a minute after its display died"
    fi
    rc=0
    wait "$host" || rc=$?
    expect_run "$1" "running
$lost
"
}

run_case "drawing and displaying" 'window:Clear(sf.Color(0, 0, 80)); window:Draw(sprite); window:Display()'
run_case "reading events" 'while window:GetEvent(event) do end'
run_case "capturing" 'window:Draw(sprite); local shot = window:Capture(); window:Display()'
finish
