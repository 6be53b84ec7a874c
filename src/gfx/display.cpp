#include "display.hpp"

#include <X11/Xlib.h>

#include <cstdlib>
#include <stdexcept>

namespace kiv::gfx {

bool HasDisplay()
{
    // A display that could be opened once stays usable for the process.
    static bool known = false;
    if (known)
        return true;
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name)
        return false;
    if (Display* display = XOpenDisplay(name)) {
        XCloseDisplay(display);
        known = true;
    }
    return known;
}

void RequireDisplay()
{
    if (!HasDisplay())
        throw std::runtime_error("cannot open a window: no display");
}

sf::Vector2u ScreenSize()
{
    // One connection for the process, opened on first use.
    static ::Display* display = nullptr;
    if (!display && HasDisplay())
        display = XOpenDisplay(nullptr);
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

} // namespace kiv::gfx
