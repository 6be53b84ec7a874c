// Runs one Lua test file in a state built exactly as the host builds it.
#include "bindings/bindings.hpp"
#include "host_modules.hpp"
#include "lua_state.hpp"
#include "native_memory.hpp"
#include "registrations.hpp"

#include <lua.hpp>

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
    kiv::provide_strict_module(lua.state);
    // require "registrations" gives the listing of what register_all made;
    // no global is added.
    lua_getglobal(lua.state, "package");
    lua_getfield(lua.state, -1, "preload");
    lua_pushcfunction(lua.state, kiv::test::push_registrations);
    lua_setfield(lua.state, -2, "registrations");
    lua_pop(lua.state, 2);
    // The test helper lives beside the test files.
    if (!lua.run_string("package.path = './?.lua;' .. package.path", "=runner")) {
        std::cerr << lua.last_error << '\n';
        return 1;
    }
    kiv::Lua::Failure failure;
    if (!lua.run_file_traced(argv[1], failure)) {
        std::cerr << lua.last_error << '\n' << failure.traceback;
        return 1;
    }
    return 0;
}
