#pragma once

#include <map>
#include <string>
#include <vector>

struct lua_State;

namespace luabind::detail {
class class_rep;
}

namespace kiv {

// What is registered under the global `sf` of a state, read from luabind's
// own records of each class. The API drift test lists it, and the host's
// error hints draw the accepted forms and the names to guess from it.
struct RegisteredClass {
    std::string name;  // "sf.Sprite"; "sf" and "sf.Unicode" for the plain tables
    const luabind::detail::class_rep* rep = nullptr;  // null for a plain table
    std::vector<std::string> bases;
    // luabind's signatures: "void SetPosition(Drawable&,float,float)".
    std::vector<std::string> constructors;
    std::map<std::string, std::vector<std::string>> methods;
    std::map<std::string, std::vector<std::string>> statics;  // free functions of a plain table
    std::map<std::string, bool> properties;  // name -> writable
    std::map<std::string, int> constants;
    // Members, static functions and constants copied from a base are left
    // out: they are listed under the base.
};

// Where a luabind function value was found.
struct RegisteredFunction {
    std::size_t owner;  // index into Registrations::classes
    std::string name;   // the member's name; the class's own name for its construction forms
    enum Kind { kMethod, kStatic, kConstructor } kind;
};

struct Registrations {
    std::vector<RegisteredClass> classes;  // in the order found, plain tables last
    std::vector<std::string> scopes;       // the nested plain tables: "sf.Unicode"
    // The luabind function values (lua_topointer) of every method, static
    // function and construction form.
    std::map<const void*, RegisteredFunction> functions;

    const RegisteredClass* find(const std::string& name) const;
    // The class luabind knows as `rep`, or null.
    const RegisteredClass* find(const luabind::detail::class_rep* rep) const;
    // The registered class luabind names `short_name` ("KeyEvent"), or null.
    const RegisteredClass* find_short(const std::string& short_name) const;

    // What a script can read on an object of `c`: its methods (operators
    // aside) and properties, its bases' included.
    std::vector<std::string> member_names(const RegisteredClass& c) const;
    // What a script can read on the class value or plain table itself: static
    // functions, constants and nested classes and tables, its bases' included.
    std::vector<std::string> scope_names(const RegisteredClass& c) const;
};

// Walks `sf` in L. Uses a few slots of L's stack and leaves it as it was.
Registrations read_registrations(lua_State* L);

} // namespace kiv
