# Native modules loaded with require run on the host's own interpreter and state.
source "$(dirname "$0")/host.sh"

# A module built here against the exported names only (no Lua library linked
# in), with the headers of the interpreter the host runs on.
mkdir -p "$work/modules"
"${KIV_CC:-cc}" -shared -fPIC $(pkg-config --cflags "${KIV_LUA:-lua5.1}") -o "$work/modules/probe.so" "$KIV_FIXTURES/modules/probe.c"

main_lua "$(cat "$KIV_FIXTURES/modules/probe_main.lua")"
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
