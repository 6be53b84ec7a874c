#include "clock.hpp"

#include <SFML/System/Sleep.hpp>

#include <algorithm>

namespace kiv::gfx {

void Sleep(float seconds)
{
    if (!(seconds > 0.f))
        return;
    // The cap keeps the count of microseconds within 2.5's 64-bit time.
    const double capped = std::min(static_cast<double>(seconds), 1e9);
    sf::sleep(sf::microseconds(static_cast<sf::Int64>(capped * 1e6)));
}

} // namespace kiv::gfx
