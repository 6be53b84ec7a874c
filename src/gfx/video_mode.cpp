#include "video_mode.hpp"

#include "display.hpp"

#include <SFML/Window/VideoMode.hpp>

namespace kiv::gfx {

bool VideoMode::IsValid() const
{
    RequireDisplay();
    return sf::VideoMode(Width, Height, BitsPerPixel).isValid();
}

} // namespace kiv::gfx
