# A native module built for Windows against lua51.dll, loaded with require,
# runs on the host's own interpreter and state.
source "$(dirname "$0")/../e2e/host.sh"
bin=$(dirname "${KIV_EXE:?}")

mkdir -p "$work/modules"
# Linked to the DLL itself, as a module author with only the game folder would.
"${KIV_CC:?}" -shared -I"${KIV_LUA_INCLUDE:?}" -o "$work/modules/probe.dll" "$KIV_FIXTURES/modules/probe.c" "$bin/lua51.dll"

main_lua "$(cat "$KIV_FIXTURES/modules/probe_main.lua")"
LUA_CPATH="$work/modules/?.dll" run_host
expect_run "own module" $'hello, seen by the module\n'
finish
