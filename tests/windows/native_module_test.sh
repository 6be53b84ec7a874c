# A native module built for Windows against lua51.dll, loaded with require,
# runs on the host's own interpreter and state.
source "$(dirname "$0")/../e2e/host.sh"
bin=$(dirname "${KIV_EXE:?}")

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

__declspec(dllexport) int luaopen_probe(lua_State *L)
{
    luaL_register(L, "probe", functions);
    return 1;
}
C
# Linked to the DLL itself, as a module author with only the game folder would.
"${KIV_CC:?}" -shared -I"${KIV_LUA_INCLUDE:?}" -o "$work/modules/probe.dll" "$work/probe.c" "$bin/lua51.dll"

main_lua '
from_script = "hello"
local probe = require "probe"
assert(package.loaded.probe == probe)
probe.reply()
io.write(from_module, "\n")'
LUA_CPATH="$work/modules/?.dll" run_host
expect_run "own module" $'hello, seen by the module\n'
finish
