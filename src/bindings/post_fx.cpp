/*
 * Binds gfx::PostFX as sf.PostFX, a drawable effect that scripts load from a file or memory, give
 * float parameters and textures, and draw like any other sf.Drawable.
 */
#include "bindings.hpp"

#include "gfx/image.hpp"
#include "gfx/post_fx.hpp"

#include <luabind/luabind.hpp>

#include <string>

namespace kiv {

void register_post_fx(lua_State* L)
{
    using namespace luabind;
    using gfx::PostFX;
    using Name = const std::string&;

    // Drawable is named as the base, so its registration must run first. The four SetParameter
    // forms differ only in how many floats follow the name, one to four, and luabind picks by
    // argument count: fx:SetParameter("pos", 1, 2) takes the two-float form. CanUsePostFX is
    // static: sf.PostFX.CanUsePostFX().
    module(L, "sf")[
        class_<PostFX, gfx::Drawable>("PostFX")
            .def(constructor<>())
            .def("LoadFromFile", &PostFX::LoadFromFile)
            .def("LoadFromMemory", &PostFX::LoadFromMemory)
            .def("SetParameter", static_cast<void (PostFX::*)(Name, float)>(&PostFX::SetParameter))
            .def("SetParameter", static_cast<void (PostFX::*)(Name, float, float)>(&PostFX::SetParameter))
            .def("SetParameter",
                 static_cast<void (PostFX::*)(Name, float, float, float)>(&PostFX::SetParameter))
            .def("SetParameter",
                 static_cast<void (PostFX::*)(Name, float, float, float, float)>(&PostFX::SetParameter))
            // nil stands for the target's picture so far; the image's state is shared.
            .def("SetTexture", &PostFX::SetTexture)
            .scope[
                def("CanUsePostFX", &PostFX::CanUsePostFX)
            ]
    ];
}

} // namespace kiv
