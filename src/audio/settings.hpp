#pragma once

#include <SFML/System/Vector3.hpp>

namespace sf {
class SoundSource;
}

namespace kiv::audio {

// What a playing source is told: the settings of a sound or music, kept here
// because a sound that is not playing has no OpenAL source to hold them.
struct SourceSettings {
    bool loop = false;
    float pitch = 1.f;
    float volume = 100.f;
    sf::Vector3f position{0.f, 0.f, 0.f};
    bool relative = false;
    float min_distance = 1.f;
    float attenuation = 1.f;

    // Values OpenAL refuses (a pitch that is not positive, a negative or NaN
    // volume, distance or attenuation, a position that is not finite) leave
    // the setting as it was. 1.x passed them on and printed OpenAL's error
    // on every call; the setting stayed as it was there too.
    void SetPitch(float value);
    void SetVolume(float value);
    void SetPosition(const sf::Vector3f& value);
    void SetMinDistance(float value);
    void SetAttenuation(float value);

    // Everything but the loop flag (sf::Sound and sf::Music keep it apart).
    void ApplyTo(sf::SoundSource& source) const;
};

} // namespace kiv::audio
