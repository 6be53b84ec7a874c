# Native modules loaded with require run on the host's own interpreter and state.
source "$(dirname "$0")/host.sh"

# A module built here against the exported names only (no Lua library linked
# in), with the headers of the interpreter the host runs on.
mkdir -p "$work/modules"
cat > "$work/probe.c" <<'C'
#include <lua.h>
#include <lauxlib.h>

/* Reads the global the script set and answers through another one. */
static int reply(lua_State *L)
{
    lua_getglobal(L, "from_script");
    lua_pushfstring(L, "%s, seen by the module", luaL_checkstring(L, -1));
    lua_setglobal(L, "from_module");
    return 0;
}

static const luaL_Reg functions[] = {{"reply", reply}, {NULL, NULL}};

int luaopen_probe(lua_State *L)
{
    luaL_register(L, "probe", functions);
    return 1;
}
C
"${KIV_CC:-cc}" -shared -fPIC $(pkg-config --cflags "${KIV_LUA:-lua5.1}") -o "$work/modules/probe.so" "$work/probe.c"

main_lua '
from_script = "hello"
local probe = require "probe"
assert(package.loaded.probe == probe)
probe.reply()
io.write(from_module, "\n")'
LUA_CPATH="$work/modules/?.so" run_host
expect_run "own module" $'hello, seen by the module\n'

# Debian's lua-cjson, found on the default search path.
main_lua '
local cjson = require "cjson"
local t = { name = "kiv", list = { 1, 2.5, "three", true }, nested = { x = -1, s = "a\"b" } }
local back = cjson.decode(cjson.encode(t))
assert(back.name == "kiv" and #back.list == 4 and back.list[1] == 1 and back.list[2] == 2.5
  and back.list[3] == "three" and back.list[4] == true, "list")
assert(back.nested.x == -1 and back.nested.s == "a\"b", "nested")
io.write(cjson.encode({ 1, 2, 3 }), "\n")'
run_host
expect_run "lua-cjson" $'[1,2,3]\n'

finish
