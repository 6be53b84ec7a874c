/*
 * Binds gfx::Shape as sf.Shape, a drawable made of points, each with a position, fill colour and
 * outline colour. Scripts either build a shape point by point with AddPoint or get a ready one
 * from the static builders Circle, Line and Rectangle.
 */
#include "bindings.hpp"

#include "gfx/shape.hpp"

#include <luabind/luabind.hpp>
#include <luabind/std_shared_ptr_converter.hpp>

namespace kiv {

void register_shape(lua_State* L)
{
    using luabind::class_;
    using luabind::constructor;
    using luabind::def;
    using gfx::Shape;
    using Vec = sf::Vector2f;

    // Overloads are picked by argument count. AddPoint(x, y, color, outline) takes four arguments
    // and AddPoint(vec, color, outline) three; SetPointPosition takes the point index first, then
    // a vector or an x, y pair. The builders live in the class scope and are called as
    // sf.Shape.Rectangle(...). Shape names Drawable as its base, so Drawable is registered
    // earlier.
    luabind::module(L, "sf")[
        class_<Shape, gfx::Drawable>("Shape")
            .def(constructor<>())
            .def("AddPoint", static_cast<void (Shape::*)(float, float, const sf::Color&,
                                                         const sf::Color&)>(&Shape::AddPoint))
            .def("AddPoint", static_cast<void (Shape::*)(const Vec&, const sf::Color&,
                                                         const sf::Color&)>(&Shape::AddPoint))
            .def("GetNbPoints", &Shape::GetNbPoints)
            .def("EnableFill", &Shape::EnableFill)
            .def("EnableOutline", &Shape::EnableOutline)
            .def("SetPointPosition",
                 static_cast<void (Shape::*)(unsigned int, const Vec&)>(&Shape::SetPointPosition))
            .def("SetPointPosition",
                 static_cast<void (Shape::*)(unsigned int, float, float)>(&Shape::SetPointPosition))
            .def("SetPointColor", &Shape::SetPointColor)
            .def("SetPointOutlineColor", &Shape::SetPointOutlineColor)
            .def("SetOutlineWidth", &Shape::SetOutlineWidth)
            // Handles on the point's storage: valid however long they are held.
            .def("GetPointPosition", &Shape::GetPointPosition)
            .def("GetPointColor", &Shape::GetPointColor)
            .def("GetPointOutlineColor", &Shape::GetPointOutlineColor)
            .def("GetOutlineWidth", &Shape::GetOutlineWidth)
            .scope[
                def("Circle", &Shape::Circle),
                def("Line", &Shape::Line),
                def("Rectangle", &Shape::Rectangle)
            ]
    ];
}

} // namespace kiv
