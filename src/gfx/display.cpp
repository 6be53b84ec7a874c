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
    // The connection stays open: an X server resets when its last client
    // leaves, and refuses the graphics library's own connection meanwhile.
    if (XOpenDisplay(name))
        known = true;
    return known;
}

void RequireDisplay()
{
    if (!HasDisplay())
        throw std::runtime_error("cannot open a window: no display");
}

} // namespace kiv::gfx
