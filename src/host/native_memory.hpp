#pragma once

struct lua_State;

namespace kiv {

// Lua's collector paces itself by the Lua heap only, so a script that drops
// an image or a capture each frame would free them long after their pixels
// add up (an 800x600 capture is 1.9 MB of pixels behind a handle of a few
// bytes). From this call on, the native memory gfx allocates for objects
// makes the collector of L take steps in proportion, as if Lua had
// allocated it. The steps run at the next instruction of L's main thread,
// where the collector could run anyway: never inside a native call, whose
// objects a finalizer could otherwise change under it. They run from a count
// hook that stands in for a hook the script set (debug.sethook) until the
// step is taken; the script's hook is set again then, so its count starts
// anew.
void pace_collector_with_native_memory(lua_State* L);

// Stops pacing L (before it is closed). Nothing when L is not paced.
void stop_pacing_collector(lua_State* L);

} // namespace kiv
