#pragma once

#include "device.hpp"
#include "sound_source.hpp"

#include <cstddef>
#include <memory>
#include <string>

namespace sf {
class Music;
}

namespace kiv::audio {

// A music streamed from a file or from bytes it keeps. It holds an OpenAL
// source (and 2.5's streaming thread) only while it is playing or paused;
// a stopped music holds none, so each Play from Stopped opens the file anew.
class Music : public SoundSource, private Device::Client {
public:
    enum Status { Stopped = 0, Paused = 1, Playing = 2 };

    Music();
    // 1.x took the size of its stream buffer; 2.5 chooses its own.
    explicit Music(std::size_t bufferSize);
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;
    ~Music();

    // The file or bytes are checked at once: on failure false, and the music
    // keeps what it had. On success the music stops.
    bool OpenFromFile(const std::string& path);
    // The bytes are copied: the music keeps them as long as it may stream.
    bool OpenFromMemory(const char* data, std::size_t size);
    // As above, where data holds dataLength bytes: throws std::out_of_range
    // when size asks for more than that.
    bool OpenFromMemory(const char* data, std::size_t size, std::size_t dataLength);

    float GetDuration() const { return duration_; }
    unsigned int GetChannelsCount() const { return channels_; }
    unsigned int GetSampleRate() const { return rate_; }

    void Play();
    void Pause();
    void Stop();
    Status GetStatus() const;
    // Seconds. Out of [0, duration) it is ignored. On a stopped music it
    // applies to the next Play.
    void SetPlayingOffset(float seconds);
    // Seconds; 0 when stopped, the duration when it played to its end.
    float GetPlayingOffset() const;


private:
    sf::SoundSource* Current() const override;
    void ApplyLoop(bool loop) override;
    void SourceLost() override;
    bool StreamEnded() const override;
    // Drops the stream if it ended by itself.
    void Refresh() const;
    void Opened(const std::string& path, std::shared_ptr<const std::string> data, float duration,
                unsigned int channels, unsigned int rate);

    std::string path_;
    std::shared_ptr<const std::string> data_;
    float duration_ = 0.f;
    unsigned int channels_ = 0;
    unsigned int rate_ = 0;
    float offset_ = 0.f;
    // Whether it played to its end (until the next Play, Stop or open).
    mutable bool ended_ = false;
    // Declared after the data it may read, so it is destroyed first.
    mutable std::unique_ptr<sf::Music> stream_;
};

} // namespace kiv::audio
