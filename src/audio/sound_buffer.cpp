/*
 * Keeps 16-bit interleaved samples in a State shared by every handle that Share makes. The samples
 * can come from files, memory, raw samples or byte strings. Each load builds a local vector first
 * and calls Adopt only on success, so a failed load leaves the State untouched. Adopt replaces the
 * samples in place, so every shared handle sees them. OpenAL() moves the samples into an
 * sf::SoundBuffer the first time a sound needs them; after that, State::Data and Count read
 * through that buffer. Copying a SoundBuffer makes a separate State, while Share reuses this one.
 */
#include "sound_buffer.hpp"

#include "files.hpp"
#include "sound_file.hpp"

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Audio/OutputSoundFile.hpp>
#include <SFML/Audio/SoundBuffer.hpp>

#include <iostream>
#include <stdexcept>

namespace kiv::audio {

// The part every Share() handle points at, so a load through one handle changes what all of them
// return and play.
struct SoundBuffer::State {
    std::vector<std::int16_t> samples;
    unsigned int channels = 0;
    unsigned int rate = 0;
    // Once made, the OpenAL buffer holds the samples and `samples` is empty.
    std::unique_ptr<sf::SoundBuffer> openal;

    // Reads from whichever side holds the samples, so the getters give the same answers before and
    // after the OpenAL copy.
    const std::int16_t* Data() const { return openal ? openal->getSamples() : samples.data(); }
    std::size_t Count() const { return openal ? openal->getSampleCount() : samples.size(); }
};

namespace {

// Decodes the samples a file holds, piece by piece: the memory follows what
// is decoded, not the length the header declares (2.5's loader sized the
// samples by it first). A declared length beyond kMaxBufferSamples, or more
// samples than that, is refused. Empty on failure, with the reason.
std::string Decode(sf::InputSoundFile& file, std::vector<std::int16_t>& samples)
{
    // The declared length is checked before any memory is taken. With kMaxBufferSamples = 2^27 =
    // 134,217,728, a header declaring 200,000,000 samples is refused at once.
    const sf::Uint64 declared = file.getSampleCount();
    const auto tooLong = [] {
        return "longer than a sound buffer holds (" + std::to_string(kMaxBufferSamples) +
               " samples); play it as music";
    };
    if (declared == 0)
        return "no samples";
    if (declared > kMaxBufferSamples)
        return tooLong();
    // Memory grows by what read() returns, never by the header. At 134,200,000 samples, one more
    // 65,536-sample piece would pass the limit, so the load is refused even when the declared
    // length was under it.
    constexpr std::size_t kPiece = 1 << 16;
    std::vector<std::int16_t> piece(kPiece);
    for (;;) {
        const sf::Uint64 read = file.read(piece.data(), kPiece);
        if (read == 0)
            break;
        if (samples.size() + read > kMaxBufferSamples)
            return tooLong();
        samples.insert(samples.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(read));
    }
    // Covers a header that declares samples which the decoder never yields.
    if (samples.empty())
        return "no samples";
    // Drops the spare capacity that the repeated inserts left.
    samples.shrink_to_fit();
    return {};
}

} // namespace

SoundBuffer::SoundBuffer() : state_(std::make_shared<State>()) {}

// Delegating first creates state_, which the assignment below then fills.
SoundBuffer::SoundBuffer(const SoundBuffer& other) : SoundBuffer()
{
    *this = other;
}

// The samples are copied from whichever side holds them into this handle's own State, so handles
// sharing that State see the copy. The self-check also avoids Adopt dropping the OpenAL buffer,
// and stopping its sounds, for nothing.
SoundBuffer& SoundBuffer::operator=(const SoundBuffer& other)
{
    if (this != &other) {
        std::vector<std::int16_t> copy(other.GetSamples(), other.GetSamples() + other.GetSamplesCount());
        Adopt(std::move(copy), other.state_->channels, other.state_->rate);
    }
    return *this;
}

SoundBuffer::~SoundBuffer() = default;

// The new handle's default State is replaced by this one, so both handles share samples, channels,
// rate and the OpenAL copy.
std::shared_ptr<SoundBuffer> SoundBuffer::Share() const
{
    auto handle = std::make_shared<SoundBuffer>();
    handle->state_ = state_;
    return handle;
}

// Always returns true, which lets loaders return it directly. Empty samples zero channels and
// rate, so GetDuration gives 0.
bool SoundBuffer::Adopt(std::vector<std::int16_t>&& samples, unsigned int channels, unsigned int rate)
{
    State& state = *state_;
    // Destroying the OpenAL buffer detaches (and stops) the sounds playing it.
    state.openal.reset();
    state.samples = std::move(samples);
    state.channels = state.samples.empty() ? 0 : channels;
    state.rate = state.samples.empty() ? 0 : rate;
    return true;
}

bool SoundBuffer::LoadFromFile(const std::string& path)
{
    sf::InputSoundFile file;
    std::vector<std::int16_t> samples;
    if (!IsPlainFile(path, "sound file") || !OpenSoundFile(file, path, "sound file \"" + path + "\""))
        return false;
    if (const std::string reason = Decode(file, samples); !reason.empty()) {
        std::cerr << "Failed to load sound buffer from file \"" << path << "\" (" << reason << ")" << std::endl;
        return false;
    }
    // Channels and rate come from a file that OpenSoundFile has already bounded.
    return Adopt(std::move(samples), file.getChannelCount(), file.getSampleRate());
}

bool SoundBuffer::LoadFromMemory(const char* data, std::size_t size)
{
    if (!data || size == 0) {
        std::cerr << "Failed to load sound buffer from memory, no data provided" << std::endl;
        return false;
    }
    sf::InputSoundFile file;
    std::vector<std::int16_t> samples;
    if (!OpenSoundFile(file, data, size, "sound file from memory"))
        return false;
    if (const std::string reason = Decode(file, samples); !reason.empty()) {
        std::cerr << "Failed to load sound buffer from memory (" << reason << ")" << std::endl;
        return false;
    }
    return Adopt(std::move(samples), file.getChannelCount(), file.getSampleRate());
}

// A null data pointer goes on to the two-argument overload, which logs and fails. Size 10 against
// dataLength 8 throws.
bool SoundBuffer::LoadFromMemory(const char* data, std::size_t size, std::size_t dataLength)
{
    if (data && size > dataLength)
        throw std::out_of_range("LoadFromMemory: size " + std::to_string(size) +
                                " is larger than the data (" + std::to_string(dataLength) + " bytes)");
    return LoadFromMemory(data, size);
}

bool SoundBuffer::LoadFromSamples(const std::int16_t* samples, std::size_t count, unsigned int channels,
                                  unsigned int rate)
{
    // count % channels rejects partial frames: 5 samples in stereo fail.
    if (!samples || count == 0 || channels == 0 || channels > kMaxChannels || rate == 0 ||
        count % channels != 0) {
        std::cerr << "Failed to load sound buffer from samples (" << count << " samples, " << channels
                  << " channels, " << rate << " Hz)" << std::endl;
        return false;
    }
    return Adopt(std::vector<std::int16_t>(samples, samples + count), channels, rate);
}

bool SoundBuffer::LoadFromSampleBytes(const std::string& bytes, std::size_t count, unsigned int channels,
                                      unsigned int rate)
{
    // The halving rounds down, so 7 bytes hold 3 samples and a count of 4 fails.
    if (count > bytes.size() / 2) {
        std::cerr << "Failed to load sound buffer from samples (" << count << " samples asked, "
                  << bytes.size() / 2 << " given)" << std::endl;
        return false;
    }
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The low byte comes first. The bytes are assembled unsigned and then narrowed, so 0xFF,
        // 0xFF becomes 0xFFFF and then −1.
        const auto low = static_cast<unsigned char>(bytes[2 * i]);
        const auto high = static_cast<unsigned char>(bytes[2 * i + 1]);
        samples[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
    }
    return LoadFromSamples(samples.data(), count, channels, rate);
}

bool SoundBuffer::SaveToFile(const std::string& path) const
{
    const State& state = *state_;
    // This also covers a buffer that never loaded, whose rate and channels are 0.
    if (state.Count() == 0) {
        std::cerr << "Failed to save sound buffer to \"" << path << "\" (the buffer is empty)" << std::endl;
        return false;
    }
    sf::OutputSoundFile file;
    if (!file.openFromFile(path, state.rate, state.channels))
        return false;
    file.write(state.Data(), state.Count());
    return true;
}

// The inverse of LoadFromSampleBytes: −1 becomes the bytes 0xFF, 0xFF.
std::string SoundBuffer::GetSampleBytes() const
{
    const std::int16_t* data = GetSamples();
    const std::size_t count = GetSamplesCount();
    std::string bytes(count * 2, '\0');
    for (std::size_t i = 0; i < count; ++i) {
        const auto value = static_cast<std::uint16_t>(data[i]);
        bytes[2 * i] = static_cast<char>(value & 0xff);
        bytes[2 * i + 1] = static_cast<char>(value >> 8);
    }
    return bytes;
}

const std::int16_t* SoundBuffer::GetSamples() const
{
    return state_->Data();
}

std::size_t SoundBuffer::GetSamplesCount() const
{
    return state_->Count();
}

unsigned int SoundBuffer::GetSampleRate() const
{
    return state_->rate;
}

unsigned int SoundBuffer::GetChannelsCount() const
{
    return state_->channels;
}

// For example, 88,200 samples in 2 channels at 44,100 Hz give 88,200 / 2 / 44,100 = 1.0 s.
float SoundBuffer::GetDuration() const
{
    const State& state = *state_;
    if (state.rate == 0 || state.channels == 0)
        return 0.f;
    return static_cast<float>(state.Count()) / state.channels / state.rate;
}

// Conversion happens once. On failure it returns null and keeps `samples`, so a later call tries
// again. On success, assigning a fresh vector releases the memory, which clear() would keep.
const sf::SoundBuffer* SoundBuffer::OpenAL() const
{
    State& state = *state_;
    if (!state.openal && !state.samples.empty()) {
        auto buffer = std::make_unique<sf::SoundBuffer>();
        if (!buffer->loadFromSamples(state.samples.data(), state.samples.size(), state.channels, state.rate))
            return nullptr;
        state.openal = std::move(buffer);
        state.samples = std::vector<std::int16_t>();
    }
    return state.openal.get();
}

} // namespace kiv::audio
