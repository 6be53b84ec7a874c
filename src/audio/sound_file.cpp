/*
 * Screens a sound file before SFML's reader opens it, then bounds the opened file's format.
 * CheckWav walks a WAV's RIFF chunks through Source, which gives bounds-checked reads at any
 * offset from a file or a memory block. It reports a data chunk that comes before fmt, or one that
 * declares more bytes than exist. A file it cannot follow yields an empty reason, and the decision
 * is left to the reader. OpenSoundFile runs this check, opens the file, and then CheckOpened
 * limits the channel count and rate. Every refusal prints one line through Refuse.
 */
#include "sound_file.hpp"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iostream>

namespace kiv::audio {

namespace {

// The bytes of a file, read at any offset.
class Source {
public:
    virtual ~Source() = default;
    virtual std::uint64_t Size() const = 0;
    // False when fewer than n bytes are there.
    virtual bool Read(std::uint64_t offset, unsigned char* out, std::size_t n) = 0;
};

class MemorySource : public Source {
public:
    // No copy is made, so the bytes must stay valid while reads happen.
    MemorySource(const void* data, std::size_t size) : data_(static_cast<const unsigned char*>(data)), size_(size) {}
    std::uint64_t Size() const override { return size_; }
    bool Read(std::uint64_t offset, unsigned char* out, std::size_t n) override
    {
        // offset is tested first so that size_ − offset cannot wrap. For example, size 10, offset
        // 8 and n 4 fail because 4 > 2.
        if (offset > size_ || n > size_ - offset)
            return false;
        std::memcpy(out, data_ + offset, n);
        return true;
    }

private:
    const unsigned char* data_;
    std::size_t size_;
};

class FileSource : public Source {
public:
    explicit FileSource(const std::string& path) : file_(path, std::ios::binary)
    {
        // A file that fails to open or seek keeps size_ at 0, so every nonzero read fails. A tellg
        // of −1 is clamped to 0.
        if (file_.seekg(0, std::ios::end))
            size_ = static_cast<std::uint64_t>(std::max<std::streamoff>(file_.tellg(), 0));
    }
    std::uint64_t Size() const override { return size_; }
    bool Read(std::uint64_t offset, unsigned char* out, std::size_t n) override
    {
        if (offset > size_ || n > size_ - offset)
            return false;
        // A short earlier read leaves eof or fail set, which would make this seek and read do
        // nothing.
        file_.clear();
        file_.seekg(static_cast<std::streamoff>(offset));
        file_.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n));
        return file_.gcount() == static_cast<std::streamsize>(n);
    }

private:
    std::ifstream file_;
    std::uint64_t size_ = 0;
};

// Little-endian: the bytes 01 00 00 00 read as 1.
std::uint32_t Le32(const unsigned char* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

std::uint16_t Le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// Walks a WAV's chunks as 2.5's reader does and says what it would take on
// trust; empty when nothing (a file that is no WAV, or that the reader
// refuses by itself, is left to the readers).
std::string CheckWav(Source& source)
{
    // The RIFF header is "RIFF", a 4-byte size, then "WAVE".
    unsigned char head[12];
    if (!source.Read(0, head, sizeof head) || std::memcmp(head, "RIFF", 4) != 0 ||
        std::memcmp(head + 8, "WAVE", 4) != 0)
        return {};
    const std::uint64_t size = source.Size();
    unsigned int bytesPerSample = 0;
    std::uint64_t at = sizeof head;
    for (;;) {
        unsigned char chunk[8];
        if (!source.Read(at, chunk, sizeof chunk))
            return {};
        // Each chunk starts with a 4-byte id and a 4-byte little-endian size, and its body follows
        // at start.
        const std::uint32_t chunkSize = Le32(chunk + 4);
        const std::uint64_t start = at + sizeof chunk;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char format[16];
            if (!source.Read(start, format, sizeof format))
                return {};
            // Bits per sample sit at byte 14 of the fmt body. Any other depth is left to the
            // reader to refuse.
            const unsigned int bits = Le16(format + 14);
            if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
                return {};
            bytesPerSample = bits / 8;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (bytesPerSample == 0)
                return "its samples come before their format";
            // The length is rounded down to whole samples: 16-bit with chunkSize 1001 declares
            // 1000 bytes.
            const std::uint64_t declared = chunkSize / bytesPerSample * bytesPerSample;
            // min keeps the subtraction from wrapping when start lies past the end.
            const std::uint64_t present = size - std::min(size, start);
            if (declared > present)
                return "it declares " + std::to_string(declared) + " bytes of samples and holds " +
                       std::to_string(present);
            return {};
        }
        // 2.5 goes on from the chunk's declared end, without padding.
        at = start + chunkSize;
    }
}

// Returns false so that callers can return it directly.
bool Refuse(const std::string& what, const std::string& reason)
{
    std::cerr << "Failed to open " << what << " (" << reason << ")" << std::endl;
    return false;
}

bool CheckOpened(const sf::InputSoundFile& file, const std::string& what)
{
    const unsigned int channels = file.getChannelCount();
    if (channels == 0 || channels > kMaxChannels)
        return Refuse(what, std::to_string(channels) + " channels; 1 to " + std::to_string(kMaxChannels) +
                                " are played");
    const unsigned int rate = file.getSampleRate();
    if (rate == 0 || rate > kMaxSampleRate)
        return Refuse(what, "a rate of " + std::to_string(rate) + " Hz; 1 to " + std::to_string(kMaxSampleRate) +
                                " Hz are played");
    return true;
}

} // namespace

bool OpenSoundFile(sf::InputSoundFile& file, const std::string& path, const std::string& what)
{
    {
        // The scope closes this stream before openFromFile opens the path again.
        FileSource source(path);
        const std::string reason = CheckWav(source);
        if (!reason.empty())
            return Refuse(what, reason);
    }
    return file.openFromFile(path) && CheckOpened(file, what);
}

bool OpenSoundFile(sf::InputSoundFile& file, const void* data, std::size_t size, const std::string& what)
{
    MemorySource source(data, size);
    const std::string reason = CheckWav(source);
    if (!reason.empty())
        return Refuse(what, reason);
    return file.openFromMemory(data, size) && CheckOpened(file, what);
}

} // namespace kiv::audio
