#include "bindings/bindings.hpp"
#include "gfx/display.hpp"
#include "lua_state.hpp"
#include "native_memory.hpp"

#include <cstdio>
#include <iostream>
#include <string>

#include <unistd.h>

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
    const std::string entry = "../lua/main.lua";
    if (!lua.run_file(entry))
        std::cout << lua.last_error << std::endl;
    return 0;
}
