/*
 * Mirrors gfx::Event as sf.Event: a default-constructible record whose fields are read-only, one
 * sub-record per kind of event, plus the event-type constants. Type tells which sub-record holds
 * the meaningful data, such as Key.Code for a key event or Size.Width for a resize. Scripts can
 * create an empty sf.Event but cannot write its fields.
 */
#include "bindings.hpp"
#include "constants.hpp"

#include "gfx/event.hpp"

#include <luabind/luabind.hpp>

namespace kiv {

namespace {

using namespace gfx;

// Built from the KIV_EVENT_TYPES X-macro. Only the first argument is used, giving entries {"Name",
// Event::Name}; the second, sfName, is ignored here.
constexpr Constant kEventTypes[] = {
#define KIV_EVENT_TYPE_CONSTANT(name, sfName) {#name, Event::name},
    KIV_EVENT_TYPES(KIV_EVENT_TYPE_CONSTANT)
#undef KIV_EVENT_TYPE_CONSTANT
};

} // namespace

void register_event(lua_State* L)
{
    using namespace luabind;
    using E = Event;

    // The nested record classes are registered in the scope of sf.Event, so their Lua names are
    // sf.Event.KeyEvent and so on. They have no constructors and are reached only through an
    // event's fields. The enum_ call puts the type constants directly on sf.Event.
    module(L, "sf")[
        class_<E>("Event")
            .def(constructor<>())
            .def_readonly("Type", &E::Type)
            .def_readonly("Text", &E::Text)
            .def_readonly("Size", &E::Size)
            .def_readonly("MouseWheel", &E::MouseWheel)
            .def_readonly("MouseMove", &E::MouseMove)
            .def_readonly("MouseButton", &E::MouseButton)
            .def_readonly("JoyMove", &E::JoyMove)
            .def_readonly("JoyButton", &E::JoyButton)
            .def_readonly("Key", &E::Key)
            .scope[
                class_<E::JoyButtonEvent>("JoyButtonEvent")
                    .def_readonly("Button", &E::JoyButtonEvent::Button)
                    .def_readonly("JoystickId", &E::JoyButtonEvent::JoystickId),
                class_<E::JoyMoveEvent>("JoyMoveEvent")
                    .def_readonly("Axis", &E::JoyMoveEvent::Axis)
                    .def_readonly("Position", &E::JoyMoveEvent::Position)
                    .def_readonly("JoystickId", &E::JoyMoveEvent::JoystickId),
                class_<E::KeyEvent>("KeyEvent")
                    .property("Alt", &E::KeyEvent::AltDown)
                    .def_readonly("Code", &E::KeyEvent::Code)
                    .property("Control", &E::KeyEvent::ControlDown)
                    .property("Shift", &E::KeyEvent::ShiftDown),
                class_<E::MouseButtonEvent>("MouseButtonEvent")
                    .def_readonly("Button", &E::MouseButtonEvent::Button)
                    .def_readonly("X", &E::MouseButtonEvent::X)
                    .def_readonly("Y", &E::MouseButtonEvent::Y),
                class_<E::MouseMoveEvent>("MouseMoveEvent")
                    .def_readonly("X", &E::MouseMoveEvent::X)
                    .def_readonly("Y", &E::MouseMoveEvent::Y),
                class_<E::MouseWheelEvent>("MouseWheelEvent")
                    .def_readonly("Delta", &E::MouseWheelEvent::Delta),
                class_<E::SizeEvent>("SizeEvent")
                    .def_readonly("Height", &E::SizeEvent::Height)
                    .def_readonly("Width", &E::SizeEvent::Width),
                class_<E::TextEvent>("TextEvent")
                    .def_readonly("Unicode", &E::TextEvent::Unicode)
            ]
            .enum_("EventType")[Values(kEventTypes)]
    ];
}

} // namespace kiv
