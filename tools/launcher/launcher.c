/* A shipped game's launcher on Windows (NAME.exe at the top of its folder): a
 * windowed program that starts bin\kiv.exe in bin\, so that ../lua/main.lua
 * resolves, with its own standard handles, and ends with the host's exit code. */
#include <windows.h>

#include <wchar.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR command_line, int show)
{
    (void)instance; (void)previous; (void)command_line; (void)show;
    wchar_t folder[32768];
    DWORD length = GetModuleFileNameW(NULL, folder, 32768);
    if (length == 0 || length >= 32768)
        return 1;
    wchar_t* slash = wcsrchr(folder, L'\\');
    if (!slash)
        return 1;
    slash[1] = L'\0';
    static wchar_t bin[32768], exe[32768], command[32800];
    if (_snwprintf(bin, 32768, L"%lsbin", folder) < 0 || _snwprintf(exe, 32768, L"%lsbin\\kiv.exe", folder) < 0
        || _snwprintf(command, 32800, L"\"%ls\"", exe) < 0)
        return 1;

    STARTUPINFOW startup;
    ZeroMemory(&startup, sizeof startup);
    startup.cb = sizeof startup;
    /* The host writes where the launcher's own output goes (a file or pipe of
     * whoever started it); a player's double-click gives it none. */
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process;
    if (!CreateProcessW(exe, command, NULL, NULL, TRUE, 0, NULL, bin, &startup, &process)) {
        wchar_t message[33000];
        _snwprintf(message, 33000, L"Could not start %ls (error %lu).", exe, GetLastError());
        MessageBoxW(NULL, message, L"kiv", MB_OK | MB_ICONERROR);
        return 1;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return (int)code;
}
