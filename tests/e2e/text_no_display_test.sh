# Without a display, measuring text raises a script error instead of ending
# the process; what needs no glyphs still works.
source "$(dirname "$0")/host.sh"
unset DISPLAY
message="std::runtime_error: 'cannot open a window: no display'"

# The error ends the script: one line, exit code 0.
main_lua 'local s = sf.String(sf.Unicode.Text("hello"), sf.Font.GetDefaultFont(), 20)
s:GetRect()
print("not reached")'
run_host
expect_run "GetRect" "$message
"

# Caught, the errors leave the host working.
main_lua 'local s = sf.String(sf.Unicode.Text("h\195\169llo"))
print(s:GetSize(), s:GetText():str(), s:GetStyle())
print(pcall(s.GetCharacterPos, s, 1))
print(pcall(s.GetRect, s))
s:SetSize(12)
print("still running", s:GetSize())'
run_host
expect_run "caught" "30	héllo	0
false	$message
false	$message
still running	12
"
finish
