#include "bindings/bindings.hpp"
#include "lua_state.hpp"

#include <iostream>
#include <string>

int main()
{
    kiv::Lua lua;
    if (!lua.open() || !lua.open_all_libs()) {
        std::cout << lua.last_error;
        return 0;
    }
    kiv::register_all(lua.state);
    const std::string entry = "../lua/main.lua";
    if (!lua.run_file(entry))
        std::cout << lua.last_error << std::endl;
    return 0;
}
