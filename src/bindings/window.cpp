#include "bindings.hpp"

#include "gfx/blend.hpp"
#include "gfx/drawable.hpp"
#include "gfx/event.hpp"
#include "gfx/image.hpp"
#include "gfx/input.hpp"
#include "gfx/render_target.hpp"
#include "gfx/view.hpp"
#include "gfx/window.hpp"

#include <luabind/dependency_policy.hpp>
#include <luabind/luabind.hpp>
#include <luabind/std_shared_ptr_converter.hpp>

#include <cstddef>

namespace kiv {

namespace {

using namespace gfx;

struct Constant {
    const char* name;
    int value;
};

constexpr Constant kStyles[] = {
    {"None", Style::None},         {"Titlebar", Style::Titlebar},
    {"Resize", Style::Resize},     {"Close", Style::Close},
    {"Fullscreen", Style::Fullscreen},
};

constexpr Constant kBlendModes[] = {
    {"Alpha", Blend::Alpha},
    {"Add", Blend::Add},
    {"Multiply", Blend::Multiply},
    {"None", Blend::None},
};

constexpr Constant kMouseButtons[] = {
    {"Left", Mouse::Left},         {"Right", Mouse::Right},
    {"Middle", Mouse::Middle},     {"XButton1", Mouse::XButton1},
    {"XButton2", Mouse::XButton2},
};

constexpr Constant kJoyAxes[] = {
    {"AxisX", Joy::AxisX}, {"AxisY", Joy::AxisY}, {"AxisZ", Joy::AxisZ},
    {"AxisR", Joy::AxisR}, {"AxisU", Joy::AxisU}, {"AxisV", Joy::AxisV},
    {"AxisPOV", Joy::AxisPOV},
};

constexpr Constant kJoyLimits[] = {
    {"Count", Joy::Count},
    {"ButtonCount", Joy::ButtonCount},
};

constexpr Constant kKeys[] = {
    {"A", Key::A}, {"B", Key::B}, {"C", Key::C}, {"D", Key::D}, {"E", Key::E}, {"F", Key::F},
    {"G", Key::G}, {"H", Key::H}, {"I", Key::I}, {"J", Key::J}, {"K", Key::K}, {"L", Key::L},
    {"M", Key::M}, {"N", Key::N}, {"O", Key::O}, {"P", Key::P}, {"Q", Key::Q}, {"R", Key::R},
    {"S", Key::S}, {"T", Key::T}, {"U", Key::U}, {"V", Key::V}, {"W", Key::W}, {"X", Key::X},
    {"Y", Key::Y}, {"Z", Key::Z},
    {"Num0", Key::Num0}, {"Num1", Key::Num1}, {"Num2", Key::Num2}, {"Num3", Key::Num3},
    {"Num4", Key::Num4}, {"Num5", Key::Num5}, {"Num6", Key::Num6}, {"Num7", Key::Num7},
    {"Num8", Key::Num8}, {"Num9", Key::Num9},
    {"Escape", Key::Escape},
    {"LControl", Key::LControl}, {"LShift", Key::LShift}, {"LAlt", Key::LAlt},
    {"LSystem", Key::LSystem},
    {"RControl", Key::RControl}, {"RShift", Key::RShift}, {"RAlt", Key::RAlt},
    {"RSystem", Key::RSystem},
    {"Menu", Key::Menu},
    {"LBracket", Key::LBracket}, {"RBracket", Key::RBracket}, {"SemiColon", Key::SemiColon},
    {"Comma", Key::Comma}, {"Period", Key::Period}, {"Quote", Key::Quote},
    {"Slash", Key::Slash}, {"BackSlash", Key::BackSlash}, {"Tilde", Key::Tilde},
    {"Equal", Key::Equal}, {"Dash", Key::Dash},
    {"Space", Key::Space}, {"Return", Key::Return}, {"Back", Key::Back}, {"Tab", Key::Tab},
    {"PageUp", Key::PageUp}, {"PageDown", Key::PageDown}, {"End", Key::End},
    {"Home", Key::Home}, {"Insert", Key::Insert}, {"Delete", Key::Delete},
    {"Add", Key::Add}, {"Subtract", Key::Subtract}, {"Multiply", Key::Multiply},
    {"Divide", Key::Divide},
    {"Left", Key::Left}, {"Right", Key::Right}, {"Up", Key::Up}, {"Down", Key::Down},
    {"Numpad0", Key::Numpad0}, {"Numpad1", Key::Numpad1}, {"Numpad2", Key::Numpad2},
    {"Numpad3", Key::Numpad3}, {"Numpad4", Key::Numpad4}, {"Numpad5", Key::Numpad5},
    {"Numpad6", Key::Numpad6}, {"Numpad7", Key::Numpad7}, {"Numpad8", Key::Numpad8},
    {"Numpad9", Key::Numpad9},
    {"F1", Key::F1}, {"F2", Key::F2}, {"F3", Key::F3}, {"F4", Key::F4}, {"F5", Key::F5},
    {"F6", Key::F6}, {"F7", Key::F7}, {"F8", Key::F8}, {"F9", Key::F9}, {"F10", Key::F10},
    {"F11", Key::F11}, {"F12", Key::F12}, {"F13", Key::F13}, {"F14", Key::F14},
    {"F15", Key::F15},
    {"Pause", Key::Pause},
};
static_assert(std::size(kKeys) == 101, "26 letters, 10 digits and 65 further keys");

constexpr Constant kEventTypes[] = {
    {"Closed", Event::Closed},
    {"Resized", Event::Resized},
    {"LostFocus", Event::LostFocus},
    {"GainedFocus", Event::GainedFocus},
    {"TextEntered", Event::TextEntered},
    {"KeyPressed", Event::KeyPressed},
    {"KeyReleased", Event::KeyReleased},
    {"MouseWheelMoved", Event::MouseWheelMoved},
    {"MouseButtonPressed", Event::MouseButtonPressed},
    {"MouseButtonReleased", Event::MouseButtonReleased},
    {"MouseMoved", Event::MouseMoved},
    {"MouseEntered", Event::MouseEntered},
    {"MouseLeft", Event::MouseLeft},
    {"JoyButtonPressed", Event::JoyButtonPressed},
    {"JoyButtonReleased", Event::JoyButtonReleased},
    {"JoyMoved", Event::JoyMoved},
};
static_assert(std::size(kEventTypes) == Event::Count, "every event type");

template <std::size_t N>
luabind::value_vector Values(const Constant (&table)[N])
{
    luabind::value_vector values;
    for (const Constant& c : table)
        values.push_back(luabind::value(c.name, c.value));
    return values;
}

using Vec = sf::Vector2f;

} // namespace

void register_window(lua_State* L)
{
    using namespace luabind;
    using E = Event;

    module(L, "sf")[
        class_<luabind_dummy_style>("Style")
            .enum_("constants")[Values(kStyles)],
        class_<luabind_dummy_blend>("Blend")
            .enum_("constants")[Values(kBlendModes)],
        class_<luabind_dummy_mouse>("Mouse")
            .enum_("constants")[Values(kMouseButtons)],
        class_<luabind_dummy_joy>("Joy")
            .enum_("constants")[Values(kJoyAxes)]
            .enum_("constants")[Values(kJoyLimits)],
        class_<luabind_dummy_key>("Key")
            .enum_("constants")[Values(kKeys)],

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
            .enum_("EventType")[Values(kEventTypes)],

        class_<WindowSettings>("WindowSettings")
            .def(constructor<>())
            .def(constructor<unsigned int>())
            .def(constructor<unsigned int, unsigned int>())
            .def(constructor<unsigned int, unsigned int, unsigned int>())
            .def_readwrite("DepthBits", &WindowSettings::DepthBits)
            .def_readwrite("StencilBits", &WindowSettings::StencilBits)
            .def_readwrite("AntialiasingLevel", &WindowSettings::AntialiasingLevel),

        class_<Input>("Input")
            .def("IsKeyDown", &Input::IsKeyDown)
            .def("GetMouseX", &Input::GetMouseX)
            .def("GetMouseY", &Input::GetMouseY)
            .def("IsMouseButtonDown", &Input::IsMouseButtonDown),

        class_<Window>("Window")
            .def("Close", &Window::Close)
            .def("Display", &Window::Display)
            .def("EnableKeyRepeat", &Window::EnableKeyRepeat)
            .def("GetEvent", &Window::GetEvent)
            .def("GetFrameTime", &Window::GetFrameTime)
            .def("GetHeight", &Window::GetHeight)
            .def("GetSettings", &Window::GetSettings, dependency(result, _1))
            .def("GetWidth", &Window::GetWidth)
            .def("IsOpened", &Window::IsOpened)
            .def("SetActive", &Window::SetActive)
            .def("SetCursorPosition", &Window::SetCursorPosition)
            .def("SetFramerateLimit", &Window::SetFramerateLimit)
            .def("SetIcon", &Window::SetIcon)
            .def("SetJoystickThreshold", &Window::SetJoystickThreshold)
            .def("SetPosition", &Window::SetPosition)
            .def("SetSize", &Window::SetSize)
            .def("Show", &Window::Show)
            .def("ShowMouseCursor", &Window::ShowMouseCursor)
            .def("UseVerticalSync", &Window::UseVerticalSync)
            .def("GetInput", &Window::GetInput, dependency(result, _1)),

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
            .def("Zoom", &View::Zoom),

        class_<VideoMode>("VideoMode")
            .def(constructor<>())
            .def(constructor<unsigned int, unsigned int>())
            .def(constructor<unsigned int, unsigned int, unsigned int>())
            .def("IsValid", &VideoMode::IsValid),

        class_<RenderTarget>("RenderTarget")
            .def("Clear", &RenderTarget::Clear)
            .def("Draw", &RenderTarget::Draw)
            .def("GetHeight", &RenderTarget::GetHeight)
            .def("SetView", &RenderTarget::SetView)
            .def("GetView", &RenderTarget::GetView)
            .def("GetDefaultView", &RenderTarget::GetDefaultView)
            .def("PreserveOpenGLStates", &RenderTarget::PreserveOpenGLStates),

        class_<RenderWindow, bases<Window, RenderTarget>>("RenderWindow")
            .def(constructor<>())
            .def(constructor<const VideoMode&, const std::string&>())
            .def(constructor<const VideoMode&, const std::string&, unsigned long>())
            .def(constructor<const VideoMode&, const std::string&, unsigned long,
                             const WindowSettings&>())
            .def("Capture", static_cast<gfx::Image (RenderWindow::*)()>(&RenderWindow::Capture))
            .def("ConvertCoords", &RenderWindow::ConvertCoords)
    ];
}

} // namespace kiv
