/*
 * Builds extra hint lines for a Lua error message whose text sits at stack index 1, using the
 * luabind class registrations. explain_error runs an Explainer, which reads the registrations and
 * the text of the calling script line, then takes one of two paths. A failed overload call is
 * shown as written, followed by its accepted forms. A missing static, method or field gets "did
 * you mean" suggestions from nearest_names, which ranks candidates by a case-insensitive edit
 * distance. An empty string means there is no hint, including after any exception.
 */
#include "error_hints.hpp"

#include "registrations.hpp"

#include <lua.hpp>
#include <luabind/detail/class_rep.hpp>
#include <luabind/detail/object_rep.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <regex>
#include <set>

namespace kiv {

namespace {

// Casts through unsigned char because std::tolower is undefined for negative char values.
std::string lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Optimal string alignment distance: insertions, deletions, substitutions
// and swaps of two neighbours ("Spcae" for "Space") each cost one.
std::size_t edit_distance(const std::string& a, const std::string& b)
{
    // d[i][j] is the distance between the first i characters of a and the first j of b. Trace for
    // "Spcae" and "Space": d[4][4] takes the swap, d[2][2] + 1 = 1, and the matching 'e' keeps
    // d[5][5] at 1.
    const std::size_t n = a.size(), m = b.size();
    std::vector<std::vector<std::size_t>> d(n + 1, std::vector<std::size_t>(m + 1));
    // Against an empty prefix, the distance is the other prefix's length.
    for (std::size_t i = 0; i <= n; ++i)
        d[i][0] = i;
    for (std::size_t j = 0; j <= m; ++j)
        d[0][j] = j;
    for (std::size_t i = 1; i <= n; ++i)
        for (std::size_t j = 1; j <= m; ++j) {
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // Two neighbours swapped costs one edit, counted from the table two steps back.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[n][m];
}

// {"a", "b", "c"} gives "'a', 'b' or 'c'", one name gives "'a'" and an empty list gives "".
std::string quoted_list(const std::vector<std::string>& names)
{
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i)
            out += i + 1 == names.size() ? " or " : ", ";
        out += "'" + names[i] + "'";
    }
    return out;
}

// The text of line `line` of the file a chunk named `source` came from.
std::string source_line(const char* source, int line)
{
    // Only chunk names starting with '@' name a file; the path follows the '@'.
    if (!source || *source != '@' || line <= 0)
        return {};
    std::ifstream in(source + 1, std::ios::binary);
    std::string text;
    // Reads lines until number `line` is held in text. A file that is too short leaves the stream
    // failed, so the result is empty.
    for (int i = 0; i < line && std::getline(in, text); ++i) {
    }
    return in ? text : std::string();
}

// What the script wrote in front of NAME in "RECEIVER:NAME(" or
// "RECEIVER.NAME" on the calling line: "window", "sf.Shape", "self.hero".
std::string receiver_in(const std::string& line, const std::string& name, char* separator)
{
    if (line.empty() || name.empty())
        return {};
    try {
        // The name goes into the pattern unescaped; a pattern that will not compile throws, is
        // caught, and gives "". The greedy dotted receiver backtracks to the last separator, so
        // "self.hero.Move(" with name Move gives "self.hero" and '.'.
        const std::regex pattern("([A-Za-z_][A-Za-z0-9_.]*)\\s*([:.])\\s*" + name + "\\b");
        std::smatch match;
        // The leftmost match on the line wins; separator is written only on a match.
        if (std::regex_search(line, match, pattern)) {
            if (separator)
                *separator = match[2].str()[0];
            return match[1].str();
        }
    } catch (...) {
    }
    return {};
}

// One explanation for one error: run fills the fields below, then explain_call or explain_name
// reads them.
class Explainer {
public:
    explicit Explainer(lua_State* L) : L(L) {}

    std::string run()
    {
        // Room for the walk of the registrations and the values read.
        if (!lua_isstring(L, 1) || !lua_checkstack(L, 64))
            return {};
        regs = read_registrations(L);
        message = lua_tostring(L, 1);
        lua_Debug raiser;
        // Level 0 is the running function, so level 1 is the one that raised the error; without it
        // there is nothing to explain.
        if (!lua_getstack(L, 1, &raiser))
            return {};
        lua_getinfo(L, "nSl", &raiser);
        // The script line that made the call or raised the error.
        for (int level = 1; lua_getstack(L, level, &caller); ++level) {
            lua_getinfo(L, "Sl", &caller);
            if (caller.currentline > 0) {
                line = source_line(caller.source, caller.currentline);
                break;
            }
        }
        // rfind(prefix, 0) == 0 tests for a prefix; these two prefixes mark luabind's failed
        // overload resolution.
        if (message.rfind("No matching overload found", 0) == 0 || message.rfind("Ambiguous", 0) == 0)
            return explain_call(raiser);
        return explain_name(raiser);
    }

private:
    lua_State* L;
    Registrations regs;
    std::string message;
    lua_Debug caller{};
    // The calling script line's text, or empty.
    std::string line;

    // Script name of a registered class known by luabind's short name
    // ("Vector2f" -> "sf.Vector2f").
    std::string script_class(const std::string& short_name) const
    {
        const RegisteredClass* c = regs.find_short(short_name);
        return c ? c->name : short_name;
    }

    // A luabind parameter type in Lua terms.
    std::string lua_type_of(std::string type) const
    {
        // Removes the suffix as many times as it repeats at the end.
        auto strip = [&](const std::string& suffix) {
            while (type.size() >= suffix.size() && type.compare(type.size() - suffix.size(), suffix.size(), suffix) == 0)
                type.erase(type.size() - suffix.size());
        };
        // Checked before stripping, because stripping removes the '*'.
        const bool pointer = type.find('*') != std::string::npos;
        // Three rounds peel mixed orders: "Foo const* const&" becomes "Foo const*" after the first
        // round and "Foo" after the second.
        for (int i = 0; i < 3; ++i) {
            strip("&");
            strip("*");
            strip(" const");
        }
        // "custom [T]" becomes T: the prefix is 8 characters, and the trailing ']' makes 9.
        if (type.rfind("custom [", 0) == 0 && type.back() == ']')
            type = type.substr(8, type.size() - 9);
        static const std::set<std::string> numbers = {
            "float", "double", "long double", "char", "signed char", "unsigned char", "short", "unsigned short",
            "int", "unsigned int", "long", "unsigned long", "long long", "unsigned long long"};
        if (type == "char" && pointer)
            return "string";
        if (numbers.count(type))
            return "number";
        if (type == "bool")
            return "boolean";
        if (type == "std::string")
            return "string";
        if (type == "luabind::object")
            return "any value";
        if (type == "table")
            return "table";
        // Anything else is taken as a class. A pointer also accepts nil, as in "sf.Image or nil".
        std::string cls = script_class(type);
        return pointer ? cls + " or nil" : cls;
    }

    // The parameters of a luabind signature "R NAME(A,B<C,D>,E)".
    static std::vector<std::string> parameters(const std::string& signature)
    {
        // "void f(lua_State*,Foo&,map<int,int>)" gives {"Foo&", "map<int,int>"}: commas inside
        // brackets do not split.
        std::vector<std::string> out;
        const std::size_t open = signature.find('(');
        // Something that is not a parenthesised signature gives no parameters.
        if (open == std::string::npos || signature.back() != ')')
            return out;
        const std::string inside = signature.substr(open + 1, signature.size() - open - 2);
        int depth = 0;
        std::string current;
        for (char c : inside) {
            if (c == '<' || c == '(' || c == '[')
                ++depth;
            else if (c == '>' || c == ')' || c == ']')
                --depth;
            if (c == ',' && depth == 0) {
                out.push_back(current);
                current.clear();
            } else {
                current += c;
            }
        }
        // An empty list "()" pushes nothing, so the result is an empty vector.
        if (!current.empty())
            out.push_back(current);
        // A leading lua_State* parameter is dropped, so the forms list only what the script
        // passes.
        if (!out.empty() && out.front() == "lua_State*")
            out.erase(out.begin());
        return out;
    }

    // What a script value is, as the call shows it: plain values as written,
    // objects by their class.
    std::string describe_value(int index)
    {
        switch (lua_type(L, index)) {
        case LUA_TNIL:
            return "nil";
        case LUA_TBOOLEAN:
            return lua_toboolean(L, index) ? "true" : "false";
        case LUA_TNUMBER: {
            char text[32];
            // %.14g prints 3 as "3" and 0.1 as "0.1", not "0.10000000000000001".
            std::snprintf(text, sizeof text, "%.14g", lua_tonumber(L, index));
            return text;
        }
        case LUA_TSTRING: {
            std::size_t length = 0;
            const char* s = lua_tolstring(L, index, &length);
            // Shows at most 24 bytes, with control bytes as '?' and "..." when cut.
            std::string shown(s, std::min<std::size_t>(length, 24));
            for (char& c : shown)
                if (static_cast<unsigned char>(c) < 32)
                    c = '?';
            return "\"" + shown + (length > 24 ? "...\"" : "\"");
        }
        case LUA_TUSERDATA: {
            // A bound object is named by its registered class, or else by luabind's own class
            // name.
            if (const luabind::detail::object_rep* obj = luabind::detail::get_instance(L, index)) {
                const RegisteredClass* c = regs.find(obj->crep());
                return c ? c->name : std::string(obj->crep()->name());
            }
            // The class table itself, as when a constructor is called.
            if (luabind::detail::is_class_rep(L, index)) {
                const RegisteredClass* c = regs.find(static_cast<const luabind::detail::class_rep*>(lua_touserdata(L, index)));
                return c ? c->name : "a class";
            }
            return "userdata";
        }
        default:
            return luaL_typename(L, index);
        }
    }

    // The values in the slots of the frame `ar` (a C function's arguments).
    std::vector<std::string> arguments(lua_Debug& ar, std::vector<const luabind::detail::class_rep*>* classes)
    {
        std::vector<std::string> out;
        // lua_getlocal pushes each value; the loop stops at slot 63, at the last slot, or when the
        // stack cannot grow by 2.
        for (int i = 1; i < 64 && lua_checkstack(L, 2); ++i) {
            if (!lua_getlocal(L, &ar, i))
                break;
            out.push_back(describe_value(-1));
            // classes stays parallel to out, with nullptr for values that are not bound objects.
            if (classes) {
                const luabind::detail::object_rep* obj = lua_type(L, -1) == LUA_TUSERDATA ? luabind::detail::get_instance(L, -1) : nullptr;
                classes->push_back(obj ? obj->crep() : nullptr);
            }
            lua_pop(L, 1);
        }
        return out;
    }

    static std::string joined(const std::vector<std::string>& list, std::size_t from)
    {
        std::string out;
        for (std::size_t i = from; i < list.size(); ++i)
            out += (i > from ? ", " : "") + list[i];
        return out;
    }

    // Walks the base classes depth first; a null rep derives from nothing.
    static bool derives(const luabind::detail::class_rep* rep, const luabind::detail::class_rep* base)
    {
        if (!rep)
            return false;
        if (rep == base)
            return true;
        for (const luabind::detail::class_rep* b : rep->bases())
            if (derives(b, base))
                return true;
        return false;
    }

    std::string explain_call(lua_Debug& raiser)
    {
        // Only C functions are tried, since those are what luabind binds.
        if (*raiser.what != 'C')
            return {};
        // The pushed function's address is the key into regs.functions.
        lua_getinfo(L, "f", &raiser);
        const void* function = lua_topointer(L, -1);
        lua_pop(L, 1);
        std::vector<const luabind::detail::class_rep*> classes;
        std::vector<std::string> args = arguments(raiser, &classes);

        const RegisteredClass* owner = nullptr;
        std::string name;
        RegisteredFunction::Kind kind = RegisteredFunction::kMethod;
        // A registered function gives its owner, name and kind directly. Otherwise the only case
        // handled is a constructor, recognised from its first slot.
        const auto found = regs.functions.find(function);
        if (found != regs.functions.end()) {
            owner = &regs.classes[found->second.owner];
            name = found->second.name;
            kind = found->second.kind;
        } else if (raiser.name && !args.empty() && lua_getlocal(L, &raiser, 1)) {
            // A class called to construct: its __call has the class first,
            // replaced by the new object before the forms are tried.
            if (luabind::detail::is_class_rep(L, -1))
                owner = regs.find(static_cast<const luabind::detail::class_rep*>(lua_touserdata(L, -1)));
            else if (lua_type(L, -1) == LUA_TUSERDATA)
                if (const luabind::detail::object_rep* obj = luabind::detail::get_instance(L, -1))
                    owner = regs.find(obj->crep());
            lua_pop(L, 1);
            if (owner) {
                const std::string& n = owner->name;
                const std::string called = raiser.name;
                // Keeps the owner only when its name is longer than the called name and ends with
                // it, as "sf.Vector2f" called as "Vector2f".
                if (n.size() <= called.size() || n.compare(n.size() - called.size(), std::string::npos, called) != 0)
                    owner = nullptr;
            }
            if (owner) {
                kind = RegisteredFunction::kConstructor;
                name = owner->name;
            }
        }
        if (!owner)
            return {};
        // An operator Lua called as a metamethod: the line shows no call to
        // name, so there is nothing to point at.
        const std::string namewhat = raiser.namewhat ? raiser.namewhat : "";
        // Names starting with "__" that Lua reached as a metamethod, or with no name kind, give no
        // hint.
        if (name.rfind("__", 0) == 0 && (namewhat.empty() || namewhat == "metamethod"))
            return {};

        std::string out;
        std::vector<std::string> signatures;
        std::string written, form_prefix;
        bool colon = raiser.namewhat && std::string(raiser.namewhat) == "method";
        // The constructor's first slot is the class or the new object, so the written arguments
        // start at index 1.
        if (kind == RegisteredFunction::kConstructor) {
            signatures = owner->constructors;
            written = name + "(" + joined(args, 1) + ")";
            form_prefix = name;
        } else if (kind == RegisteredFunction::kStatic) {
            // at() throws for an unknown name; explain_error turns that into "".
            signatures = owner->statics.at(name);
            written = owner->name + "." + name + "(" + joined(args, 0) + ")";
            form_prefix = owner->name + "." + name;
        } else {
            signatures = owner->methods.at(name);
            char separator = colon ? ':' : '.';
            // The separator on the script line overrides the one Lua reported, and so decides
            // which arguments are shown.
            std::string receiver = receiver_in(line, name, &separator);
            if (receiver.empty())
                receiver = "object";
            colon = separator == ':';
            written = receiver + (colon ? ":" : ".") + name + "(" + joined(args, colon ? 1 : 0) + ")";
            form_prefix = receiver + ":" + name;
            // Example: "win.Draw(s)", where s is not of the owner class, adds the note that Draw
            // needs ':'.
            if (!colon && (classes.empty() || !derives(classes.front(), owner->rep)))
                out += "  " + receiver + "." + name + " is a method: called with '.', it gets no object; call it with ':' as "
                     + receiver + ":" + name + "(...)\n";
        }
        // The call goes first, followed by any '.' note built above.
        out = "  the call: " + written + "\n" + out;
        std::string forms;
        for (const std::string& signature : signatures) {
            std::vector<std::string> params = parameters(signature);
            // The object: the one being constructed, or the one a method is called on.
            if (kind != RegisteredFunction::kStatic && !params.empty())
                params.erase(params.begin());
            for (std::string& p : params)
                p = lua_type_of(p);
            forms += "    " + form_prefix + "(" + joined(params, 0) + ")\n";
        }
        // With no signatures, the forms section is left out.
        if (!forms.empty())
            out += "  accepted forms:\n" + forms;
        return out;
    }

    // The value of a variable named `name` as the frame `level` sees it: a
    // local, an upvalue of its function, or a global. Pushes it, or nothing.
    bool push_variable(int level, const std::string& name)
    {
        lua_Debug ar;
        if (!lua_getstack(L, level, &ar) || !lua_checkstack(L, 3))
            return false;
        // The last local of that name is the one in scope.
        bool found = false;
        for (int i = 1;; ++i) {
            const char* local = lua_getlocal(L, &ar, i);
            if (!local)
                break;
            if (name == local) {
                if (found)
                    lua_remove(L, -2);
                found = true;
            } else {
                lua_pop(L, 1);
            }
        }
        if (found)
            return true;
        // Pushes the frame's function so its upvalues can be read; lua_remove then drops it from
        // under a found value.
        lua_getinfo(L, "f", &ar);
        for (int i = 1;; ++i) {
            const char* up = lua_getupvalue(L, -1, i);
            if (!up)
                break;
            if (name == up) {
                lua_remove(L, -2);
                return true;
            }
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        lua_pushstring(L, name.c_str());
        // A raw read of the globals table bypasses any __index; a nil global counts as not found.
        lua_rawget(L, LUA_GLOBALSINDEX);
        if (!lua_isnil(L, -1))
            return true;
        lua_pop(L, 1);
        return false;
    }

    std::string guess_line(const std::string& name, const std::vector<std::string>& names)
    {
        const std::vector<std::string> near = nearest_names(name, names);
        return near.empty() ? std::string() : "  did you mean " + quoted_list(near) + "?\n";
    }

    std::string explain_name(lua_Debug& raiser)
    {
        std::smatch match;
        // luabind's message for a missing name in a class scope, matched on its short class name.
        static const std::regex no_static("^no static '([^']*)' in class '([^']*)'");
        if (std::regex_search(message, match, no_static)) {
            // A class's own scope: its static functions, constants and nested classes.
            const std::string cls = script_class(match[2].str());
            const RegisteredClass* c = regs.find(cls);
            // An unregistered class gives no hint.
            if (!c)
                return {};
            std::vector<std::string> names;
            names = regs.scope_names(*c);
            return guess_line(match[1].str(), names);
        }
        // Lua's "attempt to call/index ... (a nil value)" wording; only method, field and global
        // are matched.
        static const std::regex missing("(method|field|global) '([A-Za-z_][A-Za-z0-9_]*)' \\(a nil value\\)");
        // An error raised inside a C function is not explained here.
        if (!std::regex_search(message, match, missing) || *raiser.what == 'C')
            return {};
        const std::string what = match[1].str(), name = match[2].str();
        std::vector<std::string> names;
        if (what == "global") {
            return {};
        }
        const std::string receiver = receiver_in(line, name, nullptr);
        // A receiver in the sf namespace is searched as a scope. An unknown scope leaves names
        // empty, which gives "".
        if (receiver == "sf" || receiver.rfind("sf.", 0) == 0) {
            if (const RegisteredClass* c = regs.find(receiver))
                names = regs.scope_names(*c);
            return guess_line(name, names);
        }
        // The receiver's class when it is a variable holding a bound object.
        if (!receiver.empty() && receiver.find('.') == std::string::npos && push_variable(1, receiver)) {
            const luabind::detail::object_rep* obj = lua_type(L, -1) == LUA_TUSERDATA ? luabind::detail::get_instance(L, -1) : nullptr;
            const RegisteredClass* c = obj ? regs.find(obj->crep()) : nullptr;
            lua_pop(L, 1);
            if (c) {
                names = regs.member_names(*c);
                std::string out = guess_line(name, names);
                // substr(1) drops one of the two leading spaces, giving "  win is an sf.Window:
                // did you mean 'Draw'?".
                return out.empty() ? out : "  " + receiver + " is an " + c->name + ":" + out.substr(1);
            }
            // A variable that holds no bound object gives no hint and does not fall through to the
            // search of all methods.
            return {};
        }
        // A method of an object the line does not name: any class's methods.
        if (what == "method") {
            // With no usable receiver, the members of every registered class are pooled.
            for (const RegisteredClass& c : regs.classes) {
                const std::vector<std::string> more = regs.member_names(c);
                names.insert(names.end(), more.begin(), more.end());
            }
            return guess_line(name, names);
        }
        return {};
    }
};

} // namespace

// Returns up to 3 distinct names at the smallest distance within the limit. The exact name,
// compared case-sensitively, is skipped, so "draw" still suggests "Draw".
std::vector<std::string> nearest_names(const std::string& name, const std::vector<std::string>& names)
{
    const std::string key = lower(name);
    // A slip: one edit, or one in three letters of a longer name.
    const std::size_t limit = std::max<std::size_t>(1, name.size() / 3);
    std::size_t best = limit;
    std::vector<std::string> out;
    for (const std::string& candidate : names) {
        if (candidate == name)
            continue;
        const std::size_t d = edit_distance(key, lower(candidate));
        if (d > limit)
            continue;
        // A closer candidate discards the earlier ones; best starts at limit, so candidates at
        // exactly the limit also qualify.
        if (d < best) {
            best = d;
            out.clear();
        }
        if (d == best && out.size() < 3 && std::find(out.begin(), out.end(), candidate) == out.end())
            out.push_back(candidate);
    }
    return out;
}

std::string explain_error(lua_State* L)
{
    // Any exception, such as a regex error or an at() miss, yields no hint, not a failure.
    try {
        return Explainer(L).run();
    } catch (...) {
        return {};
    }
}

} // namespace kiv
