/*
 * Tests kiv::Lua, which owns a lua_State. Before open() or after close(), every runner and library
 * opener returns false and puts "Not initialized!" in last_error. Once open, run_string and
 * run_file turn errors into text in last_error, which stays until the next failure, and they leave
 * the Lua stack empty. Destroying the object closes the state and runs finalizers. The traced
 * namespace checks that run_file_traced agrees with run_file, fills Failure with a traceback or
 * cannot_open, and checks prepend_package_path.
 */
#include "bindings/bindings.hpp"
#include "lua_state.hpp"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <cstdio>
#include <string>

namespace {

// The exact text every operation on a closed or never-opened state leaves in last_error.
const std::string not_initialized = "Not initialized!";

TEST(LuaState, NeverOpened)
{
    // A default object has no state and is not the main thread, and close on it is allowed.
    kiv::Lua lua;
    EXPECT_EQ(lua.state, nullptr);
    EXPECT_FALSE(lua.is_main_thread);
    EXPECT_FALSE(lua.run_file("x.lua"));
    EXPECT_EQ(lua.last_error, not_initialized);
    lua.last_error.clear();
    EXPECT_FALSE(lua.run_string("return", "chunk"));
    EXPECT_EQ(lua.last_error, not_initialized);
    lua.close();
    EXPECT_EQ(lua.state, nullptr);
}

TEST(LuaState, OpenersFailWhenClosed)
{
    using Opener = bool (kiv::Lua::*)();
    // Member function pointers let every opener be tried the same way, each on a fresh object that
    // was never opened.
    const Opener openers[] = {
        &kiv::Lua::open_all_libs, &kiv::Lua::open_base_lib, &kiv::Lua::open_package_lib,
        &kiv::Lua::open_string_lib, &kiv::Lua::open_table_lib, &kiv::Lua::open_math_lib,
        &kiv::Lua::open_io_lib, &kiv::Lua::open_os_lib, &kiv::Lua::open_debug_lib,
    };
    for (Opener opener : openers) {
        kiv::Lua lua;
        EXPECT_FALSE((lua.*opener)());
        EXPECT_EQ(lua.last_error, not_initialized);
    }
}

TEST(LuaState, OpenCloseThenRun)
{
    kiv::Lua lua;
    ASSERT_TRUE(lua.open());
    EXPECT_NE(lua.state, nullptr);
    EXPECT_TRUE(lua.is_main_thread);
    // close clears both the state and is_main_thread, and a second close on a closed object is
    // allowed.
    lua.close();
    EXPECT_EQ(lua.state, nullptr);
    EXPECT_FALSE(lua.is_main_thread);
    EXPECT_FALSE(lua.run_string("return", "chunk"));
    EXPECT_EQ(lua.last_error, not_initialized);
    lua.close();
}

TEST(LuaState, OpenGivesLuabindGlobals)
{
    kiv::Lua lua;
    ASSERT_TRUE(lua.open());
    // The base library supplies assert and type; the script then checks that class, property and
    // super are global functions.
    ASSERT_TRUE(lua.open_base_lib());
    EXPECT_TRUE(lua.run_string(
        "assert(type(class) == 'function') assert(type(property) == 'function')"
        " assert(type(super) == 'function')", "=t"))
        << lua.last_error;
}

TEST(LuaState, FailureTextSurvivesLaterSuccess)
{
    kiv::Lua lua;
    ASSERT_TRUE(lua.open());
    ASSERT_TRUE(lua.open_all_libs());
    // A chunk name starting with '=' is used as given, so the position reads "c:1:".
    EXPECT_FALSE(lua.run_string("error('first')", "=c"));
    const std::string first = lua.last_error;
    EXPECT_EQ(first, "c:1: first");
    EXPECT_TRUE(lua.run_string("x = 1", "=c"));
    // A later success does not clear last_error; only the next failure replaces it.
    EXPECT_EQ(lua.last_error, first);
}

TEST(LuaState, ErrorTexts)
{
    struct Case {
        const char* code;
        const char* name;
        const char* expected;
    };
    // Level 0 suppresses the position, while error(7) at level 1 gets "c:1: ". Numbers become
    // their text, and other error objects are described by their type.
    const Case cases[] = {
        {"x = = 1", "=my chunk", "my chunk:1: unexpected symbol near '='"},
        {"error(42, 0)", "=c", "42"},
        {"error(1.5, 0)", "=c", "1.5"},
        {"error(7)", "=c", "c:1: 7"},
        {"error({})", "=c", "(error object is a table value)"},
        {"error(true)", "=c", "(error object is a boolean value)"},
        {"error()", "=c", "(error object is a nil value)"},
    };
    for (const Case& c : cases) {
        kiv::Lua lua;
        ASSERT_TRUE(lua.open());
        ASSERT_TRUE(lua.open_all_libs());
        EXPECT_FALSE(lua.run_string(c.code, c.name)) << c.code;
        EXPECT_EQ(lua.last_error, c.expected) << c.code;
        // Whatever the error, the run must leave nothing on the Lua stack.
        EXPECT_EQ(lua_gettop(lua.state), 0) << c.code;
    }
}

TEST(LuaState, MissingFileNamesPath)
{
    kiv::Lua lua;
    ASSERT_TRUE(lua.open());
    const std::string path = "/nonexistent/dir/script.lua";
    EXPECT_FALSE(lua.run_file(path));
    EXPECT_NE(lua.last_error.find("cannot open " + path), std::string::npos) << lua.last_error;
}

// For each library the global is nil after open alone and a table after its opener, with the stack
// left balanced. The base library is checked afterwards through print and _G._G.
TEST(LuaState, SingleLibraryOpeners)
{
    struct Case {
        bool (kiv::Lua::*opener)();
        const char* global;
    };
    const Case cases[] = {
        {&kiv::Lua::open_package_lib, "package"}, {&kiv::Lua::open_string_lib, "string"},
        {&kiv::Lua::open_table_lib, "table"},     {&kiv::Lua::open_math_lib, "math"},
        {&kiv::Lua::open_io_lib, "io"},           {&kiv::Lua::open_os_lib, "os"},
        {&kiv::Lua::open_debug_lib, "debug"},
    };
    for (const Case& c : cases) {
        kiv::Lua lua;
        ASSERT_TRUE(lua.open());
        lua_getglobal(lua.state, c.global);
        EXPECT_TRUE(lua_isnil(lua.state, -1)) << c.global;
        lua_pop(lua.state, 1);
        ASSERT_TRUE((lua.*c.opener)());
        lua_getglobal(lua.state, c.global);
        EXPECT_TRUE(lua_istable(lua.state, -1)) << c.global;
        lua_pop(lua.state, 1);
        EXPECT_EQ(lua_gettop(lua.state), 0);
    }
    kiv::Lua lua;
    ASSERT_TRUE(lua.open());
    ASSERT_TRUE(lua.open_base_lib());
    EXPECT_TRUE(lua.run_string("assert(type(print) == 'function' and _G == _G._G)", "=b"));
}

TEST(LuaState, ChunkWithEmbeddedZero)
{
    kiv::Lua lua;
    ASSERT_TRUE(lua.open());
    ASSERT_TRUE(lua.open_all_libs());
    // The chunk is 21 bytes with a zero inside the string literal, so run_string must use the
    // string's length; #s is then 3.
    const std::string code("s = 'a\0b' result = #s", 21);
    ASSERT_EQ(code.size(), 21u);
    ASSERT_TRUE(lua.run_string(code, "=zero")) << lua.last_error;
    lua_getglobal(lua.state, "result");
    EXPECT_EQ(lua_tointeger(lua.state, -1), 3);
}

TEST(LuaState, NumbersBecomeStringsAsPrintfWritesThem)
{
    // tostring and concatenation must write numbers as "%.14g" does: 1/3 keeps 14 significant
    // digits, and 2^53 = 9007199254740992 becomes 9.007199254741e+15. string.format is checked as
    // well.
    kiv::Lua lua;
    ASSERT_TRUE(lua.open());
    ASSERT_TRUE(lua.open_all_libs());
    // Windows' C library writes exponents with three digits and infinity
    // its own way.
    const std::string code = std::string(R"(
        local zero, two = 0, 2
        local cases = {
            { 0, "0" }, { zero * -1, "-0" }, { -7, "-7" }, { 99999999999999, "99999999999999" },
            { 0.5, "0.5" }, { 1 / 3, "0.33333333333333" },
        })") +
#ifndef _WIN32
                             R"(
        cases[#cases + 1] = { 1e14, "1e+14" }
        cases[#cases + 1] = { -1e14, "-1e+14" }
        cases[#cases + 1] = { two ^ 53, "9.007199254741e+15" }
        cases[#cases + 1] = { 1e300 * 1e300, "inf" })" +
#endif
                             R"(
        for _, c in ipairs(cases) do
            assert(tostring(c[1]) == c[2], c[2] .. " written as " .. tostring(c[1]))
            assert("<" .. c[1] .. ">" == "<" .. c[2] .. ">", c[2] .. " concatenated")
        end
        assert(string.format("%.14g|%5.1f|%d", 42, 2, 3) == "42|  2.0|3")
    )";
    EXPECT_TRUE(lua.run_string(code, "=numbers")) << lua.last_error;
}

// Counts the calls of count_gc, the __gc of the userdata made below.
int collected = 0;

int count_gc(lua_State*)
{
    ++collected;
    return 0;
}

// The userdata stays reachable through the global keep, so only closing the state can finalize it,
// once, when lua is destroyed.
TEST(LuaState, DestructionClosesState)
{
    collected = 0;
    {
        kiv::Lua lua;
        ASSERT_TRUE(lua.open());
        lua_newuserdata(lua.state, 1);
        lua_newtable(lua.state);
        lua_pushcfunction(lua.state, count_gc);
        lua_setfield(lua.state, -2, "__gc");
        lua_setmetatable(lua.state, -2);
        lua_setglobal(lua.state, "keep");
        EXPECT_EQ(collected, 0);
    }
    EXPECT_EQ(collected, 1);
}

// Appends its string argument and ';' to the std::string whose address is upvalue 1;
// luaL_checkstring raises a Lua error for an argument that is not a string.
int note_finalized(lua_State* L)
{
    auto* log = static_cast<std::string*>(lua_touserdata(L, lua_upvalueindex(1)));
    *log += luaL_checkstring(L, 1);
    *log += ';';
    return 0;
}

// Closing the state finalizes the luabind objects that exist then; one that
// a finalizer makes during the close (of a script class or of a bound one)
// is freed without its finalizer (LuaJIT would finalize it after luabind's
// classes are gone).
TEST(LuaState, CloseFinalizesOnlyWhatExisted)
{
    // log is declared outside the block so it can be read after the state is closed.
    std::string log;
    {
        kiv::Lua lua;
        ASSERT_TRUE(lua.open() && lua.open_all_libs());
        // Registers the value types, including sf.Vector2f, which the script uses.
        kiv::register_value_types(lua.state);
        lua_pushlightuserdata(lua.state, &log);
        lua_pushcclosure(lua.state, note_finalized, 1);
        lua_setglobal(lua.state, "note");
        // Only Thing('first') exists when the state closes. Its finalizer makes a second Thing and
        // a Vector2f whose __finalize would also write to log; the expected log shows neither was
        // finalized.
        ASSERT_TRUE(lua.run_string(
            "class 'Thing'\n"
            "function Thing:__init(name) self.name = name end\n"
            "function Thing:__finalize()\n"
            "  note(self.name)\n"
            "  if self.name == 'first' then\n"
            "    made = Thing('made while closing')\n"
            "    vector = sf.Vector2f(1, 2)\n"
            "  end\n"
            "end\n"
            "sf.Vector2f.__finalize = function() note('vector made while closing') end\n"
            "keep = Thing('first')\n",
            "=test"))
            << lua.last_error;
    }
    EXPECT_EQ(log, "first;");
}

} // namespace

namespace traced {

// Writes `code` to a fresh file and returns its path.
std::string script_file(const std::string& code)
{
    // The counter gives every script a new file name within one run.
    static int counter = 0;
    const std::string path = ::testing::TempDir() + "kiv_traced_" + std::to_string(++counter) + ".lua";
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(code.data(), 1, code.size(), f);
    std::fclose(f);
    return path;
}

// run_file_traced leaves exactly the text run_file leaves, whatever failed,
// and the stack as it found it.
TEST(LuaStateTraced, SameErrorTextAsRunFile)
{
    // Recursion until the Lua stack overflows. The LuaJIT branch compares the case by pointer,
    // which works because the array holds this same pointer.
    const char* const lua_stack_overflow = "local function down() return 1 + down() end\ndown()";
    // Covers errors of every kind: plain, from indexing nil, table and number objects, level 0,
    // Lua and C stack overflow, an error caught deep and then one that is not, parser nesting of
    // 300 brackets, syntax, coroutine and metamethod errors, and a success.
    const char* cases[] = {
        "error('plain')",
        "local t = nil\nreturn t.x",
        "error({})",
        "error(42)",
        "error('no position', 0)",
        lua_stack_overflow,
        // C stack overflow: metamethods nest native calls.
        "local t = setmetatable({}, { __index = function(t, k) return t[k] end })\nreturn t.x",
        // An error caught deep inside, then one that is not.
        "local function f(n) if n == 0 then error('deep') end return pcall(f, n - 1) end\n"
        "local ok = f(150)\nerror('after')",
        "local s = string.rep('(', 300)\nloadstring('return ' .. s)()",
        "x = = 1",
        "local co = coroutine.wrap(function() error('in coroutine') end)\nco()",
        "local v = setmetatable({}, { __index = function() error('meta') end }).y",
        "return 1",
    };
    for (const char* code : cases) {
        const std::string path = script_file(code);
        // Two fresh states with every library, so both runs start alike.
        kiv::Lua plain, traced;
        ASSERT_TRUE(plain.open() && plain.open_all_libs());
        ASSERT_TRUE(traced.open() && traced.open_all_libs());
        kiv::Lua::Failure failure;
        const bool plain_ok = plain.run_file(path);
        // The traced run must succeed or fail exactly when the plain run does.
        EXPECT_EQ(traced.run_file_traced(path, failure), plain_ok) << code;
#ifdef LUAJIT_VERSION_NUM
        // LuaJIT has no room left to call a message handler when the Lua
        // stack overflows: the traced run ends with its error in the error
        // handling, "stack overflow" without a position, and no traceback.
        if (code == lua_stack_overflow) {
            EXPECT_EQ(plain.last_error, path + ":1: stack overflow");
            EXPECT_EQ(traced.last_error, "stack overflow");
            EXPECT_TRUE(failure.traceback.empty()) << failure.traceback;
            EXPECT_EQ(lua_gettop(traced.state), 0);
            continue;
        }
#endif
        EXPECT_EQ(traced.last_error, plain.last_error) << code;
        EXPECT_EQ(lua_gettop(traced.state), 0) << code;
        // The file exists, so cannot_open stays false, and a successful run leaves no traceback.
        EXPECT_FALSE(failure.cannot_open) << code;
        if (plain_ok) {
            EXPECT_TRUE(failure.traceback.empty()) << code;
        }
    }
}

TEST(LuaStateTraced, TracebackNamesEachCaller)
{
    const std::string path = script_file(
        "local function inner()\n"
        "  error('deep')\n"
        "end\n"
        "local function middle()\n"
        "  inner()\n"
        "end\n"
        "middle()\n");
    kiv::Lua lua;
    ASSERT_TRUE(lua.open() && lua.open_all_libs());
    kiv::Lua::Failure failure;
    ASSERT_FALSE(lua.run_file_traced(path, failure));
    const std::string& t = failure.traceback;
    // Chunk names keep at most 60 characters: match on the file's tail.
    const std::string name = path.substr(path.rfind('/') + 1);
    // The traceback first gives the position of the error, then each frame, from error inside the
    // C library out to the main chunk.
    EXPECT_NE(t.find("uncaught error at "), std::string::npos) << t;
    EXPECT_NE(t.find(name + ":2\n"), std::string::npos) << t;
    EXPECT_NE(t.find("[C]: in function 'error'"), std::string::npos) << t;
    EXPECT_NE(t.find(name + ":2: in function 'inner'"), std::string::npos) << t;
    EXPECT_NE(t.find(name + ":5: in function 'middle'"), std::string::npos) << t;
    EXPECT_NE(t.find(name + ":7: in main chunk"), std::string::npos) << t;
    // Frames are listed innermost first, so inner comes before middle.
    EXPECT_LT(t.find("'inner'"), t.find("'middle'")) << t;
}

TEST(LuaStateTraced, MissingFileAndClosedState)
{
    kiv::Lua lua;
    kiv::Lua::Failure failure;
    // A closed state gives the same "Not initialized!" as the other runners.
    EXPECT_FALSE(lua.run_file_traced("x.lua", failure));
    EXPECT_EQ(lua.last_error, not_initialized);
    ASSERT_TRUE(lua.open() && lua.open_all_libs());
    EXPECT_FALSE(lua.run_file_traced("/nonexistent/dir/script.lua", failure));
    EXPECT_TRUE(failure.cannot_open);
    EXPECT_TRUE(failure.traceback.empty());
    // failure is reused from the missing-file call, so each call must reset cannot_open itself;
    // here the file exists and only its syntax fails.
    EXPECT_FALSE(lua.run_file_traced(script_file("x = = 1"), failure));
    EXPECT_FALSE(failure.cannot_open);
}

TEST(LuaStateTraced, PrependPackagePath)
{
    kiv::Lua lua;
    // Refused while no state is open.
    EXPECT_FALSE(lua.prepend_package_path("a/?.lua"));
    ASSERT_TRUE(lua.open() && lua.open_all_libs());
    ASSERT_TRUE(lua.run_string("default_path = package.path", "=c"));
    ASSERT_TRUE(lua.prepend_package_path("a/?.lua;b/?/init.lua"));
    // The new entries come first, joined to the old path by a ';'.
    EXPECT_TRUE(lua.run_string("assert(package.path == 'a/?.lua;b/?/init.lua;' .. default_path)", "=c"))
        << lua.last_error;
}

} // namespace traced
