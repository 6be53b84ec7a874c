# kiv.exe as a player gets it: a windowed program (no console of its own)
# whose folder holds every DLL it loads besides Windows' own, and lua51.dll
# exporting Lua 5.1's 123 API names, as the Linux host exports them.
source "$(dirname "$0")/../e2e/host.sh"
objdump=x86_64-w64-mingw32-objdump
exe=${KIV_EXE:?}
bin=$(dirname "$exe")

$objdump -p "$exe" > "$work/pe"
grep -Eq '^Subsystem[[:space:]]+0+2[[:space:]]+\(Windows GUI\)' "$work/pe" \
    || fail "kiv.exe is not a windowed program: $(grep '^Subsystem' "$work/pe")"

# Every DLL reachable from kiv.exe is in its folder or is part of Windows.
system_dlls='^(kernel32|user32|gdi32|advapi32|shell32|ole32|oleaut32|winmm|opengl32|msvcrt|ws2_32|imm32|setupapi|version|dinput8|hid|dbghelp|comdlg32|shlwapi|winspool\.drv|cfgmgr32|avrt|bcrypt|api-ms-win-.*)\.dll$'
declare -A seen
queue=(kiv.exe)
while [ ${#queue[@]} -gt 0 ]; do
    file=${queue[0]}; queue=("${queue[@]:1}")
    for dll in $($objdump -p "$bin/$file" | sed -n 's/^[[:space:]]*DLL Name: //p'); do
        lower=$(echo "$dll" | tr 'A-Z' 'a-z')
        [ -z "${seen[$lower]:-}" ] || continue
        seen[$lower]=1
        if [ -f "$bin/$dll" ]; then
            queue+=("$dll")
        elif ! [[ $lower =~ $system_dlls ]]; then
            fail "$file needs $dll, which is neither beside kiv.exe nor part of Windows"
        fi
    done
done
for want in lua51.dll sfml-graphics-2.dll sfml-window-2.dll sfml-system-2.dll sfml-audio-2.dll \
            openal32.dll libfreetype.dll libstdc++-6.dll; do
    [ -n "${seen[$want]:-}" ] || fail "kiv.exe does not load $want: $(echo "${!seen[@]}")"
done

# The names lua51.dll exports are the Linux host's.
$objdump -p "$bin/lua51.dll" | awk '/^\[Ordinal\/Name Pointer\] Table/ { on = 1; next } on && /^\t\[/ { print $NF } on && /^$/ { on = 0 }' \
    | sort > "$work/exported"
[ "$(wc -l < "$work/exported")" -eq 123 ] || fail "lua51.dll exports $(wc -l < "$work/exported") names, not 123"
if ! diff <(sort "$KIV_FIXTURES/lua_api_names.txt") "$work/exported" > "$work/diff"; then
    fail "lua51.dll's names differ from the Linux host's (< missing, > extra):
$(cat "$work/diff")"
fi
finish
