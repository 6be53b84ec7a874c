#include "native_memory.hpp"

#include "gfx/memory.hpp"

#include <lua.hpp>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>

namespace kiv {

namespace {

// Native allocations below this are only noted; the collector steps once
// this much has been allocated, so small objects cost no hook.
constexpr std::size_t kStepBytes = 256 * 1024;

struct Pacer {
    lua_State* state = nullptr;
    std::size_t debt = 0;  // bytes allocated natively since the last step
    bool armed = false;    // our hook stands in for the script's until it runs
    std::size_t flush_at = 0;  // debt at which the waiting step drops compiled code
    lua_Hook saved_hook = nullptr;
    int saved_mask = 0;
    int saved_count = 0;
};

Pacer pacer;

void Step(lua_State* L, lua_Debug*);

// Gives the script its own hook back, unless it set another meanwhile.
void Disarm(lua_State* L)
{
    if (pacer.armed && lua_gethook(L) == Step)
        lua_sethook(L, pacer.saved_hook, pacer.saved_mask, pacer.saved_count);
    pacer.armed = false;
}

void Step(lua_State* L, lua_Debug*)
{
    // A script's own hook (debug.sethook) is back before anything can run.
    Disarm(L);
    const std::size_t kilobytes = std::min<std::size_t>(pacer.debt / 1024, INT_MAX);
    pacer.debt = 0;
    // As after Lua's own allocations: finalizers may run, and an error one
    // raises reaches the script here. The explicit step also sets the
    // collector's threshold anew, which Lua 5.1 leaves at twice the heap
    // when a finalizer raised an error.
    lua_gc(L, LUA_GCSTEP, static_cast<int>(kilobytes));
}

#ifdef LUAJIT_VERSION_NUM
// Flushes LuaJIT's compiled code. Inside a finalizer LuaJIT refuses by
// raising a Lua error, which went on through the allocating gfx operation
// (an image made in a finalizer failed). There the step waits anyway until
// the finalizers are done, so the refusal is caught and dropped: LuaJIT lets
// C++ catch its errors with catch (...), the message left on the stack.
void DropCompiledCode(lua_State* L)
{
    const int top = lua_gettop(L);
    try {
        luaJIT_setmode(L, 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_FLUSH);
    } catch (...) {
        lua_settop(L, top);
    }
}
#endif

void OnAllocation(std::size_t bytes)
{
    lua_State* L = pacer.state;
    if (!L)
        return;
    pacer.debt = bytes > SIZE_MAX - pacer.debt ? SIZE_MAX : pacer.debt + bytes;
    if (pacer.debt < kStepBytes)
        return;
    if (pacer.armed && lua_gethook(L) == Step) {
#ifdef LUAJIT_VERSION_NUM
        // LuaJIT's compiled code calls no count hook: a loop compiled into
        // traces that call the allocating function (through a nested call,
        // as luabind's constructors do) never came back to the interpreter,
        // and the step waited while the images piled up. For each further
        // step's worth allocated while it waits, the compiled code goes and
        // the hook is set anew: the interpreter takes over, and the step
        // runs at its next instruction. (Inside a finalizer or a script's
        // hook no hook runs until it returns, whatever is done here.)
        if (pacer.debt >= pacer.flush_at) {
            // Setting the hook also ends a trace being recorded.
            lua_sethook(L, Step, LUA_MASKCOUNT, 1);
            DropCompiledCode(L);
            pacer.flush_at = pacer.debt + kStepBytes;
        }
#endif
        return;
    }
    // Only take note here (gfx is in the middle of an operation): the
    // count hook runs the step at the next instruction of the main thread.
    pacer.saved_hook = lua_gethook(L);
    pacer.saved_mask = lua_gethookmask(L);
    pacer.saved_count = lua_gethookcount(L);
    lua_sethook(L, Step, LUA_MASKCOUNT, 1);
    pacer.armed = true;
    pacer.flush_at = pacer.debt + kStepBytes;
}

} // namespace

void pace_collector_with_native_memory(lua_State* L)
{
    if (pacer.state && pacer.state != L)
        stop_pacing_collector(pacer.state);
    pacer.state = L;
    pacer.debt = 0;
    gfx::SetAllocationHook(&OnAllocation);
}

void stop_pacing_collector(lua_State* L)
{
    if (!L || pacer.state != L)
        return;
    Disarm(L);
    pacer = Pacer();
    gfx::SetAllocationHook(nullptr);
}

} // namespace kiv
