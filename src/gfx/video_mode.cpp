/*
 * Wraps SFML's video mode queries. Each method first calls RequireDisplay, then asks SFML and
 * copies width, height and bits per pixel between sf::VideoMode and this type's plain fields.
 */
#include "video_mode.hpp"

#include "display.hpp"

#include <SFML/Window/VideoMode.hpp>

#include <vector>

namespace kiv::gfx {

bool VideoMode::IsValid() const
{
    RequireDisplay();
    return sf::VideoMode(Width, Height, BitsPerPixel).isValid();
}

VideoMode VideoMode::GetDesktopMode()
{
    RequireDisplay();
    const sf::VideoMode mode = sf::VideoMode::getDesktopMode();
    return VideoMode(mode.width, mode.height, mode.bitsPerPixel);
}

// 2.5 sorts its list as 1.x did, best first.
VideoMode VideoMode::GetMode(std::size_t index)
{
    RequireDisplay();
    const std::vector<sf::VideoMode>& modes = sf::VideoMode::getFullscreenModes();
    // An index past the end returns the default-constructed mode instead of reading outside SFML's
    // list.
    if (index >= modes.size())
        return VideoMode();
    return VideoMode(modes[index].width, modes[index].height, modes[index].bitsPerPixel);
}

std::size_t VideoMode::GetModesCount()
{
    RequireDisplay();
    return sf::VideoMode::getFullscreenModes().size();
}

} // namespace kiv::gfx
