# What an author sees when a script fails: standard output keeps the error
# text alone, standard error adds where it happened and how it was reached.
source "$(dirname "$0")/host.sh"

# expect_err NAME PATTERN...: each fixed string appears in the last stderr.
expect_err() {
    local name=$1; shift
    for want in "$@"; do
        grep -qF -- "$want" "$err" || fail "$name: stderr lacks '$want'; stderr: $(cat "$err")"
    done
}

# An error three calls deep in a module that main.lua requires.
cat > "$app/lua/enemy.lua" <<'LUA'
local enemy = {}
local function damage(e)
  return e.hp - e.armor
end
local function hit(e)
  local left = damage(e)
  return left
end
function enemy.update(e)
  local left = hit(e)
  return left
end
return enemy
LUA
main_lua 'local enemy = require "enemy"
local e = { hp = 3 }
enemy.update(e)'
run_host
expect_run "error in a module" $'../lua/enemy.lua:3: attempt to perform arithmetic on field \'armor\' (a nil value)\n'
expect_err "error in a module" \
    "uncaught error at ../lua/enemy.lua:3" \
    $'\t../lua/enemy.lua:3: in function \'damage\'' \
    $'\t../lua/enemy.lua:6: in function \'hit\'' \
    $'\t../lua/enemy.lua:10: in function \'update\'' \
    $'\t../lua/main.lua:3: in main chunk'

# A binding error carries no position: standard error names the calling line.
binding_script='local function place(s)
  s:SetPosition("left", 2)
end
local function setup()
  place(sf.Sprite())
end
'
main_lua "$binding_script"'local ok, message = pcall(setup)
assert(not ok)
io.write(message)'
run_host
binding_message=$(cat "$out")
case "$binding_message" in
    "No matching overload found, candidates:"*) ;;
    *) fail "binding error under pcall: unexpected text: $binding_message" ;;
esac
[ -s "$err" ] && fail "binding error under pcall: wrote to stderr: $(cat "$err")"
main_lua "$binding_script"'setup()'
run_host
expect_run "binding error" "$binding_message"$'\n'
expect_err "binding error" \
    "uncaught error at ../lua/main.lua:2" \
    $'\t[C]: in function \'SetPosition\'' \
    $'\t../lua/main.lua:2: in function \'place\'' \
    $'\t../lua/main.lua:5: in function \'setup\'' \
    $'\t../lua/main.lua:7: in main chunk'

# Errors a script catches keep their text and print nothing; the script goes on.
main_lua 'local ok, message = pcall(function() error("caught") end)
io.write(tostring(ok), " ", message, "\n")
ok, message = pcall(function() return {} + 1 end)
io.write(message, "\n")
ok, message = xpcall(function() local t = nil; return t.x end, function(m) return "handled: " .. m end)
io.write(message, "\n")'
run_host
expect_run "caught errors" $'false ../lua/main.lua:1: caught\n../lua/main.lua:3: attempt to perform arithmetic on a table value\nhandled: ../lua/main.lua:5: attempt to index local \'t\' (a nil value)\n'
[ -s "$err" ] && fail "caught errors: wrote to stderr: $(cat "$err")"

# Error values that are not strings, and an error with level 0 (no position).
main_lua 'local function f() error({}) end
f()'
run_host
[ "$rc" -eq 0 ] || fail "table error: exit code $rc"
expect_err "table error" "uncaught error at ../lua/main.lua:1" $'\t../lua/main.lua:2: in main chunk'
main_lua 'error("no position", 0)'
run_host
expect_run "level 0 error" $'no position\n'
expect_err "level 0 error" "uncaught error at ../lua/main.lua:1"

# Deep recursion: the same text as without a handler, and a shortened traceback.
main_lua 'local function down(n) return 1 + down(n + 1) end
down(1)'
run_host
expect_run "stack overflow" $'../lua/main.lua:1: stack overflow\n'
expect_err "stack overflow" "uncaught error at ../lua/main.lua:1" $'\t...\n' $'\t../lua/main.lua:2: in main chunk'
[ "$(wc -l < "$err")" -lt 40 ] || fail "stack overflow: traceback not shortened: $(wc -l < "$err") lines"

# A syntax error in a required module is reported through require.
printf 'local x = = 1\n' > "$app/lua/broken.lua"
main_lua 'require "broken"'
run_host
expect_run "syntax error in a module" $'error loading module \'broken\' from file \'../lua/broken.lua\':\n\t../lua/broken.lua:1: unexpected symbol near \'=\'\n'
expect_err "syntax error in a module" "uncaught error at ../lua/main.lua:1" $'\t[C]: in function \'require\''

# The entry script is missing: one extra line on standard error names the
# folder the host was started from.
rm "$app/lua/main.lua"
run_host
[ "$rc" -eq 0 ] || fail "missing entry script: exit code $rc"
if [ "$(wc -l < "$out")" -ne 1 ] || ! grep -q '^cannot open \.\./lua/main\.lua' "$out"; then
    fail "missing entry script: expected one line naming ../lua/main.lua, got: $(cat "$out")"
fi
expect_err "missing entry script" "relative to the folder it is started from ($app/bin)" "GAME/lua/main.lua"
[ "$(wc -l < "$err")" -eq 1 ] || fail "missing entry script: expected one line on stderr, got: $(cat "$err")"

finish
