# Shared by the end-to-end tests: source it with the host executable as $1.
# Gives a program folder app/{bin,lua} in a temporary directory, run_host to
# start the host in app/bin, and checks that collect failures for finish.
set -euo pipefail
kiv=${1:?usage: bash TEST.sh /path/to/kiv}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
app="$work/app"
mkdir -p "$app/bin" "$app/lua"
out="$work/stdout"
err="$work/stderr"
failures=0
unset LUA_PATH LUA_CPATH

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# A folder as the host names it in its messages: as it is on Linux; the
# Windows tests name a converter in KIV_HOST_PATH (Z:\tmp\... under Wine).
host_path() {
    if [ -n "${KIV_HOST_PATH:-}" ]; then "$KIV_HOST_PATH" "$1"; else printf '%s\n' "$1"; fi
}

# Writes the entry script ../lua/main.lua.
main_lua() { printf '%s\n' "$1" > "$app/lua/main.lua"; }

# Starts the host in app/bin; standard output in $out, the exit code in $rc.
run_host() {
    rc=0
    (cd "$app/bin" && "$kiv" > "$out" 2> "$err") || rc=$?
}

# expect_run NAME EXPECTED: the last run wrote exactly EXPECTED and exited with 0.
expect_run() {
    [ "$rc" -eq 0 ] || fail "$1: exit code $rc; stderr: $(cat "$err")"
    if ! cmp -s "$out" <(printf '%s' "$2"); then
        fail "$1: expected output $(printf '%s' "$2" | od -c | head -3), got $(od -c "$out" | head -3); stderr: $(cat "$err")"
    fi
}

finish() {
    if [ "$failures" -gt 0 ]; then
        echo "$failures failure(s)" >&2
        exit 1
    fi
    echo "all passed"
}
