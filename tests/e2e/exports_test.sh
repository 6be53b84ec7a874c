# The executable exports exactly the Lua 5.1 API, for native modules.
source "$(dirname "$0")/host.sh"

expected="$KIV_FIXTURES/lua_api_names.txt"
[ "$(sort -u "$expected" | wc -l)" -eq 123 ] || fail "$expected does not hold 123 distinct names"

nm -D --defined-only "$kiv" | awk '{ print $NF }' | grep -E '^(lua_|luaL_|luaopen_)' | sort > "$work/exported"
if ! diff <(sort "$expected") "$work/exported" > "$work/diff"; then
    fail "exported Lua names differ from $expected (< missing, > extra):
$(cat "$work/diff")"
fi

finish
