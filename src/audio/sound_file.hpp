#pragma once

#include <SFML/Audio/InputSoundFile.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

namespace kiv::audio {

// What a sound file may ask for. 2.5 took whatever a file's header declared:
// the channel count and rate size a music's stream buffer (a second of
// samples), and a declared length sized the samples before any was read.

// The most channels OpenAL Soft plays (7.1).
constexpr unsigned int kMaxChannels = 8;
// The highest sample rate of a file.
constexpr unsigned int kMaxSampleRate = 384000;
// The most samples (all channels together) a sound buffer holds: 256 MB,
// about 25 minutes of stereo at 44.1 kHz. Longer sounds are played as music.
constexpr std::uint64_t kMaxBufferSamples = std::uint64_t(1) << 27;

// Opens a sound file for 2.5's readers, from a path or from size bytes at
// data (which must outlive `file`), after the checks those readers lack:
// a WAV's samples must follow their format chunk (2.5 divided by a sample
// size of 0) and its declared length must fit the bytes present; then the
// channel count must be 1 to kMaxChannels and the rate 1 to kMaxSampleRate.
// On failure: false and a line on standard error naming `what`.
bool OpenSoundFile(sf::InputSoundFile& file, const std::string& path, const std::string& what);
bool OpenSoundFile(sf::InputSoundFile& file, const void* data, std::size_t size, const std::string& what);

} // namespace kiv::audio
