/*
 * Binds gfx::View as sf.View, a 2D camera defined by a centre and a half-size. A view is built
 * from a rectangle or from a centre and half-size pair, then moved, zoomed or reset from a
 * rectangle.
 */
#include "bindings.hpp"

#include "gfx/rect.hpp"
#include "gfx/view.hpp"

#include <luabind/dependency_policy.hpp>
#include <luabind/luabind.hpp>

namespace kiv {

void register_view(lua_State* L)
{
    using namespace luabind;
    using namespace gfx;
    using Vec = sf::Vector2f;

    // GetCenter, GetHalfSize and GetRect carry dependency(result, _1), so a value taken from them
    // keeps its View alive. SetCenter, SetHalfSize and Move each accept either a vector or an x, y
    // pair, chosen by argument count.
    module(L, "sf")[
        class_<View>("View")
            .def(constructor<>())
            .def(constructor<const FloatRect&>())
            .def(constructor<const Vec&, const Vec&>())
            .def("SetCenter", static_cast<void (View::*)(const Vec&)>(&View::SetCenter))
            .def("SetCenter", static_cast<void (View::*)(float, float)>(&View::SetCenter))
            .def("SetHalfSize", static_cast<void (View::*)(const Vec&)>(&View::SetHalfSize))
            .def("SetHalfSize", static_cast<void (View::*)(float, float)>(&View::SetHalfSize))
            .def("Move", static_cast<void (View::*)(const Vec&)>(&View::Move))
            .def("Move", static_cast<void (View::*)(float, float)>(&View::Move))
            .def("SetFromRect", &View::SetFromRect)
            .def("GetCenter", &View::GetCenter, dependency(result, _1))
            .def("GetHalfSize", &View::GetHalfSize, dependency(result, _1))
            .def("GetRect", &View::GetRect, dependency(result, _1))
            .def("Zoom", &View::Zoom)
    ];
}

} // namespace kiv
