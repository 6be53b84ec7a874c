# Without a display (none set, or one that cannot be opened) a script that
# opens a window gets a script error: the host prints one line and exits 0.
set -euo pipefail
kiv=$(realpath "${1:?usage: bash no_display_test.sh /path/to/kiv}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/lua"
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# run NAME DISPLAY_VALUE SCRIPT EXPECTED_OUTPUT ("-" for DISPLAY unset)
run() {
    printf '%s\n' "$3" > "$work/lua/main.lua"
    local rc=0
    if [ "$2" = "-" ]; then
        (cd "$work/bin" && env -u DISPLAY "$kiv" > "$work/out" 2> "$work/err") || rc=$?
    else
        (cd "$work/bin" && DISPLAY="$2" "$kiv" > "$work/out" 2> "$work/err") || rc=$?
    fi
    [ "$rc" -eq 0 ] || fail "$1: exit code $rc; stderr: $(cat "$work/err")"
    if ! cmp -s "$work/out" <(printf '%s\n' "$4"); then
        fail "$1: expected '$4', got '$(cat "$work/out")'; stderr: $(cat "$work/err")"
    fi
}

message="std::runtime_error: 'cannot open a window: no display'"
open='sf.RenderWindow(sf.VideoMode(320, 240), "no display")
print("not reached")'

run "DISPLAY unset" - "$open" "$message"
run "display that cannot be opened" ":4242" "$open" "$message"
run "form 3" - 'sf.RenderWindow(sf.VideoMode(32, 32), "t", sf.Style.Close)' "$message"
run "form 4" - 'sf.RenderWindow(sf.VideoMode(32, 32), "t", 0, sf.WindowSettings())' "$message"
run "video mode check" - 'print(sf.VideoMode(640, 480):IsValid())' "$message"

# What needs no window works without a display, and the error can be caught.
run "no window needed" - '
local w = sf.RenderWindow()
local e = sf.Event()
local ok, err = pcall(sf.RenderWindow, sf.VideoMode(8, 8), "x")
print(w:IsOpened(), w:GetEvent(e), w:GetWidth(), e.Type, sf.Key.Escape, ok, err)' \
    "false	false	0	0	256	false	$message"

if [ "$failures" -gt 0 ]; then
    echo "$failures failure(s)" >&2
    exit 1
fi
echo "all passed"
