/*
 * Binds the window classes: sf.WindowSettings and sf.VideoMode as value records, sf.Window with
 * its event, input and display methods, and sf.RenderWindow, which combines sf.Window with
 * sf.RenderTarget. The two wrappers give Window:Create its shorter forms by filling in defaults
 * before calling the full Window::Create. RenderWindow names Window and RenderTarget as bases, so
 * Window is listed first in this module call and register_render_target runs earlier in
 * register_all.
 */
#include "bindings.hpp"

#include "gfx/image.hpp"
#include "gfx/render_window.hpp"
#include "gfx/video_mode.hpp"
#include "gfx/window.hpp"
#include "gfx/window_settings.hpp"

#include <luabind/dependency_policy.hpp>
#include <luabind/luabind.hpp>
#include <luabind/std_shared_ptr_converter.hpp>

#include <string>

namespace kiv {

namespace {

// The shorter 1.x forms of Create: the default style and settings, as the
// construction forms give them.
void window_create(gfx::Window& self, const gfx::VideoMode& mode, const std::string& title)
{
    // The default style is Resize | Close, both flags ORed into one value, together with
    // default-constructed settings.
    self.Create(mode, title, gfx::Style::Resize | gfx::Style::Close, gfx::WindowSettings());
}

void window_create_style(gfx::Window& self, const gfx::VideoMode& mode, const std::string& title,
                         unsigned long style)
{
    // Only the settings are defaulted here; the script's style value is passed through unchanged,
    // so it is expected to be built from sf.Style constants.
    self.Create(mode, title, style, gfx::WindowSettings());
}

} // namespace

void register_window(lua_State* L)
{
    using namespace luabind;
    using namespace gfx;

    // GetSettings and GetInput return views into the window, and dependency(result, _1) keeps the
    // window alive while a script holds them. Create has three forms of two, three and four script
    // arguments, chosen by count: win:Create(mode, "title") goes to window_create. The
    // RenderWindow constructors follow the same forms. The static_cast on Capture selects the
    // overload that takes no arguments and returns gfx::Image. GetDesktopMode, GetMode and
    // GetModesCount are static: sf.VideoMode.GetDesktopMode().
    module(L, "sf")[
        class_<WindowSettings>("WindowSettings")
            .def(constructor<>())
            .def(constructor<unsigned int>())
            .def(constructor<unsigned int, unsigned int>())
            .def(constructor<unsigned int, unsigned int, unsigned int>())
            .def_readwrite("DepthBits", &WindowSettings::DepthBits)
            .def_readwrite("StencilBits", &WindowSettings::StencilBits)
            .def_readwrite("AntialiasingLevel", &WindowSettings::AntialiasingLevel),

        class_<VideoMode>("VideoMode")
            .def(constructor<>())
            .def(constructor<unsigned int, unsigned int>())
            .def(constructor<unsigned int, unsigned int, unsigned int>())
            .def("IsValid", &VideoMode::IsValid)
            .def_readwrite("Width", &VideoMode::Width)
            .def_readwrite("Height", &VideoMode::Height)
            .def_readwrite("BitsPerPixel", &VideoMode::BitsPerPixel)
            .scope[
                def("GetDesktopMode", &VideoMode::GetDesktopMode),
                def("GetMode", &VideoMode::GetMode),
                def("GetModesCount", &VideoMode::GetModesCount)
            ],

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
            .def("GetInput", &Window::GetInput, dependency(result, _1))
            .def("Create", &window_create)
            .def("Create", &window_create_style)
            .def("Create", &Window::Create),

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
