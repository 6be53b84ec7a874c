/*
 * Binds gfx::RenderTarget as sf.RenderTarget, with clearing, drawing and view control. It has no
 * constructor, so scripts reach these methods through sf.RenderWindow, which names it as a base.
 */
#include "bindings.hpp"

#include "gfx/drawable.hpp"
#include "gfx/render_target.hpp"

#include <luabind/luabind.hpp>
#include <luabind/std_shared_ptr_converter.hpp>

namespace kiv {

void register_render_target(lua_State* L)
{
    using namespace luabind;
    using gfx::RenderTarget;

    // Draw accepts any object whose class was registered with sf.Drawable as its base.
    module(L, "sf")[
        class_<RenderTarget>("RenderTarget")
            .def("Clear", &RenderTarget::Clear)
            .def("Draw", &RenderTarget::Draw)
            .def("GetHeight", &RenderTarget::GetHeight)
            .def("SetView", &RenderTarget::SetView)
            .def("GetView", &RenderTarget::GetView)
            .def("GetDefaultView", &RenderTarget::GetDefaultView)
            .def("PreserveOpenGLStates", &RenderTarget::PreserveOpenGLStates)
    ];
}

} // namespace kiv
