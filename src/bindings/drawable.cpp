/*
 * Exposes gfx::Drawable as sf.Drawable, the shared base whose transform, colour and blend-mode
 * methods the drawable classes inherit. Sprite, String, Shape and PostFX name it as their base, so
 * this routine has to run before theirs.
 */
#include "bindings.hpp"

#include "gfx/drawable.hpp"

#include <boost/bind/placeholders.hpp>
#include <luabind/luabind.hpp>

namespace kiv {

// No constructor is bound, so scripts never create a bare sf.Drawable; they get one only as the
// base part of a derived object.
void register_drawable(lua_State* L)
{
    using luabind::class_;
    using D = gfx::Drawable;
    using Vec = sf::Vector2f;
    // The getters of position, scale, centre and colour return views into
    // the drawable: each view keeps its drawable alive.
    const auto anchored = luabind::dependency(luabind::result, boost::placeholders::_1);

    // Overloads share one Lua name and luabind picks by argument count and types. For example,
    // d:SetPosition(10, 20) calls the float-pair form and d:SetPosition(v) the vector form; Move
    // and Scale resolve the same way.
    luabind::module(L, "sf")[
        class_<D>("Drawable")
            .def("SetPosition", static_cast<void (D::*)(float, float)>(&D::SetPosition))
            .def("SetPosition", static_cast<void (D::*)(const Vec&)>(&D::SetPosition))
            .def("SetX", &D::SetX)
            .def("SetY", &D::SetY)
            .def("SetScale", static_cast<void (D::*)(float, float)>(&D::SetScale))
            .def("SetScale", static_cast<void (D::*)(const Vec&)>(&D::SetScale))
            .def("SetCenter", static_cast<void (D::*)(float, float)>(&D::SetCenter))
            .def("SetCenter", static_cast<void (D::*)(const Vec&)>(&D::SetCenter))
            .def("SetScaleX", &D::SetScaleX)
            .def("SetScaleY", &D::SetScaleY)
            .def("SetRotation", &D::SetRotation)
            .def("SetColor", &D::SetColor)
            .def("SetBlendMode", &D::SetBlendMode)
            .def("GetPosition", &D::GetPosition, anchored)
            .def("GetScale", &D::GetScale, anchored)
            .def("GetCenter", &D::GetCenter, anchored)
            .def("GetRotation", &D::GetRotation)
            .def("GetColor", &D::GetColor, anchored)
            .def("GetBlendMode", &D::GetBlendMode)
            .def("Move", static_cast<void (D::*)(float, float)>(&D::Move))
            .def("Move", static_cast<void (D::*)(const Vec&)>(&D::Move))
            .def("Scale", static_cast<void (D::*)(float, float)>(&D::Scale))
            .def("Scale", static_cast<void (D::*)(const Vec&)>(&D::Scale))
            .def("Rotate", &D::Rotate)
            .def("TransformToLocal", &D::TransformToLocal)
            .def("TransformToGlobal", &D::TransformToGlobal)
    ];
}

} // namespace kiv
