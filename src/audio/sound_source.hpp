#pragma once

#include "settings.hpp"

#include <SFML/System/Vector3.hpp>

namespace sf {
class SoundSource;
}

namespace kiv::audio {

// What Sound and Music share, as SFML 2.5's SoundSource: the settings they
// play with, kept while no OpenAL source plays them (see SourceSettings for
// refused values) and passed on to the source playing now.
class SoundSource {
public:
    void SetLoop(bool loop);
    void SetPitch(float pitch);
    // 0 to 100.
    void SetVolume(float volume);
    void SetPosition(float x, float y, float z);
    void SetPosition(const sf::Vector3f& position);
    void SetRelativeToListener(bool relative);
    void SetMinDistance(float distance);
    void SetAttenuation(float attenuation);

    bool GetLoop() const { return settings_.loop; }
    float GetPitch() const { return settings_.pitch; }
    float GetVolume() const { return settings_.volume; }
    sf::Vector3f GetPosition() const { return settings_.position; }
    bool IsRelativeToListener() const { return settings_.relative; }
    float GetMinDistance() const { return settings_.min_distance; }
    float GetAttenuation() const { return settings_.attenuation; }

protected:
    SoundSource() = default;
    SoundSource(const SoundSource&) = delete;
    SoundSource& operator=(const SoundSource&) = delete;
    ~SoundSource() = default;

    // The 2.5 source that plays (or holds, paused) this one now, or null.
    virtual sf::SoundSource* Current() const = 0;
    // The loop flag, on Current(): 2.5's Sound and SoundStream each keep one.
    virtual void ApplyLoop(bool loop) = 0;
    // The loop flag or the pitch of Current() changed how long it has left.
    virtual void TimeLeftChanged() {}

    SourceSettings settings_;
};

} // namespace kiv::audio
