#include "lua_state.hpp"

#include "native_memory.hpp"

#include <lua.hpp>
#include <luabind/open.hpp>

namespace kiv {

namespace {
const char* const not_initialized = "Not initialized!";
}

Lua::Lua() : state(nullptr), last_error(), is_main_thread(false) {}

Lua::~Lua() { close(); }

bool Lua::open()
{
    state = luaL_newstate();
    if (!state) {
        last_error = "Could not open lua State!";
        return false;
    }
    is_main_thread = lua_pushthread(state) == 1;
    lua_settop(state, -2);
    if (is_main_thread)
        luabind::open(state);
    return true;
}

void Lua::close()
{
    if (!state)
        return;
    stop_pacing_collector(state);
    lua_close(state);
    is_main_thread = false;
    state = nullptr;
}

bool Lua::open_all_libs()
{
    if (!state) {
        last_error = not_initialized;
        return false;
    }
    luaL_openlibs(state);
    return true;
}

bool Lua::open_lib(int (*opener)(lua_State*), const char* name)
{
    if (!state) {
        last_error = not_initialized;
        return false;
    }
    lua_pushcfunction(state, opener);
    lua_pushstring(state, name);
    lua_call(state, 1, 0);
    return true;
}

bool Lua::open_base_lib() { return open_lib(luaopen_base, ""); }
bool Lua::open_package_lib() { return open_lib(luaopen_package, LUA_LOADLIBNAME); }
bool Lua::open_string_lib() { return open_lib(luaopen_string, LUA_STRLIBNAME); }
bool Lua::open_table_lib() { return open_lib(luaopen_table, LUA_TABLIBNAME); }
bool Lua::open_math_lib() { return open_lib(luaopen_math, LUA_MATHLIBNAME); }
bool Lua::open_io_lib() { return open_lib(luaopen_io, LUA_IOLIBNAME); }
bool Lua::open_os_lib() { return open_lib(luaopen_os, LUA_OSLIBNAME); }
bool Lua::open_debug_lib() { return open_lib(luaopen_debug, LUA_DBLIBNAME); }

bool Lua::finish_run(int status)
{
    if (status == 0)
        return true;
    if (const char* text = lua_tostring(state, -1))
        last_error.assign(text, lua_objlen(state, -1));
    else
        last_error = std::string("(error object is a ") + luaL_typename(state, -1) + " value)";
    lua_pop(state, 1);
    return false;
}

bool Lua::run_file(const std::string& path)
{
    if (!state) {
        last_error = not_initialized;
        return false;
    }
    int status = luaL_loadfile(state, path.c_str());
    if (status == 0)
        status = lua_pcall(state, 0, 0, 0);
    return finish_run(status);
}

bool Lua::run_string(const std::string& code, const std::string& name)
{
    if (!state) {
        last_error = not_initialized;
        return false;
    }
    int status = luaL_loadbuffer(state, code.data(), code.size(), name.c_str());
    if (status == 0)
        status = lua_pcall(state, 0, 0, 0);
    return finish_run(status);
}

} // namespace kiv
