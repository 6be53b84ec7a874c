# Memory in proportion to what a script keeps: each case is a short script run
# by the host under an address-space limit (ulimit -v). The script prints its
# result and then its peak resident size, which must stay under the case's
# bound. Without the mends these scripts took gigabytes or were killed.
source "$(dirname "$0")/host.sh"
# The sanitizers reserve terabytes of address space and double the resident
# size: these bounds hold for the normal build only.
if ldd "$kiv" | grep libasan >/dev/null; then echo "skipped on the sanitizer build"; exit 0; fi

# The peak resident size in MiB, printed last by every case.
peak='local f = io.open("/proc/self/status")
local s = f:read("*a"); f:close()
print("peak " .. math.floor(tonumber(s:match("VmHWM:%s*(%d+)")) / 1024))'

# run_case NAME LIMIT_MIB BOUND_MIB EXPECTED SCRIPT
run_case() {
    local started=$SECONDS
    main_lua "$5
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
# a frame's worth (it took 1.2 GB, 2.7 GB during the Display).
run_case "draws never displayed" 3072 300 "drawn" "$window
local sprite = sf.Sprite(sf.Image(4, 4, sf.Color(255, 0, 0)))
local shape = sf.Shape.Rectangle(sf.Vector2f(0, 0), sf.Vector2f(4, 4), sf.Color(0, 255, 0), 0, sf.Color(0, 0, 0))
for i = 1, 1000000 do window:Draw(sprite); window:Draw(shape) end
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
run_case "captures dropped each frame" 3072 300 "frames" "$window
$keep
$frames"

# The same after a finalizer raised an error, which leaves Lua 5.1's
# threshold at twice the heap.
run_case "captures after a finalizer error" 3072 300 "frames" "$window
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

finish
