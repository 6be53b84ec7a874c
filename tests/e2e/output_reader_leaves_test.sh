# A peer that goes away mid-write (the X server's socket, a launcher that
# stops reading standard output) must not end the host by SIGPIPE (exit code
# 141 and no message, now and then when the display died): the write fails
# and the script goes on. Here the reader of standard output leaves after one
# byte; the script writes 100 MB (until a write fails, on Lua 5.1), then says
# in a file that it got there.
source "$(dirname "$0")/host.sh"

main_lua "for i = 1, 100000 do
  if not io.stdout:write(string.rep('x', 999), '\\n') then break end
end
local f = assert(io.open('../result', 'w'))
f:write('went on')
f:close()"
set +e
(cd "$app/bin" && exec "$kiv" 2> "$err") | head -c 1 > /dev/null
rc=${PIPESTATUS[0]}
set -e
[ "$rc" -eq 0 ] || fail "a reader that leaves: exit code $rc; stderr: $(cat "$err")"
[ "$(cat "$app/result" 2>/dev/null)" = "went on" ] || fail "a reader that leaves: the script did not go on"

finish
