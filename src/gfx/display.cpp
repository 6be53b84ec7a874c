#include "display.hpp"

#include "unicode_text.hpp"

#include <SFML/Window/Clipboard.hpp>
#ifdef _WIN32
#include <SFML/Window/VideoMode.hpp>
#else
#include <X11/Xlib.h>
#endif

#include <cstdlib>
#include <stdexcept>

namespace kiv::gfx {

#ifdef _WIN32

// Windows always has its desktop: there is no display to be missing or lost.
void SetDisplayLostHandler(DisplayLostHandler) {}

bool HasDisplay() { return true; }

void RequireDisplay() {}

sf::Vector2u ScreenSize()
{
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    return sf::Vector2u(desktop.width, desktop.height);
}

#else

namespace {

// The process's own connection, opened on the first successful check and kept:
// closing the last connection makes a server without -noreset reset itself,
// and a connection attempt during that reset (the 2.5 library's, which aborts
// on failure) can be refused.
::Display* Connection()
{
    static ::Display* display = nullptr;
    if (!display) {
        const char* name = std::getenv("DISPLAY");
        if (name && *name)
            display = XOpenDisplay(name);
    }
    return display;
}

DisplayLostHandler display_lost = nullptr;

int OnIOError(::Display*)
{
    if (display_lost)
        display_lost();
    std::_Exit(1);
}

} // namespace

void SetDisplayLostHandler(DisplayLostHandler handler)
{
    display_lost = handler;
    XSetIOErrorHandler(handler ? &OnIOError : nullptr);
}

bool HasDisplay() { return Connection() != nullptr; }

// Without a display 2.5 aborts the process; a script error is raised first.
void RequireDisplay()
{
    if (!HasDisplay())
        throw std::runtime_error("cannot open a window: no display");
}

sf::Vector2u ScreenSize()
{
    ::Display* display = Connection();
    if (!display)
        return sf::Vector2u(0, 0);
    ::Window root;
    int x, y;
    unsigned int width, height, border, depth;
    if (!XGetGeometry(display, DefaultRootWindow(display), &root, &x, &y, &width, &height,
                      &border, &depth))
        return sf::Vector2u(0, 0);
    return sf::Vector2u(width, height);
}

#endif

void SetClipboardText(const std::string& utf8)
{
    if (!HasDisplay())
        return;
    const UnicodeText text(utf8);
    const std::u32string& points = text.GetCodePoints();
    sf::Clipboard::setString(sf::String(reinterpret_cast<const sf::Uint32*>(points.c_str())));
}

} // namespace kiv::gfx
