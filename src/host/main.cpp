#include "bindings/bindings.hpp"
#include "error_screen.hpp"
#include "gfx/display.hpp"
#include "host_modules.hpp"
#include "lua_state.hpp"
#include "native_memory.hpp"

#include <signal.h>
#include <unistd.h>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include <cstdio>
#include <iostream>
#include <string>

namespace {

// The X server went away under the program. This runs inside the X call that
// noticed, in the middle of a graphics operation: nothing of the display, GL
// or the script state may be used (closing the state would run finalizers
// that destroy windows on the dead connection), so the host flushes what the
// script wrote to its files and standard output, says what happened in one
// line and ends at once, with the exit code it always has.
[[noreturn]] void display_lost()
{
    std::fflush(nullptr);
    std::fputs("The connection to the display was lost; the program ends.\n", stdout);
    std::fflush(stdout);
    _exit(0);
}

// A write to a socket or pipe whose reader is gone (the X server's, or a
// launcher's that stopped reading) raised SIGPIPE, which ended the process
// with no message (exit 141). Caught, the write fails with EPIPE instead:
// Xlib then reports the lost display, and a script's write returns an error.
// A handler rather than SIG_IGN, so that programs the script starts get the
// default back at exec.
#ifndef _WIN32
void ignore_broken_pipe(int) {}
#endif

std::string current_folder()
{
    std::string buffer(4096, '\0');
    if (!getcwd(&buffer[0], buffer.size()))
        return "(unknown folder)";
    buffer.resize(buffer.find('\0'));
    return buffer;
}

} // namespace

int main()
{
#ifdef _WIN32
    // Standard output and error carry the bytes written, as on Linux: no
    // carriage return before each line feed.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#else
    struct sigaction broken_pipe = {};
    broken_pipe.sa_handler = &ignore_broken_pipe;
    broken_pipe.sa_flags = SA_RESTART;
    sigemptyset(&broken_pipe.sa_mask);
    sigaction(SIGPIPE, &broken_pipe, nullptr);
#endif
    kiv::Lua lua;
    if (!lua.open() || !lua.open_all_libs()) {
        std::cout << lua.last_error;
        return 0;
    }
    kiv::gfx::SetDisplayLostHandler(&display_lost);
    kiv::register_all(lua.state);
    kiv::pace_collector_with_native_memory(lua.state);
    // Modules beside the entry script come first: require "player" finds
    // ../lua/player.lua and ../lua/player/init.lua.
    lua.prepend_package_path("../lua/?.lua;../lua/?/init.lua");
    kiv::provide_strict_module(lua.state);
    kiv::provide_error_screen_module(lua.state);
    const std::string entry = "../lua/main.lua";
    kiv::Lua::Failure failure;
    if (!lua.run_file_traced(entry, failure)) {
        // Standard output carries the error text alone; the explanation for
        // the author goes to standard error. A script that asked for the
        // error screen has the error shown in its window first, for a player
        // who sees no terminal, and the text printed once it is closed.
        const bool screen = kiv::error_screen_requested(lua.state);
        if (!screen)
            std::cout << lua.last_error << std::endl;
        if (failure.cannot_open)
            std::cerr << "kiv: the host runs " << entry << " relative to the folder it is started from ("
                      << current_folder() << "); a game is laid out as GAME/lua/main.lua (with the "
                      << "modules it requires beside it) and started from GAME/bin" << std::endl;
        else if (!failure.traceback.empty())
            std::cerr << "kiv: " << failure.traceback << std::flush;
        if (screen) {
            kiv::show_error_screen(lua.last_error + "\n" + failure.traceback);
            std::cout << lua.last_error << std::endl;
        }
    }
    return 0;
}
