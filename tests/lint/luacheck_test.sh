# luacheck with the project's configuration: the example programs are clean,
# and misspelt sf names and accidental globals are reported.
set -euo pipefail
src=${1:?usage: bash luacheck_test.sh SOURCE_DIR}
rc_file="$src/editor/luacheckrc"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

examples=$(find "$src/examples" -name '*.lua' | sort)
[ -n "$examples" ] || fail "no example programs found"
# The README's Lua programs too.
mkdir "$work/readme"
awk -v dir="$work/readme" '/^```lua/ { n++; on = 1; next } /^```/ { on = 0 } on { print > (dir "/readme_" n ".lua") }' "$src/README.md"
examples="$examples $(find "$work/readme" -name '*.lua' | sort)"
# shellcheck disable=SC2086
if ! luacheck --config "$rc_file" --formatter plain --codes $examples > "$work/examples.txt" 2>&1; then
    fail "example programs have warnings:"$'\n'"$(cat "$work/examples.txt")"
fi

cat > "$work/typos.lua" <<'LUA'
local window = sf.RenderWindow(sf.VideoMode(200, 100), "typos")
local sprite = sf.Sprit()
local event = sf.Event()
while window:GetEvent(event) do
  if event.Key.Code == sf.Key.Escpae then window:Close() end
end
score = sprite
local ok = sf.Key.Escape + sf.Shape.Circle + sf.Event.KeyEvent + sf.Unicode.Text
return ok
LUA
status=0
luacheck --config "$rc_file" --formatter plain --codes "$work/typos.lua" > "$work/typos.txt" 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "typos: luacheck exited 0"
want=(
    "typos.lua:2:16: (W143) accessing undefined field 'Sprit' of global 'sf'"
    "typos.lua:5:24: (W143) accessing undefined field 'Key.Escpae' of global 'sf'"
    "typos.lua:7:1: (W111) setting non-standard global variable 'score'"
)
for w in "${want[@]}"; do
    grep -qF -- "$w" "$work/typos.txt" || fail "typos: missing '$w' in:"$'\n'"$(cat "$work/typos.txt")"
done
count=$(grep -c '(W' "$work/typos.txt" || true)
[ "$count" -eq 3 ] || fail "typos: expected 3 warnings (correct names pass), got:"$'\n'"$(cat "$work/typos.txt")"

if [ "$failures" -gt 0 ]; then exit 1; fi
echo "all passed"
