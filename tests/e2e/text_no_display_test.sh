#!/usr/bin/env bash
# Without a display, measuring text raises a script error instead of ending
# the process; everything that needs no glyphs still works.
set -euo pipefail
kiv=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/lua"
cd "$work/bin"
fail() { echo "FAIL: $*"; exit 1; }

# The error ends the script: one line, exit code 0.
cat > "$work/lua/main.lua" <<'LUA'
local s = sf.String(sf.Unicode.Text("hello"), sf.Font.GetDefaultFont(), 20)
s:GetRect()
print("not reached")
LUA
out=$(env -u DISPLAY "$kiv") || fail "exit code $?"
echo "$out"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "expected one line"
case $out in
  *"cannot open a window: no display"*) ;;
  *) fail "unexpected output" ;;
esac

# Caught errors leave the host working.
cat > "$work/lua/main.lua" <<'LUA'
local s = sf.String(sf.Unicode.Text("h\195\169llo"))
print(s:GetSize(), s:GetText():str(), s:GetStyle())
print(pcall(s.GetCharacterPos, s, 1))
print(pcall(s.GetRect, s))
s:SetSize(12)
print("still running", s:GetSize())
LUA
out=$(env -u DISPLAY "$kiv") || fail "exit code $?"
echo "$out"
expected=$(printf '30\th\303\251llo\t0\nfalse\tstd::runtime_error: %s\nfalse\tstd::runtime_error: %s\nstill running\t12' \
  "'cannot open a window: no display'" "'cannot open a window: no display'")
[ "$out" = "$expected" ] || fail "unexpected output"
echo PASS
