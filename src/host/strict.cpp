// require "kiv.strict": from then on, reading a member that a bound object
// or `sf` does not have, and that the script never stored, is an error that
// names the class, the member and the nearest registered names. Until a
// script requires it nothing here runs: lookups stay luabind's own.
#include "host_modules.hpp"

#include "error_hints.hpp"
#include "registrations.hpp"

#include <lua.hpp>
#include <luabind/detail/class_registry.hpp>
#include <luabind/detail/class_rep.hpp>
#include <luabind/detail/object_rep.hpp>

#include <algorithm>
#include <new>
#include <set>
#include <string>

namespace kiv {

namespace {

// The registrations, read once when the module is required; a full userdata
// with a __gc, so they go with the state.
struct StrictData {
    Registrations regs;
};

// Keys of the registry: the StrictData, and a table with weak keys that
// records, for each object, the names the script stored nil under (a stored
// value that is not nil is found by the lookup itself).
char data_key;
char stored_nil_key;

void push_registry_value(lua_State* L, char* key)
{
    lua_pushlightuserdata(L, key);
    lua_rawget(L, LUA_REGISTRYINDEX);
}

// Sets the registry's `key` to the value on top, which it pops.
void set_registry_value(lua_State* L, char* key)
{
    lua_pushlightuserdata(L, key);
    lua_insert(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

StrictData* data(lua_State* L)
{
    push_registry_value(L, &data_key);
    auto* d = static_cast<StrictData*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return d;
}

int collect_data(lua_State* L)
{
    static_cast<StrictData*>(lua_touserdata(L, 1))->~StrictData();
    return 0;
}

bool stored_nil(lua_State* L, int object, int key)
{
    push_registry_value(L, &stored_nil_key);
    lua_pushvalue(L, object);
    lua_rawget(L, -2);
    bool stored = false;
    if (lua_istable(L, -1)) {
        lua_pushvalue(L, key);
        lua_rawget(L, -2);
        stored = lua_toboolean(L, -1);
        lua_pop(L, 1);
    }
    lua_pop(L, 2);
    return stored;
}

// Pushes "FILE:LINE: OWNER has no member 'KEY'; did you mean ...?", for the
// caller to raise once no C++ object of its own is alive (lua_error leaves
// by longjmp).
void push_no_member(lua_State* L, const std::string& owner, const char* key, const std::vector<std::string>& names)
{
    std::string text = owner + " has no member '" + key + "'";
    const std::vector<std::string> near = nearest_names(key, names);
    for (std::size_t i = 0; i < near.size(); ++i)
        text += (i == 0 ? "; did you mean '" : i + 1 == near.size() ? " or '" : ", '") + near[i] + "'";
    text += near.empty() ? "" : "?";
    luaL_where(L, 1);
    lua_pushlstring(L, text.data(), text.size());
    lua_concat(L, 2);
}

// __index of an instance metatable under strict mode: the lookup it replaced
// (upvalue 1, the class table or luabind's function), then the check.
int strict_index(lua_State* L)
{
    lua_settop(L, 2);
    lua_pushvalue(L, lua_upvalueindex(1));
    if (lua_istable(L, 3)) {
        lua_pushvalue(L, 2);
        lua_gettable(L, 3);
    } else {
        lua_pushvalue(L, 1);
        lua_pushvalue(L, 2);
        lua_call(L, 2, 1);
    }
    if (!lua_isnil(L, -1) || lua_type(L, 2) != LUA_TSTRING)
        return 1;
    const luabind::detail::object_rep* obj = luabind::detail::get_instance(L, 1);
    StrictData* d = data(L);
    const RegisteredClass* c = obj && d ? d->regs.find(obj->crep()) : nullptr;
    if (!c || stored_nil(L, 1, 2))
        return 1;
    push_no_member(L, c->name, lua_tostring(L, 2), d->regs.member_names(*c));
    return lua_error(L);
}

// __newindex under strict mode: luabind's store (upvalue 1), and a note of
// names the script stores nil under, which stay readable.
int strict_newindex(lua_State* L)
{
    lua_settop(L, 3);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 2);
    lua_pushvalue(L, 3);
    lua_call(L, 3, 0);
    if (lua_isnil(L, 3)) {
        push_registry_value(L, &stored_nil_key);
        lua_pushvalue(L, 1);
        lua_rawget(L, -2);
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            lua_newtable(L);
            lua_pushvalue(L, 1);
            lua_pushvalue(L, -2);
            lua_rawset(L, -4);
        }
        lua_pushvalue(L, 2);
        lua_pushboolean(L, 1);
        lua_rawset(L, -3);
    }
    return 0;
}

// __index of `sf` and its nested tables: only reached for a name they lack.
int strict_scope_index(lua_State* L)
{
    StrictData* d = data(L);
    const RegisteredClass* c = d ? d->regs.find(lua_tostring(L, lua_upvalueindex(1))) : nullptr;
    if (!c || lua_type(L, 2) != LUA_TSTRING)
        return 0;
    push_no_member(L, c->name, lua_tostring(L, 2), d->regs.scope_names(*c));
    return lua_error(L);
}

// Puts the strict lookups into the metatable at the registry's `ref`, once.
void wrap_metatable(lua_State* L, int ref, std::set<const void*>& done)
{
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
    if (!lua_istable(L, -1) || !done.insert(lua_topointer(L, -1)).second) {
        lua_pop(L, 1);
        return;
    }
    const struct {
        const char* name;
        lua_CFunction wrapper;
    } events[] = {{"__index", strict_index}, {"__newindex", strict_newindex}};
    for (const auto& e : events) {
        lua_getfield(L, -1, e.name);
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            continue;
        }
        lua_pushcclosure(L, e.wrapper, 1);
        lua_setfield(L, -2, e.name);
    }
    lua_pop(L, 1);
}

int open_strict(lua_State* L)
{
    push_registry_value(L, &data_key);
    const bool opened = !lua_isnil(L, -1);
    lua_pop(L, 1);
    if (opened)
        return 0;

    void* memory = lua_newuserdata(L, sizeof(StrictData));
    auto* d = new (memory) StrictData{read_registrations(L)};
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, collect_data);
    lua_setfield(L, -2, "__gc");
    lua_setmetatable(L, -2);
    set_registry_value(L, &data_key);

    lua_newtable(L);
    lua_createtable(L, 0, 1);
    lua_pushliteral(L, "k");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    set_registry_value(L, &stored_nil_key);

    // Every class's instance metatables, made now if no object of the class
    // exists yet, and the shared one (whose __index luabind copies into a
    // class's metatables when a property is added to it later).
    // All are made before any is changed: luabind makes a class's value
    // metatable as a copy of its other one.
    std::vector<int> refs;
    for (const RegisteredClass& c : d->regs.classes) {
        if (!c.rep)
            continue;
        auto* rep = const_cast<luabind::detail::class_rep*>(c.rep);
        refs.push_back(rep->new_instance_metatable(L));
        refs.push_back(rep->value_instance_metatable(L));
    }
    std::set<const void*> done;
    for (int ref : refs)
        wrap_metatable(L, ref, done);
    wrap_metatable(L, luabind::detail::class_registry::get_registry(L)->cpp_instance(), done);

    // sf and its nested tables.
    for (const RegisteredClass& c : d->regs.classes) {
        if (c.rep)
            continue;
        lua_pushvalue(L, LUA_GLOBALSINDEX);
        std::size_t from = 0;
        bool found = true;
        while (found && from <= c.name.size()) {
            const std::size_t dot = std::min(c.name.find('.', from), c.name.size());
            lua_pushlstring(L, c.name.data() + from, dot - from);
            lua_rawget(L, -2);
            lua_remove(L, -2);
            found = lua_istable(L, -1);
            from = dot + 1;
        }
        if (found && !lua_getmetatable(L, -1)) {
            lua_createtable(L, 0, 1);
            lua_pushstring(L, c.name.c_str());
            lua_pushcclosure(L, strict_scope_index, 1);
            lua_setfield(L, -2, "__index");
            lua_setmetatable(L, -2);
        } else if (found) {
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
    }
    return 0;
}

} // namespace

void provide_strict_module(lua_State* L)
{
    lua_getglobal(L, "package");
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, "preload");
        if (lua_istable(L, -1)) {
            lua_pushcfunction(L, open_strict);
            lua_setfield(L, -2, "kiv.strict");
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

} // namespace kiv
