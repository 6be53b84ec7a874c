// Lists everything registered under the global `sf` of a state, as a Lua
// table, for the test that keeps the API reference and the editor files in
// step with the registrations. The records are the host's own reading of
// luabind's classes (kiv::read_registrations).
#include "registrations.hpp"

#include "host/registrations.hpp"

#include <lua.hpp>

#include <string>
#include <vector>

namespace kiv::test {

namespace {

void push_string_list(lua_State* L, const std::vector<std::string>& list)
{
    lua_newtable(L);
    for (std::size_t i = 0; i < list.size(); ++i) {
        lua_pushstring(L, list[i].c_str());
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
}

void push_overload_sets(lua_State* L, const std::map<std::string, std::vector<std::string>>& sets)
{
    lua_newtable(L);
    for (const auto& [name, signatures] : sets) {
        push_string_list(L, signatures);
        lua_setfield(L, -2, name.c_str());
    }
}

} // namespace

int push_registrations(lua_State* L)
{
    const Registrations regs = read_registrations(L);
    lua_newtable(L);
    lua_newtable(L);
    for (const RegisteredClass& c : regs.classes) {
        lua_newtable(L);
        lua_pushstring(L, c.name.c_str());
        lua_setfield(L, -2, "name");
        if (!c.rep) {
            lua_pushboolean(L, 1);
            lua_setfield(L, -2, "scope");
        }
        push_string_list(L, c.bases);
        lua_setfield(L, -2, "bases");
        push_string_list(L, c.constructors);
        lua_setfield(L, -2, "constructors");
        push_overload_sets(L, c.methods);
        lua_setfield(L, -2, "methods");
        push_overload_sets(L, c.statics);
        lua_setfield(L, -2, "statics");
        lua_newtable(L);
        for (const auto& [name, writable] : c.properties) {
            lua_pushstring(L, writable ? "read-write" : "read-only");
            lua_setfield(L, -2, name.c_str());
        }
        lua_setfield(L, -2, "properties");
        lua_newtable(L);
        for (const auto& [name, value] : c.constants) {
            lua_pushinteger(L, value);
            lua_setfield(L, -2, name.c_str());
        }
        lua_setfield(L, -2, "constants");
        lua_setfield(L, -2, c.name.c_str());
    }
    lua_setfield(L, -2, "classes");
    push_string_list(L, regs.scopes);
    lua_setfield(L, -2, "scopes");
    return 1;
}

} // namespace kiv::test
