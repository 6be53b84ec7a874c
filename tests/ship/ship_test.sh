# scripts/ship turns a game folder without bin/ (git keeps no empty folder)
# into both archives; each, unpacked somewhere else, runs the game through its
# launcher, with the game's output and exit code passed through.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

game="$work/src/tinygame"
mkdir -p "$game/lua/parts" "$game/images"
cat > "$game/lua/main.lua" <<'LUA'
local parts = require "parts"
local window = sf.RenderWindow(sf.VideoMode(200, 100), "tinygame")
local image = sf.Image()
assert(image:LoadFromFile("../images/dot.png"), "the game's image")
window:Clear(sf.Color(0, 0, 255))
window:Draw(sf.Sprite(image, sf.Vector2f(10, 10)))
window:Draw(sf.String(sf.Unicode.Text("Hi"), sf.Font.GetDefaultFont(), 20))
local shot = window:Capture()
local c = shot:GetPixel(100, 50)
local d = shot:GetPixel(10, 10)
io.write(parts.greeting, " ", c.r, ",", c.g, ",", c.b, " ", d.r, ",", d.g, ",", d.b, "\n")
window:Close()
os.exit(3)
LUA
printf 'return { greeting = "hello" }\n' > "$game/lua/parts/init.lua"
cp "$source_dir/tests/fixtures/rgba_3x2.png" "$game/images/dot.png"
expected_pixel=$(convert "$game/images/dot.png" -format '%[fx:int(255*u.p{0,0}.r)],%[fx:int(255*u.p{0,0}.g)],%[fx:int(255*u.p{0,0}.b)]' info:)

KIV_SHIP_NO_BOOTSTRAP=1 bash "$source_dir/scripts/ship" "$game" > "$work/ship.log" 2>&1 \
  || { cat "$work/ship.log" >&2; fail "scripts/ship failed"; }
zip="$game/dist/tinygame-windows-x64.zip" tgz="$game/dist/tinygame-linux-x64.tar.gz"
[ -f "$zip" ] && [ -f "$tgz" ] || { fail "no archives in $game/dist"; echo "$failures failure(s)" >&2; exit 1; }
[ ! -e "$game/bin" ] || fail "shipping made a bin/ folder in the game"

# Each archive holds one folder, tinygame/, with the launcher at its top.
[ "$(tar -tzf "$tgz" | cut -d/ -f1 | sort -u)" = tinygame ] || fail "the Linux archive is not one folder tinygame/"
[ "$(unzip -Z1 "$zip" | cut -d/ -f1 | sort -u)" = tinygame ] || fail "the Windows archive is not one folder tinygame/"
unzip -Z1 "$zip" | grep -qx 'tinygame/dist/.*' && fail "the Windows archive holds dist/"

expected="hello 0,0,255 $expected_pixel"
# Linux: unpacked elsewhere, started from another folder by its path.
mkdir -p "$work/linux" "$work/elsewhere"
tar -C "$work/linux" -xzf "$tgz"
[ -x "$work/linux/tinygame/tinygame" ] || fail "the Linux launcher is not executable"
rc=0
(cd "$work/elsewhere" && "$work/linux/tinygame/tinygame" > "$work/out" 2> "$work/err") || rc=$?
[ "$rc" -eq 3 ] || fail "Linux: exit code $rc, expected the game's 3; stderr: $(cat "$work/err")"
[ "$(cat "$work/out")" = "$expected" ] || fail "Linux: expected '$expected', got '$(cat "$work/out")'; stderr: $(cat "$work/err")"

# Windows: unpacked elsewhere, the launcher started under Wine.
mkdir -p "$work/windows"
(cd "$work/windows" && unzip -q "$zip")
rc=0
(cd "$work/elsewhere" && "$source_dir/tests/windows/wine" "$work/windows/tinygame/tinygame.exe" > "$work/out" 2> "$work/err") || rc=$?
[ "$rc" -eq 3 ] || fail "Windows: exit code $rc, expected the game's 3; stderr: $(cat "$work/err")"
[ "$(cat "$work/out")" = "$expected" ] || fail "Windows: expected '$expected', got '$(cat "$work/out")'; stderr: $(cat "$work/err")"
x86_64-w64-mingw32-objdump -p "$work/windows/tinygame/tinygame.exe" | grep -Eq '^Subsystem[[:space:]]+0+2' \
  || fail "tinygame.exe is not a windowed program"

echo "archives: $(du -h "$zip" | cut -f1) $(basename "$zip"), $(du -h "$tgz" | cut -f1) $(basename "$tgz")"
[ "$failures" -eq 0 ] || { echo "$failures failure(s)" >&2; exit 1; }
echo "all passed"
