// Lists everything registered under the global `sf` of a state, as a Lua
// table, for the test that keeps the API reference and the editor files in
// step with the registrations. Reads luabind's own records of each class.
#include "registrations.hpp"

#include <luabind/detail/call.hpp>
#include <luabind/detail/class_rep.hpp>
#include <luabind/lua_include.hpp>
#include <luabind/make_function.hpp>

#include <map>
#include <string>
#include <vector>

namespace kiv::test {

namespace {

using luabind::detail::class_rep;

// Signatures of the overloads of a luabind function at `index`, or an empty
// list for any other value.
std::vector<std::string> overloads(lua_State* L, int index, const char* name)
{
    std::vector<std::string> result;
    if (!lua_iscfunction(L, index) || !luabind::detail::is_luabind_function(L, index))
        return result;
    lua_getupvalue(L, index, 1);
    auto* first = *static_cast<luabind::detail::function_object**>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    for (const luabind::detail::function_object* f = first; f; f = f->next) {
        f->format_signature(L, name);
        result.emplace_back(lua_tostring(L, -1));
        lua_pop(L, 1);
    }
    return result;
}

void push_string_list(lua_State* L, const std::vector<std::string>& list)
{
    lua_newtable(L);
    for (std::size_t i = 0; i < list.size(); ++i) {
        lua_pushstring(L, list[i].c_str());
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
}

struct Walker {
    lua_State* L;
    std::map<const class_rep*, std::string> names;
    std::vector<std::pair<std::string, const class_rep*>> classes;
    std::vector<std::string> scopes;
    // Free functions of each plain table (sf and its nested scopes).
    std::map<std::string, std::map<std::string, std::vector<std::string>>> functions;

    // Records the classes and plain tables reachable from the table on top:
    // a plain table (sf, a nested scope) or, when `in_class`, a class's own
    // scope (its static functions and nested classes).
    void find(const std::string& prefix, bool in_class)
    {
        lua_pushnil(L);
        while (lua_next(L, -2)) {
            if (lua_type(L, -2) == LUA_TSTRING) {
                const std::string name = prefix + "." + lua_tostring(L, -2);
                if (luabind::detail::is_class_rep(L, -1)) {
                    auto* crep = static_cast<const class_rep*>(lua_touserdata(L, -1));
                    if (!names.count(crep)) {
                        names[crep] = name;
                        classes.emplace_back(name, crep);
                        crep->get_default_table(L);
                        find(name, true);
                        lua_pop(L, 1);
                    }
                } else if (lua_istable(L, -1)) {
                    scopes.push_back(name);
                    functions[name];
                    find(name, false);
                } else if (!in_class && lua_iscfunction(L, -1)
                           && luabind::detail::is_luabind_function(L, -1)) {
                    functions[prefix][lua_tostring(L, -2)] = overloads(L, -1, lua_tostring(L, -2));
                }
            }
            lua_pop(L, 1);
        }
    }

    // Whether the value on top is the one `key` holds in a base's table
    // (copied down at registration, not declared by the class).
    bool inherited(const class_rep* crep, const char* key, bool statics)
    {
        for (const class_rep* base : crep->bases()) {
            if (statics)
                base->get_default_table(L);
            else
                base->get_table(L);
            lua_getfield(L, -1, key);
            const bool same = lua_rawequal(L, -1, -3);
            lua_pop(L, 2);
            if (same)
                return true;
        }
        return false;
    }

    // Pushes the description of one class.
    void describe(const std::string& name, const class_rep* crep)
    {
        lua_newtable(L);
        const int cls = lua_gettop(L);
        lua_pushstring(L, name.c_str());
        lua_setfield(L, cls, "name");

        std::vector<std::string> bases;
        for (const class_rep* base : crep->bases())
            bases.push_back(names.count(base) ? names[base] : base->name());
        push_string_list(L, bases);
        lua_setfield(L, cls, "bases");
        push_string_list(L, {});  // replaced below when the class has __init
        lua_setfield(L, cls, "constructors");

        lua_newtable(L);  // name -> overload signatures
        const int methods = lua_gettop(L);
        lua_newtable(L);  // name -> "read-write" | "read-only"
        const int properties = lua_gettop(L);
        lua_newtable(L);  // static functions: name -> overload signatures
        const int statics = lua_gettop(L);
        lua_newtable(L);  // name -> value
        const int constants = lua_gettop(L);

        crep->get_table(L);
        const int table = lua_gettop(L);
        lua_pushnil(L);
        while (lua_next(L, table)) {
            if (lua_type(L, -2) == LUA_TSTRING) {
                const char* key = lua_tostring(L, -2);
                // __init (the construction forms) is taken from the class's own scope.
                if (std::string(key) != "__init" && !inherited(crep, key, false)) {
                    if (lua_tocfunction(L, -1) == &luabind::detail::property_tag) {
                        lua_getupvalue(L, -1, 2);
                        lua_pushstring(L, lua_isnil(L, -1) ? "read-only" : "read-write");
                        lua_setfield(L, properties, key);
                        lua_pop(L, 1);
                    } else {
                        push_string_list(L, overloads(L, -1, key));
                        lua_setfield(L, methods, key);
                    }
                }
            }
            lua_pop(L, 1);
        }
        lua_pop(L, 1);

        crep->get_default_table(L);
        lua_pushnil(L);
        while (lua_next(L, table)) {
            if (lua_type(L, -2) == LUA_TSTRING && !luabind::detail::is_class_rep(L, -1)) {
                const char* key = lua_tostring(L, -2);
                if (std::string(key) == "__init") {
                    // The construction forms.
                    push_string_list(L, overloads(L, -1, name.c_str()));
                    lua_setfield(L, cls, "constructors");
                } else if (!inherited(crep, key, true)) {
                    push_string_list(L, overloads(L, -1, key));
                    lua_setfield(L, statics, key);
                }
            }
            lua_pop(L, 1);
        }
        lua_pop(L, 1);

        for (const auto& [key, value] : crep->static_constants()) {
            bool from_base = false;
            for (const class_rep* base : crep->bases())
                from_base = from_base || base->static_constants().count(key);
            if (from_base)
                continue;
            lua_pushinteger(L, value);
            lua_setfield(L, constants, key);
        }

        lua_setfield(L, cls, "constants");
        lua_setfield(L, cls, "statics");
        lua_setfield(L, cls, "properties");
        lua_setfield(L, cls, "methods");
    }
};

} // namespace

int push_registrations(lua_State* L)
{
    Walker walker{L, {}, {}, {}};
    lua_getglobal(L, "sf");
    if (lua_istable(L, -1)) {
        walker.functions["sf"];
        walker.find("sf", false);
    }
    lua_pop(L, 1);

    lua_newtable(L);
    lua_newtable(L);
    for (std::size_t i = 0; i < walker.classes.size(); ++i) {
        walker.describe(walker.classes[i].first, walker.classes[i].second);
        lua_setfield(L, -2, walker.classes[i].first.c_str());
    }
    // sf itself and its nested scopes, with their free functions as statics.
    for (const auto& [scope, fns] : walker.functions) {
        lua_newtable(L);
        for (const char* field : {"bases", "constructors", "methods", "properties", "constants"}) {
            lua_newtable(L);
            lua_setfield(L, -2, field);
        }
        lua_newtable(L);
        for (const auto& [fname, signatures] : fns) {
            push_string_list(L, signatures);
            lua_setfield(L, -2, fname.c_str());
        }
        lua_setfield(L, -2, "statics");
        lua_pushboolean(L, 1);
        lua_setfield(L, -2, "scope");
        lua_pushstring(L, scope.c_str());
        lua_setfield(L, -2, "name");
        lua_setfield(L, -2, scope.c_str());
    }
    lua_setfield(L, -2, "classes");
    push_string_list(L, walker.scopes);
    lua_setfield(L, -2, "scopes");
    return 1;
}

} // namespace kiv::test
