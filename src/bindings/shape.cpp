#include "bindings.hpp"

#include "gfx/shape.hpp"

#include <luabind/luabind.hpp>

namespace kiv {

void register_shape(lua_State* L)
{
    using luabind::class_;
    using luabind::def;
    using gfx::Shape;

    luabind::module(L, "sf")[
        class_<Shape, gfx::Drawable>("Shape")
            .scope[
                def("Circle", &Shape::Circle),
                def("Line", &Shape::Line),
                def("Rectangle", &Shape::Rectangle)
            ]
    ];
}

} // namespace kiv
