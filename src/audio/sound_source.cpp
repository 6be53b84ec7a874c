/*
 * Each setter stores the value in settings_ through SourceSettings first, then pushes the stored
 * value onto Current() when a source plays or holds this one. With no source, only the stored
 * settings change, and the next source picks them up.
 */
#include "sound_source.hpp"

#include <SFML/Audio/SoundSource.hpp>

namespace kiv::audio {

// Loop and pitch change how long the source has left, so TimeLeftChanged follows the change.
// Volume and position do not call it.
void SoundSource::SetLoop(bool loop)
{
    settings_.loop = loop;
    if (Current()) {
        ApplyLoop(loop);
        TimeLeftChanged();
    }
}

void SoundSource::SetPitch(float pitch)
{
    settings_.SetPitch(pitch);
    // The source gets settings_.pitch, the value as SourceSettings kept it, not the raw argument.
    if (sf::SoundSource* source = Current()) {
        source->setPitch(settings_.pitch);
        TimeLeftChanged();
    }
}

void SoundSource::SetVolume(float volume)
{
    settings_.SetVolume(volume);
    if (sf::SoundSource* source = Current())
        source->setVolume(settings_.volume);
}

void SoundSource::SetPosition(float x, float y, float z)
{
    SetPosition(sf::Vector3f(x, y, z));
}

void SoundSource::SetPosition(const sf::Vector3f& position)
{
    settings_.SetPosition(position);
    if (sf::SoundSource* source = Current())
        source->setPosition(settings_.position);
}

void SoundSource::SetRelativeToListener(bool relative)
{
    settings_.relative = relative;
    if (sf::SoundSource* source = Current())
        source->setRelativeToListener(relative);
}

void SoundSource::SetMinDistance(float distance)
{
    settings_.SetMinDistance(distance);
    if (sf::SoundSource* source = Current())
        source->setMinDistance(settings_.min_distance);
}

void SoundSource::SetAttenuation(float attenuation)
{
    settings_.SetAttenuation(attenuation);
    if (sf::SoundSource* source = Current())
        source->setAttenuation(settings_.attenuation);
}

} // namespace kiv::audio
