# The host's start-up: what it prints for each outcome of ../lua/main.lua.
source "$(dirname "$0")/host.sh"

run_host
[ "$rc" -eq 0 ] || fail "missing script: exit code $rc"
if [ "$(wc -l < "$out")" -ne 1 ] || [ "$(tail -c 1 "$out" | od -An -c | tr -d ' ')" != '\n' ] \
    || ! grep -q '^cannot open \.\./lua/main\.lua' "$out"; then
    fail "missing script: expected one line naming ../lua/main.lua, got: $(cat "$out")"
fi

main_lua 'return'
run_host
expect_run "script that only returns" ''
if [ -s "$err" ]; then fail "script that only returns: wrote to stderr: $(cat "$err")"; fi

main_lua 'error("boom")'
run_host
expect_run "error" $'../lua/main.lua:1: boom\n'

main_lua $'local x = 1\nx = = 2'
run_host
expect_run "syntax error" $'../lua/main.lua:2: unexpected symbol near \'=\'\n'

# Every standard library and luabind's globals are there, and luabind works.
main_lua '
assert(_G._G == _G and type(print) == "function" and type(pcall) == "function", "base")
assert(type(coroutine.wrap) == "function", "coroutine")
assert(type(require) == "function" and package.loaded.string == string, "package")
assert(type(table.concat) == "function", "table")
assert(type(io.write) == "function", "io")
assert(type(os.time) == "function", "os")
assert(string.format("%d", 7) == "7", "string")
assert(math.floor(2.5) == 2, "math")
assert(type(debug.traceback) == "function", "debug")
for _, name in ipairs { "class", "property", "super" } do
  assert(type(_G[name]) == "function", name)
end
class "Animal"
function Animal:__init(name) self.name = name end
assert(Animal("cat").name == "cat", "a luabind class defined by the script")
assert(type(sf) == "table", "the sf module")
io.write("ok\n")'
run_host
expect_run "libraries" $'ok\n'

finish
