# Memory in proportion to what a script keeps: each case is a short script run
# by the host under an address-space limit (ulimit -v). The script prints its
# result and then its peak resident size, which must stay under the case's
# bound. Without the mends these scripts took gigabytes or were killed.
source "$(dirname "$0")/host.sh"
# The sanitizers reserve terabytes of address space and double the resident
# size: these bounds hold for the normal build only.
if ldd "$kiv" | grep libasan >/dev/null; then echo "skipped on the sanitizer build"; exit 0; fi

# Every case may call mark(): from there on the peak counts what the case
# itself takes, above the resident size at the mark, and not what the window
# system and the GL driver took to start (which differs from run to run and
# with the machine's load). Linux resets the peak on "5" in clear_refs.
prologue='local function kiv_kib(field)
  local f = io.open("/proc/self/status")
  local s = f:read("*a"); f:close()
  return tonumber(s:match(field .. ":%s*(%d+)"))
end
local kiv_base = 0
local function mark()
  local f = assert(io.open("/proc/self/clear_refs", "w"))
  f:write("5"); f:close()
  kiv_base = kiv_kib("VmRSS")
end'

# The peak resident size in MiB (above the mark, if any), printed last by
# every case.
peak='print("peak " .. math.floor((kiv_kib("VmHWM") - kiv_base) / 1024))'

# KIV_MEMORY_CASE, when set, names the one case to run (ctest runs each case
# as a test of its own, so that they overlap under -j).
ran=0
# run_case NAME LIMIT_MIB BOUND_MIB EXPECTED SCRIPT
run_case() {
    [ -z "${KIV_MEMORY_CASE:-}" ] || [ "$KIV_MEMORY_CASE" = "$1" ] || return 0
    ran=$((ran + 1))
    local started=$SECONDS
    main_lua "$prologue
$5
$peak"
    rc=0
    (ulimit -v $(($2 * 1024)); cd "$app/bin" && exec "$kiv" > "$out" 2> "$err") || rc=$?
    local result peak_mib
    result=$(head -n -1 "$out")
    peak_mib=$(tail -n 1 "$out" | sed -n 's/^peak //p')
    [ "$rc" -eq 0 ] || fail "$1: exit code $rc; stderr: $(tail -3 "$err")"
    [ "$result" = "$4" ] || fail "$1: expected '$4', got '$result'; stderr: $(tail -3 "$err")"
    if [ -z "$peak_mib" ] || [ "$peak_mib" -gt "$3" ]; then
        fail "$1: peak resident size ${peak_mib:-unknown} MiB, bound $3 MiB"
    else
        echo "$1: peak ${peak_mib} MiB (bound $3 MiB), $((SECONDS - started)) s"
    fi
}

window='local window = sf.RenderWindow(sf.VideoMode(800, 600), "memory")'

# A million draw pairs that nothing flushes: the batch is drawn once it holds
# a frame's worth (it took 1.2 GB, 2.7 GB during the Display), and the GL
# driver finishes what it was given before it is given more (a software
# renderer queued the batches it lagged behind: 613 MB and growing for
# sprites and texts).
run_case "draws never displayed" 3072 200 "drawn" "$window
local sprite = sf.Sprite(sf.Image(4, 4, sf.Color(255, 0, 0)))
local shape = sf.Shape.Rectangle(sf.Vector2f(0, 0), sf.Vector2f(4, 4), sf.Color(0, 255, 0), 0, sf.Color(0, 0, 0))
window:Draw(sprite); window:Draw(shape); window:Display()
mark()
for i = 1, 1000000 do window:Draw(sprite); window:Draw(shape) end
window:Display()
print('drawn')"
run_case "sprites and texts never displayed" 3072 250 "drawn" "$window
local sprite = sf.Sprite(sf.Image(4, 4, sf.Color(255, 0, 0)))
local text = sf.String(sf.Unicode.Text('Hello'), sf.Font.GetDefaultFont(), 20)
window:Draw(sprite); window:Draw(text); window:Display()
mark()
for i = 1, 600000 do window:Draw(sprite); window:Draw(text) end
window:Display()
print('drawn')"

# 40 MB of Lua data kept, an 800x600 capture taken and dropped each frame:
# the collector steps with the pixels (it grew by 1.9 MB a frame).
keep='local keep = {}
for i = 1, 400000 do keep[i] = {i} end'
frames='for frame = 1, 200 do
  window:Clear(sf.Color(frame % 256, 0, 0))
  local shot = window:Capture()
  window:Display()
end
print("frames")'
run_case "captures dropped each frame" 3072 150 "frames" "$window
window:Display()
mark()
$keep
$frames"

# The same after a finalizer raised an error, which leaves Lua 5.1's
# threshold at twice the heap.
run_case "captures after a finalizer error" 3072 150 "frames" "$window
window:Display()
mark()
$keep
local p = newproxy(true)
getmetatable(p).__gc = function() error('finalizer error') end
p = nil
pcall(collectgarbage)
$frames"

# A 100 MB text: refused with a script error before any layout (it needed
# about 13 GB and the host was killed).
run_case "a 100 MB text" 3072 1000 "false	std::logic_error: 'a string takes at most 262144 characters, not 104857600'" "
local text = sf.Unicode.Text(string.rep('a', 100 * 2^20))
local ok, err = pcall(sf.String, text)
print(ok, err)"

# Out of memory in a bound call is a script error, and an image that cannot
# be allocated says so: Create gives false, a construction form raises.
run_case "images beyond the memory" 1024 300 "true
false
false	std::runtime_error: 'not enough memory for an image of 16384x16384 pixels'" "
local image = sf.Image()
print(image:Create(4096, 4096, sf.Color(1, 2, 3)))
print(image:Create(16384, 16384, sf.Color(1, 2, 3)))
print(pcall(sf.Image, 16384, 16384))"

# Sound files whose headers declare gigabytes, with 64 bytes of samples: a
# WAV's declared length is checked against the bytes present, and no length
# buys memory before the samples are decoded (4 GB were kept for the WAV).
run_case "sound files declaring gigabytes" 3072 300 "true	false
true	false" "
local function le16(n) return string.char(n % 256, math.floor(n / 256) % 256) end
local function le32(n) return le16(n % 65536) .. le16(math.floor(n / 65536) % 65536) end
local pcm = string.rep('\\1\\2', 32)
local wav = 'RIFF' .. le32(4 + 24 + 8 + 64) .. 'WAVE' .. 'fmt ' .. le32(16) .. le16(1) .. le16(1) ..
  le32(8000) .. le32(16000) .. le16(2) .. le16(16) .. 'data' .. le32(0xFFFFFFF0) .. pcm
local b, m = sf.SoundBuffer(), sf.Music()
print(pcall(b.LoadFromMemory, b, wav, #wav))
print(pcall(m.OpenFromMemory, m, wav, #wav))"

# A font whose units per em were damaged (2 bytes) makes every glyph 128
# times its size: such glyphs are left out, where 2.5 rasterised them (a
# 37-character line took 1.3 GB while it lived).
run_case "a font with damaged metrics, drawn" 3072 100 "true" "$window
window:Display()
mark()
local f = assert(io.open('$(find /usr/share/fonts/truetype/liberation2 /usr/share/fonts/truetype/liberation -name LiberationSans-Regular.ttf 2>/dev/null | head -n 1)', 'rb'))
local sans = f:read('*a'); f:close()
local function be(at, n) local v = 0; for i = 1, n do v = v * 256 + sans:byte(at + i) end; return v end
local head
for i = 0, be(4, 2) - 1 do
  if sans:sub(13 + 16 * i, 16 + 16 * i) == 'head' then head = be(12 + 16 * i + 8, 4) end
end
local damaged = sans:sub(1, head + 18) .. '\\0\\16' .. sans:sub(head + 21)
local font = sf.Font()
print(font:LoadFromMemory(damaged, #damaged, 30))
local s = sf.String(sf.Unicode.Text('Sphinx of black quartz, judge my vow!'), font, 30)
window:Draw(s)
window:Display()"

# A 2 GB font file (sparse) is refused before it is read (2 GB were read).
run_case "a 2 GB font file" 1024 100 "true	false" "
local path = os.tmpname()
local f = assert(io.open(path, 'wb'))
f:write('x'); f:seek('set', 2 ^ 31); f:write('x'); f:close()
local font = sf.Font()
print(pcall(font.LoadFromFile, font, path))
os.remove(path)"

[ "$ran" -gt 0 ] || fail "no case named '${KIV_MEMORY_CASE:-}'"
finish
