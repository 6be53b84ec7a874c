#include "bindings.hpp"

namespace kiv {

// The one ordered list of registration routines, used by the host and by the
// script tests. A class's bases are registered before the class.
void register_all(lua_State* L)
{
    register_value_types(L);
    register_constants(L);
    register_event(L);
    register_input(L);
    register_view(L);
    register_render_target(L);
    register_window(L);
    register_drawable(L);
    register_image(L);
    register_sprite(L);
    register_text(L);
    register_shape(L);
    register_post_fx(L);
    register_system(L);
    register_audio(L);
}

} // namespace kiv
