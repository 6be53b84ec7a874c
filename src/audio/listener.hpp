#pragma once

#include <SFML/System/Vector3.hpp>

namespace kiv::audio {

// The one listener of the process. Its settings hold with or without an
// audio device; values OpenAL refuses (negative or NaN volume, positions and
// directions that are not finite) are ignored.
struct Listener {
    // 0 to 100.
    static void SetGlobalVolume(float volume);
    // What was set. 1.x returned OpenAL's gain (0.5 after SetGlobalVolume(50)),
    // a plain fault.
    static float GetGlobalVolume();
    static void SetPosition(float x, float y, float z);
    static void SetPosition(const sf::Vector3f& position);
    static sf::Vector3f GetPosition();
    // The direction the listener faces (1.x's name), (0, 0, -1) at first.
    static void SetTarget(float x, float y, float z);
    static void SetTarget(const sf::Vector3f& direction);
    static sf::Vector3f GetTarget();
};

} // namespace kiv::audio
