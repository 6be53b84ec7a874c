#include "lua_state.hpp"

#include "error_hints.hpp"
#include "lua_allocator.hpp"
#include "native_memory.hpp"

#include <lua.hpp>
#include <luabind/detail/class_registry.hpp>
#include <luabind/open.hpp>

#include <cstdio>
#include <string>

namespace kiv {

namespace {

const char* const not_initialized = "Not initialized!";

// Frames shown from the top of the stack and from its bottom; the ones in
// between are left out, as the scripting library's own traceback does.
constexpr int kTopLevels = 12;
constexpr int kBottomLevels = 10;

// Number of active call levels from `first` down to the bottom of the stack.
int stack_depth(lua_State* L, int first)
{
    lua_Debug ar;
    if (!lua_getstack(L, first, &ar))
        return 0;
    int valid = first, invalid = first + 1;
    while (lua_getstack(L, invalid, &ar)) {
        valid = invalid;
        invalid = first + 2 * (invalid - first);
    }
    while (invalid - valid > 1) {
        const int mid = valid + (invalid - valid) / 2;
        if (lua_getstack(L, mid, &ar))
            valid = mid;
        else
            invalid = mid;
    }
    return valid - first + 1;
}

void describe_frame(lua_State* L, lua_Debug& ar, std::string& out)
{
    lua_getinfo(L, "Sln", &ar);
    out += '\t';
    out += ar.short_src;
    if (ar.currentline > 0)
        out += ':' + std::to_string(ar.currentline);
    out += ": in ";
    if (ar.namewhat && *ar.namewhat)
        out += std::string("function '") + (ar.name ? ar.name : "?") + "'";
    else if (*ar.what == 'm')
        out += "main chunk";
    else if (*ar.what == 'C' || *ar.what == 't')
        out += "?";
    else
        out += std::string("function <") + ar.short_src + ':' + std::to_string(ar.linedefined) + '>';
    out += '\n';
}

// Where the error was raised and how it was reached, from the stack as it
// stands inside the message handler (level 0 is the handler itself).
std::string describe_stack(lua_State* L)
{
    lua_Debug ar;
    std::string where;
    // The nearest script frame: for an error raised by a native function
    // (error(), a binding's "No matching overload found"), the line that
    // called it.
    for (int level = 1; lua_getstack(L, level, &ar); ++level) {
        lua_getinfo(L, "Sl", &ar);
        if (ar.currentline > 0) {
            where = std::string(ar.short_src) + ':' + std::to_string(ar.currentline);
            break;
        }
    }
    std::string out = where.empty() ? "uncaught error\n" : "uncaught error at " + where + '\n';
    out += explain_error(L);
    out += "stack traceback:\n";
    const int depth = stack_depth(L, 1);
    for (int level = 1; level <= depth; ++level) {
        if (level == kTopLevels + 1 && depth > kTopLevels + kBottomLevels) {
            out += "\t...\n";
            level = depth - kBottomLevels;
            continue;
        }
        if (lua_getstack(L, level, &ar))
            describe_frame(L, ar, out);
    }
    return out;
}

// Message handler of run_file_traced. Records the stack in the string its
// upvalue points to and returns the error value unchanged. It raises nothing
// and calls no script function, so it cannot turn the error into another one.
int record_traceback(lua_State* L)
{
    auto* out = static_cast<std::string*>(lua_touserdata(L, lua_upvalueindex(1)));
    try {
        *out = describe_stack(L);
    } catch (...) {
        out->clear();
    }
    lua_settop(L, 1);
    return 1;
}

#ifdef LUAJIT_VERSION_NUM
// debug.getupvalue and debug.setupvalue as Lua 5.1's: nothing for a C
// function. LuaJIT's reach a C function's upvalues, where luabind keeps what
// its functions call, so a script that swapped one crashed the host.
int access_upvalue(lua_State* L, bool get)
{
    // LuaJIT's order of checks, so its errors stay as they were.
    if (!get)
        luaL_checkany(L, 3);
    const int n = luaL_checkint(L, 2);
    luaL_checktype(L, 1, LUA_TFUNCTION);
    if (lua_iscfunction(L, 1))
        return 0;
    const char* name = get ? lua_getupvalue(L, 1, n) : lua_setupvalue(L, 1, n);
    if (!name)
        return 0;
    lua_pushstring(L, name);
    if (!get)
        return 1;
    lua_insert(L, -2);
    return 2;
}

int get_upvalue(lua_State* L) { return access_upvalue(L, true); }
int set_upvalue(lua_State* L) { return access_upvalue(L, false); }

void guard_c_upvalues(lua_State* L)
{
    lua_getglobal(L, LUA_DBLIBNAME);
    if (lua_istable(L, -1)) {
        lua_pushcfunction(L, get_upvalue);
        lua_setfield(L, -2, "getupvalue");
        lua_pushcfunction(L, set_upvalue);
        lua_setfield(L, -2, "setupvalue");
    }
    lua_pop(L, 1);
}

// LuaJIT's lua_close runs finalizers in rounds: after the objects that existed
// when the close began, it finalizes (up to ten times over) the ones their
// finalizers created, when luabind's classes and functions are destroyed; a
// luabind object made by a __finalize then reached its freed class. Lua 5.1
// finalizes only what existed when the close began and frees the rest. The
// guard, created before luabind's own objects and so finalized after them,
// does as Lua 5.1 does: it takes __gc out of luabind's metatables, so that
// later objects are only freed. Its environment holds the shared instance
// metatable and the two class metatables; the instance metatables of single
// classes are copies of the shared one (its tag at [1] included), found in
// the registry.
void drop_finalizer(lua_State* L, int table)
{
    lua_pushliteral(L, "__gc");
    lua_pushnil(L);
    lua_rawset(L, table < 0 ? table - 2 : table);
}

int close_guard(lua_State* L)
{
    lua_getfenv(L, 1);
    const int env = lua_gettop(L);
    if (!lua_istable(L, env))
        return 0;
    for (int i = 1;; ++i) {
        lua_rawgeti(L, env, i);
        if (!lua_istable(L, -1))
            break;
        drop_finalizer(L, -1);
        lua_pop(L, 1);
    }
    lua_rawgeti(L, env, 1);
    lua_rawgeti(L, -1, 1);
    const int tag = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, LUA_REGISTRYINDEX)) {
        if (lua_istable(L, -1)) {
            lua_rawgeti(L, -1, 1);
            const bool instance_metatable = !lua_isnil(L, -1) && lua_rawequal(L, -1, tag);
            lua_pop(L, 1);
            if (instance_metatable)
                drop_finalizer(L, -1);
        }
        lua_pop(L, 1);
    }
    return 0;
}

char close_guard_key;

void create_close_guard(lua_State* L)
{
    lua_pushlightuserdata(L, &close_guard_key);
    lua_newuserdata(L, 0);
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, close_guard);
    lua_setfield(L, -2, "__gc");
    lua_setmetatable(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

void arm_close_guard(lua_State* L)
{
    const auto* registry = luabind::detail::class_registry::get_registry(L);
    lua_pushlightuserdata(L, &close_guard_key);
    lua_rawget(L, LUA_REGISTRYINDEX);
    lua_createtable(L, 3, 0);
    const int refs[] = {registry->cpp_instance(), registry->cpp_class(), registry->lua_class()};
    for (int i = 0; i < 3; ++i) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, refs[i]);
        lua_rawseti(L, -2, i + 1);
    }
    lua_setfenv(L, -2);
    lua_pop(L, 1);
}
#endif

// As the scripting library's own state opener reports an error raised
// outside any protected call.
int panic(lua_State* L)
{
    std::fprintf(stderr, "PANIC: unprotected error in call to Lua API (%s)\n", lua_tostring(L, -1));
    return 0;
}

} // namespace

Lua::Lua() : state(nullptr), last_error(), is_main_thread(false) {}

Lua::~Lua() { close(); }

bool Lua::open()
{
    close();
    allocator = std::make_unique<LuaAllocator>();
    state = lua_newstate(&LuaAllocator::Allocate, allocator.get());
#ifdef LUAJIT_VERSION_NUM
    // A LuaJIT built without 64-bit references takes no allocator of ours.
    if (!state) {
        allocator.reset();
        state = luaL_newstate();
    }
#endif
    if (state)
        lua_atpanic(state, panic);
    if (!state) {
        last_error = "Could not open lua State!";
        return false;
    }
    is_main_thread = lua_pushthread(state) == 1;
    lua_settop(state, -2);
    if (is_main_thread) {
#ifdef LUAJIT_VERSION_NUM
        create_close_guard(state);
        luabind::open(state);
        arm_close_guard(state);
#else
        luabind::open(state);
#endif
    }
    return true;
}

void Lua::close()
{
    if (!state)
        return;
    stop_pacing_collector(state);
    lua_close(state);
    allocator.reset();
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
#ifdef LUAJIT_VERSION_NUM
    guard_c_upvalues(state);
#endif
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
bool Lua::open_debug_lib()
{
    if (!open_lib(luaopen_debug, LUA_DBLIBNAME))
        return false;
#ifdef LUAJIT_VERSION_NUM
    guard_c_upvalues(state);
#endif
    return true;
}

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

bool Lua::run_file_traced(const std::string& path, Failure& failure)
{
    failure = Failure();
    if (!state) {
        last_error = not_initialized;
        return false;
    }
    int status = luaL_loadfile(state, path.c_str());
    if (status == LUA_ERRFILE)
        failure.cannot_open = true;
    if (status == 0) {
        // Handler below the chunk: [handler, chunk].
        lua_pushlightuserdata(state, &failure.traceback);
        lua_pushcclosure(state, record_traceback, 1);
        lua_insert(state, -2);
        const int handler = lua_gettop(state) - 1;
        status = lua_pcall(state, 0, 0, handler);
        lua_remove(state, handler);
    }
    return finish_run(status);
}

bool Lua::prepend_package_path(const std::string& templates)
{
    if (!state) {
        last_error = not_initialized;
        return false;
    }
    lua_getglobal(state, "package");
    if (!lua_istable(state, -1)) {
        lua_pop(state, 1);
        last_error = "no package library";
        return false;
    }
    lua_getfield(state, -1, "path");
    std::string path = templates;
    if (const char* old = lua_tostring(state, -1)) {
        path += ';';
        path += old;
    }
    lua_pop(state, 1);
    lua_pushlstring(state, path.data(), path.size());
    lua_setfield(state, -2, "path");
    lua_pop(state, 1);
    return true;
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
