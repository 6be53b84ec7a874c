#pragma once

#include <SFML/System/Clock.hpp>

namespace kiv::gfx {

// Wall-clock time since construction or the last Reset, as 1.x's sf::Clock.
class Clock {
public:
    // Seconds.
    float GetElapsedTime() const { return clock_.getElapsedTime().asSeconds(); }
    void Reset() { clock_.restart(); }

private:
    sf::Clock clock_;
};

// Blocks the calling thread for the given seconds. A negative or NaN
// duration does nothing; one above a billion seconds sleeps that long.
void Sleep(float seconds);

} // namespace kiv::gfx
