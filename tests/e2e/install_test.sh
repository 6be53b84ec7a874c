# The installed host and the Debian package each run a game: cmake --install
# into a temporary prefix, and the package unpacked into a temporary root.
source "$(dirname "$0")/host.sh"
build=${KIV_BUILD_DIR:?the build folder}

# A small game: a module beside main.lua, a window, a drawing read back.
printf 'return { colour = function() return sf.Color(200, 40, 10) end }\n' > "$app/lua/palette.lua"
main_lua 'local palette = require "palette"
local window = sf.RenderWindow(sf.VideoMode(64, 48), "kiv install test")
window:Clear(palette.colour())
local pixel = window:Capture():GetPixel(5, 5)
io.write(pixel.r, " ", pixel.g, " ", pixel.b, "\n")
window:Close()'
expected=$'200 40 10\n'

# cmake --install: bin/kiv found through PATH, docs and editor files beside it.
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" > "$work/install.log" || fail "cmake --install: $(cat "$work/install.log")"
for f in bin/kiv share/kiv/README.md share/kiv/docs/api.md share/kiv/editor/sf.lua share/kiv/editor/luacheckrc; do
    [ -s "$prefix/$f" ] || fail "install: $f missing"
done
rc=0
(cd "$app/bin" && PATH="$prefix/bin:$PATH" kiv > "$out" 2> "$err") || rc=$?
expect_run "installed host" "$expected"

# The Debian package.
cpack --config "$build/CPackConfig.cmake" -B "$work/package" > "$work/cpack.log" 2>&1 \
    || fail "cpack: $(cat "$work/cpack.log")"
deb=$(find "$work/package" -maxdepth 1 -name '*.deb' | sort | sed -n 1p)
if [ -z "$deb" ]; then
    fail "cpack made no package: $(cat "$work/cpack.log")"
    finish
fi
# The package that ships a file; with /usr merged, dpkg may know it under
# /lib or /usr/lib, and by its symlink or its real name.
owner_of() {
    local real candidate owner
    real=$(readlink -f "$1")
    for candidate in "$1" "$real" "${1#/usr}" "/usr$1" "${real#/usr}" "/usr$real"; do
        owner=$(dpkg -S "$candidate" 2>/dev/null | awk -F: '!/^diversion/ && !found { print $1; found = 1 }') || true
        if [ -n "$owner" ]; then echo "$owner"; return; fi
    done
}
# Its dependencies name the package of every shared library the host links.
depends=$(dpkg-deb -f "$deb" Depends)
for lib in $(objdump -p "$build/bin/kiv" | awk '$1 == "NEEDED" { print $2 }'); do
    # (awk reads to the end: an early exit would break the pipe under pipefail)
    path=$(ldconfig -p | awk -v lib="$lib" '$1 == lib && !found { print $NF; found = 1 }')
    [ -n "$path" ] || { fail "package: $lib not found by ldconfig"; continue; }
    owner=$(owner_of "$path")
    [ -n "$owner" ] || { fail "package: no Debian package owns $path"; continue; }
    case ", $depends," in
        *", $owner "*|*", $owner,"*|*", $owner:"*) ;;
        *) fail "package: Depends lacks $owner (for $lib): $depends" ;;
    esac
done
case "$depends" in *lua*|*luabind*) fail "package: depends on Lua or luabind, which are built in: $depends" ;; esac
root="$work/root"
dpkg-deb -x "$deb" "$root"
for f in usr/bin/kiv usr/share/kiv/docs/api.md usr/share/kiv/editor/sf.lua usr/share/kiv/editor/luacheckrc; do
    [ -s "$root/$f" ] || fail "package: $f missing"
done
rc=0
(cd "$app/bin" && "$root/usr/bin/kiv" > "$out" 2> "$err") || rc=$?
expect_run "packaged host" "$expected"

finish
