#pragma once

#include "device.hpp"
#include "sound_buffer.hpp"
#include "sound_source.hpp"

#include <memory>

namespace kiv::audio {

// A sound: a buffer and the settings to play it with. It holds an OpenAL
// source (a voice of the Device) only while it is playing; see Device for
// the rule when every source is busy. The sound shares its buffer's state,
// so the samples stay alive while the sound can play them.
class Sound : public SoundSource, private Device::Client {
public:
    enum Status { Stopped = 0, Paused = 1, Playing = 2 };

    Sound();
    explicit Sound(const SoundBuffer& buffer, bool loop = false, float pitch = 1.f, float volume = 100.f,
                   const sf::Vector3f& position = sf::Vector3f(0.f, 0.f, 0.f));
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;
    // A sound that is destroyed stops.
    ~Sound();

    // From the start, or from where it was paused. Playing a sound that is
    // playing starts it again. Nothing without a buffer or a device.
    void Play();
    // Keeps the offset and gives the source back. Nothing unless playing.
    void Pause();
    void Stop();

    // Stops the sound first, as in 1.x.
    void SetBuffer(const SoundBuffer& buffer);
    // Stops the sound and leaves it without a buffer, as in 1.x.
    void ResetBuffer();
    // Seconds. Out of [0, duration) it is ignored (OpenAL refuses it). On a
    // stopped sound it applies to the next Play.
    void SetPlayingOffset(float seconds);

    // The buffer, null without one; valid however long it is held.
    std::shared_ptr<const SoundBuffer> GetBuffer() const { return buffer_; }
    Status GetStatus() const;
    // Seconds; 0 when stopped.
    float GetPlayingOffset() const;

private:
    sf::SoundSource* Current() const override;
    void ApplyLoop(bool loop) override;
    void TimeLeftChanged() override;
    void SourceLost() override;
    // Gives the voice back if it ended by itself.
    void Refresh() const;
    // Seconds left to play from the voice's offset; infinite when looping.
    double Remaining() const;

    std::shared_ptr<const SoundBuffer> buffer_;
    mutable Device::Voice* voice_ = nullptr;
    mutable Status status_ = Stopped;
    // Where a paused sound goes on, or where a stopped one starts next.
    mutable float offset_ = 0.f;
};

} // namespace kiv::audio
