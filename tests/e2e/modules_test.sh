# require finds modules beside the entry script first; LUA_PATH still works.
source "$(dirname "$0")/host.sh"

mkdir -p "$app/lua/ui" "$work/extra" "$app/bin/shadow"
printf 'return { name = "player" }\n' > "$app/lua/player.lua"
printf 'return { name = "ui", button = require "ui.button" }\n' > "$app/lua/ui/init.lua"
printf 'return { name = "button" }\n' > "$app/lua/ui/button.lua"
printf 'return { name = "extra" }\n' > "$work/extra/extra.lua"
# A module of the same name in the start folder loses to the one beside main.lua.
printf 'return { name = "shadowed" }\n' > "$app/bin/player.lua"

main_lua 'local player = require "player"
local ui = require "ui"
local button = require "ui.button"
assert(ui.button == button)
io.write(player.name, " ", ui.name, " ", button.name, "\n")
io.write(tostring(pcall(require, "extra")), "\n")'
run_host
expect_run "sibling and sub-folder" $'player ui button\nfalse\n'

# LUA_PATH replaces the default search path; the entry folder still comes first.
main_lua 'io.write(require("extra").name, " ", require("player").name, "\n")
io.write(package.path, "\n")'
LUA_PATH="$work/extra/?.lua" run_host
expect_run "LUA_PATH" "extra player"$'\n'"../lua/?.lua;../lua/?/init.lua;$work/extra/?.lua"$'\n'

finish
