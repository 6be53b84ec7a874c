#pragma once

#include <SFML/System/Vector2.hpp>

namespace kiv::gfx {

// Whether an X display can be opened. The graphics library aborts the process
// at its first window or GL use without one, so check before any such use.
bool HasDisplay();

// Throws std::runtime_error("cannot open a window: no display") when there is
// no display.
void RequireDisplay();

// The current size of the default screen in pixels; (0, 0) without a display.
sf::Vector2u ScreenSize();

} // namespace kiv::gfx
