// Runs one Lua test file in a state built exactly as the host builds it.
#include "bindings/bindings.hpp"
#include "lua_state.hpp"
#include "native_memory.hpp"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: script_runner FILE.lua\n";
        return 2;
    }
    kiv::Lua lua;
    if (!lua.open() || !lua.open_all_libs()) {
        std::cerr << lua.last_error << '\n';
        return 1;
    }
    kiv::register_all(lua.state);
    kiv::pace_collector_with_native_memory(lua.state);
    // The test helper lives beside the test files.
    if (!lua.run_string("package.path = './?.lua;' .. package.path", "=runner")) {
        std::cerr << lua.last_error << '\n';
        return 1;
    }
    if (!lua.run_file(argv[1])) {
        std::cerr << lua.last_error << '\n';
        return 1;
    }
    return 0;
}
