/*
 * Validates and stores a source's settings, then copies them onto a 2.5 source when it starts
 * playing.
 */
#include "settings.hpp"

#include <SFML/Audio/SoundSource.hpp>

#include <cmath>

namespace kiv::audio {

void SourceSettings::SetPitch(float value)
{
    // Rejects zero, negative, NaN and infinite pitch; the > test is false for NaN.
    if (value > 0.f && std::isfinite(value))
        pitch = value;
}

void SourceSettings::SetVolume(float value)
{
    if (value >= 0.f && std::isfinite(value))
        volume = value;
}

void SourceSettings::SetPosition(const sf::Vector3f& value)
{
    if (std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z))
        position = value;
}

void SourceSettings::SetMinDistance(float value)
{
    if (value >= 0.f && std::isfinite(value))
        min_distance = value;
}

void SourceSettings::SetAttenuation(float value)
{
    if (value >= 0.f && std::isfinite(value))
        attenuation = value;
}

// Copies six settings in one go; the loop flag is left to callers, which set it on the sf::Sound
// or sf::Music themselves.
void SourceSettings::ApplyTo(sf::SoundSource& source) const
{
    source.setPitch(pitch);
    source.setVolume(volume);
    source.setPosition(position);
    source.setRelativeToListener(relative);
    source.setMinDistance(min_distance);
    source.setAttenuation(attenuation);
}

} // namespace kiv::audio
