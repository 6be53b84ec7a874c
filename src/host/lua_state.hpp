#pragma once

#include <string>

struct lua_State;

namespace kiv {

// Owns the host's one script state.  Every operation reports failure through
// its result and last_error; nothing is thrown or printed.
class Lua {
public:
    Lua();
    virtual ~Lua();

    Lua(const Lua&) = delete;
    Lua& operator=(const Lua&) = delete;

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

    lua_State* state;
    std::string last_error;
    bool is_main_thread;

private:
    bool open_lib(int (*opener)(lua_State*), const char* name);
    bool finish_run(int status);
};

} // namespace kiv
