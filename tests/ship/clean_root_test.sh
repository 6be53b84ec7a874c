# The portable Linux folder (scripts/bundle-linux) runs in a root that has
# none of the build's packages: only a shell, the C and C++ runtimes, the X
# and GL libraries. It opens a window, draws, reads the drawing back and
# exits with 0.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

root="$work/root"
bash "$source_dir/scripts/bundle-linux" "$root/game" "${KIV_BUILD:-build}" >/dev/null
bash "$source_dir/tests/ship/clean-root" "$root" "$root/game/bin/kiv"
for lib in libsfml-graphics.so.2.5 libopenal.so.1 libfreetype.so.6 libpng16.so.16 liblua5.1.so.0; do
  [ -z "$(find "$root" -path "$root/game" -prune -o -name "$lib" -print)" ] || fail "$lib is in the clean root"
done
mkdir -p "$root/game/lua"
cat > "$root/game/lua/main.lua" <<'LUA'
local window = sf.RenderWindow(sf.VideoMode(64, 48), "clean root")
window:Clear(sf.Color(0, 0, 255))
window:Draw(sf.Shape.Rectangle(sf.Vector2f(0, 0), sf.Vector2f(32, 48), sf.Color(255, 0, 0), 0, sf.Color(0, 0, 0)))
window:Draw(sf.String(sf.Unicode.Text("Hi"), sf.Font.GetDefaultFont(), 20))
local shot = window:Capture()
local function at(x, y) local c = shot:GetPixel(x, y) return c.r .. "," .. c.g .. "," .. c.b end
io.write(at(40, 40), " ", at(10, 40), "\n")
window:Display()
window:Close()
LUA
# A private /proc, as every system has (the loader finds $ORIGIN through it).
mkdir -p "$root/proc"
# The X server's cookie, at the same path inside the root.
env_x=("DISPLAY=$DISPLAY")
if [ -n "${XAUTHORITY:-}" ] && [ -f "$XAUTHORITY" ]; then
  cp "$XAUTHORITY" "$root/tmp/xauthority"
  env_x+=(XAUTHORITY=/tmp/xauthority)
fi
rc=0
(cd "$root/game" && mkdir -p bin && env -i PATH=/bin:/usr/bin HOME=/tmp "${env_x[@]}" \
  unshare --mount --pid --fork --mount-proc="$root/proc" "$(command -v chroot || echo /usr/sbin/chroot)" "$root" /bin/sh -c 'cd /game/bin && exec ./kiv' > "$work/out" 2> "$work/err") || rc=$?
[ "$rc" -eq 0 ] || fail "exit code $rc; stderr: $(cat "$work/err")"
[ "$(cat "$work/out")" = "0,0,255 255,0,0" ] || fail "expected '0,0,255 255,0,0', got '$(cat "$work/out")'; stderr: $(cat "$work/err")"
[ "$failures" -eq 0 ] || { echo "$failures failure(s)" >&2; exit 1; }
echo "all passed"
