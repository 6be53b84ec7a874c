#pragma once

#include <SFML/Audio/AlResource.hpp>
#include <SFML/Audio/Sound.hpp>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace kiv::audio {

// The process's one audio output, and the OpenAL sources it lends.
//
// OpenAL Soft has a fixed number of sources (256 unless its configuration
// says otherwise), and 2.5's sf::Sound holds one for its whole life. So a
// script's sound holds none: while it plays it borrows a voice (a pooled
// sf::Sound) and gives it back when it stops, pauses or ends. A music counts
// one source while it has its stream (playing or paused).
//
// The rule when every source is busy: Play takes the voice of the sound
// that started playing longest ago; that sound stops as if Stop had been
// called. Music is never stopped this way; when musics hold every source, a
// sound's Play does nothing (the sound stays Stopped).
class Device {
public:
    using Clock = std::chrono::steady_clock;

    // What borrows a source.
    class Client {
    public:
        // The device took the source back (the sound ended or was evicted):
        // forget it and become Stopped. Must not call back into the device.
        virtual void SourceLost() = 0;
        // For streams: whether it ended by itself.
        virtual bool StreamEnded() const { return false; }

    protected:
        ~Client() = default;
    };

    struct Voice {
        sf::Sound sound;
        Client* owner = nullptr;
        std::uint64_t started = 0;
        // When it should end at the latest, at its pitch; only voices past
        // it are asked whether they stopped.
        Clock::time_point end;
    };

    // Opens the device on first use. Without one it says so once on
    // standard error, and every Acquire fails.
    static Device& Get();

    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    ~Device();

    bool Available() const { return available_; }
    // How many sources sounds and musics share.
    std::size_t Capacity() const { return capacity_; }

    // A voice for owner, its buffer and settings to be set by the caller;
    // null when there is no device or musics hold every source.
    Voice* AcquireVoice(Client* owner);
    // Stops the voice and takes it back.
    void ReleaseVoice(Voice* voice);
    // The voice (re)started now with `remaining` seconds to play (infinite
    // when looping).
    void Started(Voice* voice, double remaining);
    // Only the expected end changes (pitch, loop or offset changed).
    void Rescheduled(Voice* voice, double remaining);

    // One source for a stream; false when none can be had.
    bool AcquireStream(Client* owner);
    void ReleaseStream(Client* owner);

private:
    Device();
    // Takes back the voices and streams that ended; true if any did.
    bool Reap();
    // Stops the sound that started longest ago and frees its voice.
    void EvictOldest();
    // Destroys one free voice, giving its OpenAL source back.
    void DropIdleVoice();
    std::size_t InUse() const { return voices_.size() + streams_.size(); }

    // Keeps 2.5's OpenAL device and context open as long as this lives.
    struct Hold : sf::AlResource {};

    bool available_ = false;
    std::size_t capacity_ = 0;
    std::unique_ptr<Hold> hold_;
    std::vector<std::unique_ptr<Voice>> voices_;
    std::vector<Voice*> free_;
    std::vector<Client*> streams_;
    std::uint64_t next_start_ = 1;
};

} // namespace kiv::audio
