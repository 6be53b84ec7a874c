# Hostile image files through the real host: each one loads as false, from
# the file and from memory, and the host stays small doing it. With 2.5's
# decoder these files aborted it, looped for ever or took gigabytes.
source "$(dirname "$0")/host.sh"

# The memory bound (ulimit -v, the peak from /proc) holds for the normal
# Linux build only: the sanitizer runtime reserves terabytes of address
# space; Wine reserves more than such a limit allows as it starts a Windows
# host (KIV_WINDOWS), whose /proc/self is then the wineserver's.
bounded=true
if [ -n "${KIV_WINDOWS:-}" ] || ldd "$kiv" | grep libasan >/dev/null; then bounded=false; fi
peak_lua=""
$bounded && peak_lua="for line in io.lines('/proc/self/status') do
  local peak = line:match('^VmHWM:%s*(%d+) kB')
  if peak then io.write('peak ', peak, '\\n') end
end"

bad="$KIV_FIXTURES/images/bad"
list=""
for f in "$bad"/*; do list+="\"$f\", "; done

main_lua "
local results = {}
for _, path in ipairs { $list } do
  local file = assert(io.open(path, 'rb'))
  local bytes = file:read('*a')
  file:close()
  local image = sf.Image(2, 2)
  local fromFile = image:LoadFromFile(path)
  local fromMemory = image:LoadFromMemory(bytes, #bytes)
  io.write(path:match('[^/]*$'), ' ', tostring(fromFile), ' ', tostring(fromMemory), ' ',
           image:GetWidth(), '\n')
end
$peak_lua
"

if ! $bounded; then
  run_host
else
  # About 1.5 GiB of address space: far less than a single 16384x16384
  # image, more than the host with a GL driver needs.
  rc=0
  (ulimit -v 1500000 && cd "$app/bin" && "$kiv" > "$out" 2> "$err") || rc=$?
fi
[ "$rc" -eq 0 ] || fail "exit code $rc; stderr: $(tail -5 "$err")"

count=0
for f in "$bad"/*; do
  name=$(basename "$f")
  count=$((count + 1))
  grep -qx "$name false false 0" "$out" || fail "$name: expected 'false false 0', got: $(grep "^$name " "$out" || echo nothing)"
done
[ "$count" -ge 11 ] || fail "only $count hostile files in $bad"
[ "$(grep -c 'Failed to load image' "$err")" -eq $((2 * count)) ] ||
  fail "expected a message on standard error for each failed load, got: $(cat "$err")"

peak=$(sed -n 's/^peak //p' "$out")
if $bounded; then
  # The host with its GL driver takes some tens of MiB; one 16384x16384
  # image would take 1 GiB.
  [ -n "$peak" ] && [ "$peak" -lt 262144 ] || fail "peak resident memory ${peak:-?} kB, expected below 256 MiB"
  echo "peak resident memory: ${peak:-?} kB"
fi
finish
