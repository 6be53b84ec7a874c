# The executable exports exactly the API of the interpreter it runs on, for
# native modules: Lua 5.1's 123 names, or LuaJIT 2.1's 147 (Lua 5.1's without
# lua_setlevel, which LuaJIT declares but does not define; its additions from
# Lua 5.2, its bit, ffi, jit and string.buffer libraries and the luaJIT_
# functions).
source "$(dirname "$0")/host.sh"

case "${KIV_LUA:-lua5.1}" in
    lua5.1) expected="$KIV_FIXTURES/lua_api_names.txt" count=123 ;;
    luajit) expected="$KIV_FIXTURES/luajit_api_names.txt" count=147 ;;
    *) fail "unknown interpreter KIV_LUA=$KIV_LUA"; finish ;;
esac
[ "$(sort -u "$expected" | wc -l)" -eq "$count" ] || fail "$expected does not hold $count distinct names"

nm -D --defined-only "$kiv" | awk '{ print $NF }' | grep -E '^(lua_|luaL_|luaopen_|luaJIT_)' | sort > "$work/exported"
if ! diff <(sort "$expected") "$work/exported" > "$work/diff"; then
    fail "exported Lua names differ from $expected (< missing, > extra):
$(cat "$work/diff")"
fi

finish
