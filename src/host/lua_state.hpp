#pragma once

#include <memory>
#include <string>

struct lua_State;

namespace kiv {

class LuaAllocator;

// Owns the host's one script state.  Every operation reports failure through
// its result and last_error; nothing is thrown or printed.
class Lua {
public:
    Lua();
    virtual ~Lua();

    Lua(const Lua&) = delete;
    Lua& operator=(const Lua&) = delete;

    // Opens a new state (closing one that is open).
    bool open();
    void close();

    bool open_all_libs();
    bool open_base_lib();
    bool open_package_lib();
    bool open_string_lib();
    bool open_table_lib();
    bool open_math_lib();
    bool open_io_lib();
    bool open_os_lib();
    bool open_debug_lib();

    bool run_file(const std::string& path);
    bool run_string(const std::string& code, const std::string& name);

    // What run_file_traced learned about a failure, beyond last_error.
    struct Failure {
        // The file could not be opened or read (the scripting library's
        // file error), as opposed to a syntax or run-time error.
        bool cannot_open = false;
        // For a run-time error: "uncaught error at FILE:LINE" (the nearest
        // script frame) and the calls that led there, collected by a message
        // handler when the error was raised. Empty for load failures.
        std::string traceback;
    };

    // run_file, with the chunk run under a message handler that records the
    // call stack and hands the error value on untouched: last_error receives
    // exactly the text run_file would give. Errors that a script catches
    // itself (pcall) never reach the handler.
    bool run_file_traced(const std::string& path, Failure& failure);

    // Puts `templates` (a ';'-separated list such as "../lua/?.lua") in front
    // of package.path, keeping what LUA_PATH or the default put there.
    bool prepend_package_path(const std::string& templates);

    lua_State* state;
    std::string last_error;
    bool is_main_thread;

private:
    // The memory of the state, which outlives it.
    std::unique_ptr<LuaAllocator> allocator;

    bool open_lib(int (*opener)(lua_State*), const char* name);
    bool finish_run(int status);
};

} // namespace kiv
