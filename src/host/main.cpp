#include "bindings/bindings.hpp"
#include "gfx/display.hpp"
#include "lua_state.hpp"
#include "native_memory.hpp"

#include <unistd.h>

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
    const std::string entry = "../lua/main.lua";
    kiv::Lua::Failure failure;
    if (!lua.run_file_traced(entry, failure)) {
        // Standard output carries the error text alone; the explanation for
        // the author goes to standard error.
        std::cout << lua.last_error << std::endl;
        if (failure.cannot_open)
            std::cerr << "kiv: the host runs " << entry << " relative to the folder it is started from ("
                      << current_folder() << "); a game is laid out as GAME/lua/main.lua (with the "
                      << "modules it requires beside it) and started from GAME/bin" << std::endl;
        else if (!failure.traceback.empty())
            std::cerr << "kiv: " << failure.traceback << std::flush;
    }
    return 0;
}
