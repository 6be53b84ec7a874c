#include "bindings/bindings.hpp"
#include "lua_state.hpp"

#include <unistd.h>

#include <iostream>
#include <string>

namespace {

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
    kiv::register_all(lua.state);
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
