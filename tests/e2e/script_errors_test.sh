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

# The mistakes a newcomer makes most. Standard output keeps the error text
# alone, byte for byte; standard error adds, after the line that says where,
# the call as written with what it passed, the forms that exist, and the
# registered names nearest to a misspelt one.
# mistake NAME SCRIPT STDOUT STDERR-LINE...
mistake() {
    local name=$1 script=$2 stdout=$3; shift 3
    main_lua "$script"
    run_host
    expect_run "$name" "$stdout"$'\n'
    expect_err "$name" "$@"
    # What a script's pcall receives is the same text.
    main_lua "local ok, m = pcall(function() $script
end); io.write(m)"
    run_host
    cmp -s "$out" <(printf '%s' "$stdout") || fail "$name: pcall's text differs: $(cat "$out")"
    # (SFML's own note about vertical sync on a virtual display aside.)
    grep -qv '^Setting vertical sync not supported$' "$err" && fail "$name: a caught error wrote to stderr: $(cat "$err")"
    return 0
}
cat > "$app/lua/game.lua" <<'LUA'
return { start = function() local w = require("world").start(); return w end }
LUA
cat > "$app/lua/world.lua" <<'LUA'
return { start = function() local h = require("hero").spawn(); return h end }
LUA
cat > "$app/lua/hero.lua" <<'LUA'
local hero = {}
function hero.spawn()
  local body = sf.Sprite()
  body:SetScale(2)
  return body
end
return hero
LUA
mistake "dot for colon" 'local window = sf.RenderWindow(sf.VideoMode(64, 48), "t")
window.Clear(sf.Color(0, 0, 0))' \
    $'No matching overload found, candidates:\nvoid Clear(RenderTarget&,Color const&)' \
    "kiv: uncaught error at ../lua/main.lua:2" \
    "  the call: window.Clear(sf.Color)" \
    "  window.Clear is a method: called with '.', it gets no object; call it with ':' as window:Clear(...)" \
    $'  accepted forms:\n    window:Clear(sf.Color)\nstack traceback:'
mistake "misspelt method" 'local sprite = sf.Sprite()
sprite:SetPositon(1, 2)' \
    "../lua/main.lua:2: attempt to call method 'SetPositon' (a nil value)" \
    "  sprite is an sf.Sprite: did you mean 'SetPosition'?"
mistake "misspelt member of sf" 'local s = sf.Sprit()' \
    "../lua/main.lua:1: attempt to call field 'Sprit' (a nil value)" \
    "  did you mean 'Sprite'?"
mistake "misspelt member of an object" 'local e = sf.Event()
local pressed = e.Kye.Code' \
    "../lua/main.lua:2: attempt to index field 'Kye' (a nil value)" \
    "  e is an sf.Event: did you mean 'Key'?"
mistake "misspelt constant" 'local k = sf.Key.Spcae' \
    "no static 'Spcae' in class 'Key'" \
    "kiv: uncaught error at ../lua/main.lua:1" "  did you mean 'Space'?"
mistake "wrong count" 'local c = sf.Color(0, 0, 0, 160)' \
    $'No matching overload found, candidates:\nvoid __init(luabind::argument const&,unsigned char,unsigned char,unsigned char)\nvoid __init(luabind::argument const&)' \
    "  the call: sf.Color(0, 0, 0, 160)" \
    $'  accepted forms:\n    sf.Color(number, number, number)\n    sf.Color()\n'
mistake "wrong kind" 'local s = sf.String("hi")' \
    $'No matching overload found, candidates:\nvoid __init(luabind::argument const&,Text const&,Font const&,custom [float])\nvoid __init(luabind::argument const&,Text const&,Font const&)\nvoid __init(luabind::argument const&,Text const&)\nvoid __init(luabind::argument const&)' \
    '  the call: sf.String("hi")' \
    "    sf.String(sf.Unicode.Text, sf.Font, number)" "    sf.String(sf.Unicode.Text)"
mistake "wrong kind, static function" 'local ball = sf.Shape.Circle(100, 100, 10, sf.Color(255, 0, 0), 0, sf.Color(0, 0, 0))' \
    $'No matching overload found, candidates:\nShape Circle(Vector2f const&,custom [float],Color const&,custom [float],Color const&)' \
    "  the call: sf.Shape.Circle(100, 100, 10, sf.Color, 0, sf.Color)" \
    "    sf.Shape.Circle(sf.Vector2f, number, sf.Color, number, sf.Color)"
mistake "nil from an earlier typo" 'local e = sf.Event()
local x = e.Size.width
local sprite = sf.Sprite()
sprite:SetPosition(x, 0)' \
    $'No matching overload found, candidates:\nvoid SetPosition(Drawable&,Vector2f const&)\nvoid SetPosition(Drawable&,custom [float],custom [float])' \
    "kiv: uncaught error at ../lua/main.lua:4" \
    "  the call: sprite:SetPosition(nil, 0)" \
    $'  accepted forms:\n    sprite:SetPosition(sf.Vector2f)\n    sprite:SetPosition(number, number)\n'
mistake "three modules deep" 'local body = require("game").start()' \
    $'No matching overload found, candidates:\nvoid SetScale(Drawable&,Vector2f const&)\nvoid SetScale(Drawable&,custom [float],custom [float])' \
    "kiv: uncaught error at ../lua/hero.lua:4" \
    "  the call: body:SetScale(2)" \
    "    body:SetScale(number, number)" \
    $'\t../lua/world.lua:1: in function \'start\'' $'\t../lua/game.lua:1: in function \'start\'' \
    $'\t../lua/main.lua:1: in main chunk'

# An operator Lua called: the error and its line, but no call to show.
mistake "operator" 'local v = sf.Vector2f(1, 2) * {}' \
    $'No matching overload found, candidates:\nvoid __mul(lua_State*,Vector2f&,custom [float])' \
    "kiv: uncaught error at ../lua/main.lua:1"
main_lua 'local v = sf.Vector2f(1, 2) * {}'
run_host
grep -q "the call:" "$err" && fail "operator: a call shown: $(cat "$err")"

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

# A file that is not there: the loader returns false, and its line on
# standard error names the folder a relative path was resolved from (an
# absolute path names itself).
# (Both folders as the host names them: with \ and a drive on Windows.)
app_bin=$(host_path "$app/bin")
enemy_absolute=$(host_path "$app/images/enemy.png")
main_lua 'local image, font, buffer, music = sf.Image(), sf.Font(), sf.SoundBuffer(), sf.Music()
io.write(tostring(image:LoadFromFile("../images/enemy.png")), " ",
  tostring(font:LoadFromFile("../fonts/title.ttf", 30)), " ",
  tostring(buffer:LoadFromFile("../sounds/jump.ogg")), " ",
  tostring(music:OpenFromFile("../music/theme.ogg")), " ",
  tostring(image:LoadFromFile([['"$enemy_absolute"']])), "\n")'
run_host
expect_run "missing files" $'false false false false false\n'
expect_err "missing files" \
    "Failed to load image \"../images/enemy.png\" (resolved from $app_bin). Reason: " \
    "Failed to load font \"../fonts/title.ttf\" (resolved from $app_bin) (not a readable file)" \
    "Failed to open sound file \"../sounds/jump.ogg\" (resolved from $app_bin) (not a readable file)" \
    "Failed to open music file \"../music/theme.ogg\" (resolved from $app_bin) (not a readable file)" \
    "Failed to load image \"$enemy_absolute\". Reason: "

# An error raised by a finalizer is reported and the program goes on; on
# LuaJIT the collections run at the exits of the compiled loop (raising there
# crashed the host).
main_lua 'sf.Vector2f.__finalize = function() error("finalizer failed") end
local t, sum = nil, 0
for i = 1, 3000000 do
  t = { i, i + 1 }
  sum = sum + t[1]
  if i % 100000 == 0 then local v = sf.Vector2f(i, i) end
end
sf.Vector2f.__finalize = nil
collectgarbage()
print("went on")'
run_host
expect_run "error in a finalizer" $'went on\n'
expect_err "error in a finalizer" "error in __finalize (ignored): ../lua/main.lua:1: finalizer failed"

# The entry script is missing: one extra line on standard error names the
# folder the host was started from.
rm "$app/lua/main.lua"
run_host
[ "$rc" -eq 0 ] || fail "missing entry script: exit code $rc"
if [ "$(wc -l < "$out")" -ne 1 ] || ! grep -q '^cannot open \.\./lua/main\.lua' "$out"; then
    fail "missing entry script: expected one line naming ../lua/main.lua, got: $(cat "$out")"
fi
expect_err "missing entry script" "relative to the folder it is started from ($app_bin)" "GAME/lua/main.lua"
[ "$(wc -l < "$err")" -eq 1 ] || fail "missing entry script: expected one line on stderr, got: $(cat "$err")"

finish
