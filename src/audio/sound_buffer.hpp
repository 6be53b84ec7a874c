#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sf {
class SoundBuffer;
}

namespace kiv::audio {

// 16-bit samples in memory, interleaved by channel. A SoundBuffer is a handle
// on shared state: copying one copies the samples, while Share() gives a
// second handle on the same state, so a sound plays what the script's buffer
// holds now and keeps it alive after the script dropped the buffer.
//
// The samples are ours, not OpenAL's: a buffer loads, reports and saves the
// same without an audio device. The OpenAL copy is made when a sound first
// plays the buffer.
class SoundBuffer {
public:
    SoundBuffer();
    SoundBuffer(const SoundBuffer& other);
    SoundBuffer& operator=(const SoundBuffer& other);
    ~SoundBuffer();

    std::shared_ptr<SoundBuffer> Share() const;

    // Every load decodes what 2.5 reads (WAV, OGG, FLAC) in full first, after
    // the checks of OpenSoundFile (sound_file.hpp) and up to
    // kMaxBufferSamples: on failure it returns false and the buffer keeps
    // what it had. A load that succeeds stops the sounds playing this
    // buffer, as in 1.x.
    bool LoadFromFile(const std::string& path);
    bool LoadFromMemory(const char* data, std::size_t size);
    // As above, where data holds dataLength bytes: throws std::out_of_range
    // when size asks for more than that.
    bool LoadFromMemory(const char* data, std::size_t size, std::size_t dataLength);
    // count samples (all channels together). Fails on a zero count, channel
    // count or rate, and on a count that is not a whole number of frames.
    bool LoadFromSamples(const std::int16_t* samples, std::size_t count, unsigned int channels,
                         unsigned int rate);
    // The same from bytes holding 16-bit little-endian samples; also fails
    // when count asks for more than the bytes hold.
    bool LoadFromSampleBytes(const std::string& bytes, std::size_t count, unsigned int channels,
                             unsigned int rate);
    // The format follows the extension (wav, ogg, flac). False when empty.
    bool SaveToFile(const std::string& path) const;

    // The samples as 16-bit little-endian bytes.
    std::string GetSampleBytes() const;
    const std::int16_t* GetSamples() const;
    std::size_t GetSamplesCount() const;
    unsigned int GetSampleRate() const;
    unsigned int GetChannelsCount() const;
    // Seconds: samples / channels / rate; 0 when empty.
    float GetDuration() const;

    // The OpenAL buffer, made on first use; null when the buffer is empty.
    // Needs an audio device.
    const sf::SoundBuffer* OpenAL() const;

private:
    struct State;
    bool Adopt(std::vector<std::int16_t>&& samples, unsigned int channels, unsigned int rate);

    std::shared_ptr<State> state_;
};

} // namespace kiv::audio
