/*
 * Exposes gfx::Input as sf.Input, with keyboard, mouse and joystick queries. No constructor is
 * bound, so scripts get an instance from Window:GetInput, which keeps its window alive.
 */
#include "bindings.hpp"

#include "gfx/input.hpp"

#include <luabind/luabind.hpp>

namespace kiv {

void register_input(lua_State* L)
{
    using namespace luabind;
    using gfx::Input;

    module(L, "sf")[
        class_<Input>("Input")
            .def("IsKeyDown", &Input::IsKeyDown)
            .def("GetMouseX", &Input::GetMouseX)
            .def("GetMouseY", &Input::GetMouseY)
            .def("IsMouseButtonDown", &Input::IsMouseButtonDown)
            .def("IsJoystickButtonDown", &Input::IsJoystickButtonDown)
            .def("GetJoystickAxis", &Input::GetJoystickAxis)
    ];
}

} // namespace kiv
