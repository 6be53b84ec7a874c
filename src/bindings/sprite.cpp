/*
 * Binds gfx::Sprite as sf.Sprite, a drawable that shows an sf.Image or part of one. Its
 * constructors take one to five arguments in a fixed order: an image, then two vectors, a float
 * and a colour, each form adding one trailing argument.
 */
#include "bindings.hpp"

#include "gfx/sprite.hpp"

#include <luabind/luabind.hpp>
#include <luabind/std_shared_ptr_converter.hpp>

namespace kiv {

void register_sprite(lua_State* L)
{
    using namespace luabind;
    using gfx::Image;
    using gfx::Sprite;
    using Vector = sf::Vector2f;

    // GetSubRect carries dependency(result, _1), so the rect a script holds keeps its sprite
    // alive; GetImage has no such policy.
    module(L, "sf")
    [
        class_<Sprite, gfx::Drawable>("Sprite")
            .def(constructor<>())
            .def(constructor<Image const&>())
            .def(constructor<Image const&, Vector const&>())
            .def(constructor<Image const&, Vector const&, Vector const&>())
            .def(constructor<Image const&, Vector const&, Vector const&, float>())
            .def(constructor<Image const&, Vector const&, Vector const&, float, sf::Color const&>())
            .def("SetImage", &Sprite::SetImage)
            .def("SetSubRect", &Sprite::SetSubRect)
            .def("Resize", static_cast<void (Sprite::*)(float, float)>(&Sprite::Resize))
            .def("Resize", static_cast<void (Sprite::*)(Vector const&)>(&Sprite::Resize))
            .def("FlipX", &Sprite::FlipX)
            .def("FlipY", &Sprite::FlipY)
            .def("GetImage", &Sprite::GetImage)
            .def("GetSubRect", &Sprite::GetSubRect, dependency(result, _1))
            .def("GetSize", &Sprite::GetSize)
            .def("GetPixel", &Sprite::GetPixel)
    ];
}

} // namespace kiv
