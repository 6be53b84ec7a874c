/*
 * Reads what luabind has registered under the global sf into a Registrations record. Walker::find
 * walks sf depth first, recording each class once by its class_rep, each nested plain table, and
 * the luabind free functions of plain tables. describe then reads each class's instance table and
 * its static table, leaving out any entry whose value equals a base's. The plain tables are
 * appended after the classes. The Registrations lookups are linear scans by name, and member_names
 * and scope_names follow bases by name.
 */
#include "registrations.hpp"

#include <luabind/detail/call.hpp>
#include <luabind/detail/class_rep.hpp>
#include <luabind/lua_include.hpp>
#include <luabind/make_function.hpp>

namespace kiv {

namespace {

using luabind::detail::class_rep;

// Signatures of the overloads of a luabind function at `index`, or an empty
// list for any other value.
std::vector<std::string> overloads(lua_State* L, int index, const char* name)
{
    std::vector<std::string> result;
    // Anything that is not a luabind C function gives an empty list.
    if (!lua_iscfunction(L, index) || !luabind::detail::is_luabind_function(L, index))
        return result;
    lua_getupvalue(L, index, 1);
    // Upvalue 1 is a userdata holding a pointer to the first overload; further overloads are
    // chained through next.
    auto* first = *static_cast<luabind::detail::function_object**>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    for (const luabind::detail::function_object* f = first; f; f = f->next) {
        // format_signature pushes the signature string, which is copied and then popped.
        f->format_signature(L, name);
        result.emplace_back(lua_tostring(L, -1));
        lua_pop(L, 1);
    }
    return result;
}

struct Walker {
    lua_State* L;
    Registrations& out;
    // The first name each class_rep is reached under; a class reached again is skipped, which also
    // stops the walk from recursing into it twice.
    std::map<const class_rep*, std::string> names;
    std::vector<std::pair<std::string, const class_rep*>> classes;
    // Free functions of each plain table (sf and its nested scopes), and
    // their function values.
    std::map<std::string, std::map<std::string, std::pair<std::vector<std::string>, const void*>>> functions;

    // Records the classes and plain tables reachable from the table on top:
    // a plain table (sf, a nested scope) or, when `in_class`, a class's own
    // scope (its static functions and nested classes).
    void find(const std::string& prefix, bool in_class)
    {
        // Each nested level adds a key, a value and possibly a default table, so stack space is
        // ensured at every level.
        lua_checkstack(L, 8);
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
                    out.scopes.push_back(name);
                    // The empty entry keeps a nested table listed even when it has no free
                    // functions.
                    functions[name];
                    find(name, false);
                } else if (!in_class && lua_iscfunction(L, -1)
                           && luabind::detail::is_luabind_function(L, -1)) {
                    // Functions in a class's own scope are skipped here; describe lists them as
                    // statics.
                    functions[prefix][lua_tostring(L, -2)]
                        = {overloads(L, -1, lua_tostring(L, -2)), lua_topointer(L, -1)};
                }
            }
            // Pops only the value, leaving the key for lua_next; a nested table found at 251 is
            // popped here too, after its own walk.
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
            // The stack holds the value being checked, the base's table, and the base's entry for
            // the key, so -3 is the value under test.
            const bool same = lua_rawequal(L, -1, -3);
            lua_pop(L, 2);
            if (same)
                return true;
        }
        return false;
    }

    void note_function(std::size_t owner, const std::string& name, RegisteredFunction::Kind kind)
    {
        // Property entries never reach this; emplace keeps the first record when one function
        // value is found twice.
        if (lua_iscfunction(L, -1))
            out.functions.emplace(lua_topointer(L, -1), RegisteredFunction{owner, name, kind});
    }

    void describe(const std::string& name, const class_rep* crep)
    {
        // The index is taken before emplace_back because RegisteredFunction::owner refers to it.
        const std::size_t index = out.classes.size();
        out.classes.emplace_back();
        RegisteredClass& cls = out.classes.back();
        cls.name = name;
        cls.rep = crep;
        for (const class_rep* base : crep->bases())
            cls.bases.push_back(names.count(base) ? names[base] : base->name());

        lua_checkstack(L, 8);
        crep->get_table(L);
        // An absolute index, so the loop can push and pop above it.
        const int table = lua_gettop(L);
        lua_pushnil(L);
        while (lua_next(L, table)) {
            if (lua_type(L, -2) == LUA_TSTRING) {
                const char* key = lua_tostring(L, -2);
                // __init (the construction forms) is taken from the class's own scope.
                if (std::string(key) != "__init" && !inherited(crep, key, false)) {
                    if (lua_tocfunction(L, -1) == &luabind::detail::property_tag) {
                        lua_getupvalue(L, -1, 2);
                        // A non-nil upvalue 2 on luabind's property closure marks the property as
                        // writable.
                        cls.properties[key] = !lua_isnil(L, -1);
                        lua_pop(L, 1);
                    } else {
                        cls.methods[key] = overloads(L, -1, key);
                        note_function(index, key, RegisteredFunction::kMethod);
                    }
                }
            }
            lua_pop(L, 1);
        }
        lua_pop(L, 1);

        crep->get_default_table(L);
        lua_pushnil(L);
        // The default table pushed at 322 occupies the same absolute slot as the instance table
        // popped at 320, so `table` still refers to it.
        while (lua_next(L, table)) {
            // Nested classes are left out here; find has already recorded them under their own
            // names.
            if (lua_type(L, -2) == LUA_TSTRING && !luabind::detail::is_class_rep(L, -1)) {
                const char* key = lua_tostring(L, -2);
                if (std::string(key) == "__init") {
                    cls.constructors = overloads(L, -1, name.c_str());
                    note_function(index, name, RegisteredFunction::kConstructor);
                } else if (!inherited(crep, key, true)) {
                    cls.statics[key] = overloads(L, -1, key);
                    note_function(index, key, RegisteredFunction::kStatic);
                }
            }
            lua_pop(L, 1);
        }
        lua_pop(L, 1);

        for (const auto& [key, value] : crep->static_constants()) {
            bool from_base = false;
            // Unlike methods, a constant counts as inherited whenever any base has the same key,
            // whatever its value.
            for (const class_rep* base : crep->bases())
                from_base = from_base || base->static_constants().count(key);
            if (!from_base)
                cls.constants[key] = value;
        }
    }
};

} // namespace

const RegisteredClass* Registrations::find(const std::string& name) const
{
    for (const RegisteredClass& c : classes)
        if (c.name == name)
            return &c;
    return nullptr;
}

const RegisteredClass* Registrations::find(const luabind::detail::class_rep* rep) const
{
    for (const RegisteredClass& c : classes)
        if (rep && c.rep == rep)
            return &c;
    return nullptr;
}

const RegisteredClass* Registrations::find_short(const std::string& short_name) const
{
    for (const RegisteredClass& c : classes) {
        const std::string& n = c.name;
        // Example: "sf.Event.KeyEvent" (17 characters) with "KeyEvent" (8 characters) checks n[8],
        // which is '.', so it matches; the first match in classes order wins.
        if (c.rep && n.size() > short_name.size() && n[n.size() - short_name.size() - 1] == '.'
            && n.compare(n.size() - short_name.size(), std::string::npos, short_name) == 0)
            return &c;
    }
    return nullptr;
}

std::vector<std::string> Registrations::member_names(const RegisteredClass& c) const
{
    std::vector<std::string> out;
    // Names starting with "__" (operators and other metamethods) are left out.
    for (const auto& m : c.methods)
        if (m.first.rfind("__", 0) != 0)
            out.push_back(m.first);
    for (const auto& p : c.properties)
        out.push_back(p.first);
    // Bases are followed by name, so a name reachable through more than one base can appear more
    // than once.
    for (const std::string& base : c.bases)
        if (const RegisteredClass* b = find(base)) {
            std::vector<std::string> more = member_names(*b);
            out.insert(out.end(), more.begin(), more.end());
        }
    return out;
}

std::vector<std::string> Registrations::scope_names(const RegisteredClass& c) const
{
    std::vector<std::string> out;
    for (const auto& f : c.statics)
        out.push_back(f.first);
    for (const auto& k : c.constants)
        out.push_back(k.first);
    const std::string prefix = c.name + ".";
    for (const RegisteredClass& nested : classes)
        if (nested.name.compare(0, prefix.size(), prefix) == 0 && nested.name.find('.', prefix.size()) == std::string::npos)
            out.push_back(nested.name.substr(prefix.size()));
    for (const std::string& base : c.bases)
        if (const RegisteredClass* b = find(base)) {
            std::vector<std::string> more = scope_names(*b);
            out.insert(out.end(), more.begin(), more.end());
        }
    return out;
}

Registrations read_registrations(lua_State* L)
{
    Registrations out;
    Walker walker{L, out, {}, {}, {}};
    lua_checkstack(L, 4);
    lua_getglobal(L, "sf");
    if (lua_istable(L, -1)) {
        // sf gets an entry even when it has no free functions; if sf is not a table, the result is
        // empty.
        walker.functions["sf"];
        walker.find("sf", false);
    }
    lua_pop(L, 1);

    // Every class is found before any is described, so bases resolve to their sf names.
    for (const auto& [name, crep] : walker.classes)
        walker.describe(name, crep);
    // sf itself and its nested scopes, with their free functions as statics.
    for (const auto& [scope, fns] : walker.functions) {
        // Plain tables come after all classes, in the std::map's key order, each owning its free
        // functions as statics.
        const std::size_t index = out.classes.size();
        out.classes.emplace_back();
        out.classes.back().name = scope;
        for (const auto& [fname, entry] : fns) {
            out.classes.back().statics[fname] = entry.first;
            out.functions.emplace(entry.second, RegisteredFunction{index, fname, RegisteredFunction::kStatic});
        }
    }
    return out;
}

} // namespace kiv
