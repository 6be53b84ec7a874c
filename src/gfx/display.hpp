#pragma once

#include <SFML/System/Vector2.hpp>

#include <string>

namespace kiv::gfx {

// Whether an X display can be opened (always true on Windows, which has its
// desktop instead). The graphics library aborts the process at its first
// window or GL use without one, so check before any such use.
bool HasDisplay();

// Throws std::runtime_error("cannot open a window: no display") when there is
// no display.
void RequireDisplay();

// The current size of the default screen in pixels; (0, 0) without a display.
sf::Vector2u ScreenSize();

// When the connection to the X server breaks (the server ends or is killed),
// Xlib prints its own message on standard error and exits with code 1, and
// returning from its handler changes nothing. With a handler set, Xlib calls
// it instead, from inside whatever X call noticed the loss, with the process
// in the middle of a graphics operation: it must not return, and must not
// use the display, GL or any gfx object. If it returns, the process exits
// with code 1 as Xlib would. Null restores Xlib's behaviour.
using DisplayLostHandler = void (*)();
void SetDisplayLostHandler(DisplayLostHandler handler);

// Puts UTF-8 text on the window system's clipboard, where it has one. The
// program serves it to others while one of its windows takes events.
void SetClipboardText(const std::string& utf8);

} // namespace kiv::gfx
