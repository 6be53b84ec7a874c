#include "image_decoder.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

namespace kiv::gfx {

namespace {

using u64 = std::uint64_t;

// Little readers that never read past size.
struct Bytes {
    const unsigned char* data;
    std::size_t size;

    bool Has(u64 offset, u64 count) const { return offset <= size && count <= size - offset; }
    unsigned int U8(std::size_t at) const { return data[at]; }
    unsigned int U16le(std::size_t at) const { return data[at] | data[at + 1] << 8; }
    unsigned int U16be(std::size_t at) const { return data[at] << 8 | data[at + 1]; }
    std::uint32_t U32le(std::size_t at) const
    {
        return std::uint32_t(data[at]) | std::uint32_t(data[at + 1]) << 8 |
               std::uint32_t(data[at + 2]) << 16 | std::uint32_t(data[at + 3]) << 24;
    }
    std::uint32_t U32be(std::size_t at) const
    {
        return std::uint32_t(data[at]) << 24 | std::uint32_t(data[at + 1]) << 16 |
               std::uint32_t(data[at + 2]) << 8 | std::uint32_t(data[at + 3]);
    }
    bool Is(std::size_t at, const char* text) const
    {
        const std::size_t n = std::strlen(text);
        return Has(at, n) && std::memcmp(data + at, text, n) == 0;
    }
};

bool IsBmpHeaderSize(std::uint32_t size)
{
    return size == 12 || size == 40 || size == 56 || size == 108 || size == 124;
}

bool IsTgaDepth(unsigned int bits)
{
    return bits == 8 || bits == 15 || bits == 16 || bits == 24 || bits == 32;
}

// TGA has no signature: the same plausibility test as stb_image's.
bool LooksLikeTga(const Bytes& b)
{
    if (!b.Has(0, 18))
        return false;
    const unsigned int mapType = b.U8(1), type = b.U8(2), bits = b.U8(16);
    if (mapType > 1)
        return false;
    if (mapType == 1) {
        if ((type != 1 && type != 9) || !IsTgaDepth(b.U8(7)) || (bits != 8 && bits != 16))
            return false;
    } else if (type != 2 && type != 3 && type != 10 && type != 11) {
        return false;
    }
    return b.U16le(12) >= 1 && b.U16le(14) >= 1 && IsTgaDepth(bits);
}

// The format by content, tried in the order stb_image tries them. SFML 2.5
// also read PNM files, which 1.x did not: they are refused.
bool Recognise(const Bytes& b, ImageFormat& format)
{
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (b.Has(0, 2) && b.U8(0) == 0xff && b.U8(1) == 0xd8)
        format = ImageFormat::Jpeg;
    else if (b.Has(0, 8) && std::memcmp(b.data, kPng, 8) == 0)
        format = ImageFormat::Png;
    else if (b.Is(0, "BM") && b.Has(14, 4) && IsBmpHeaderSize(b.U32le(14)))
        format = ImageFormat::Bmp;
    else if (b.Is(0, "GIF87a") || b.Is(0, "GIF89a"))
        format = ImageFormat::Gif;
    else if (b.Is(0, "8BPS"))
        format = ImageFormat::Psd;
    else if (b.Is(0, "\x53\x80\xf6\x34") && b.Is(88, "PICT"))
        format = ImageFormat::Pic;
    else if (b.Is(0, "#?RADIANCE\n") || b.Is(0, "#?RGBE\n"))
        format = ImageFormat::Hdr;
    else if (LooksLikeTga(b))
        format = ImageFormat::Tga;
    else
        return false;
    return true;
}

// Reads a line of an HDR header from pos; false at the end of the data.
bool HdrLine(const Bytes& b, std::size_t& pos, std::string& line)
{
    if (pos >= b.size)
        return false;
    const unsigned char* end = static_cast<const unsigned char*>(
        std::memchr(b.data + pos, '\n', b.size - pos));
    const std::size_t stop = end ? std::size_t(end - b.data) : b.size;
    line.assign(reinterpret_cast<const char*>(b.data + pos),
                std::min<std::size_t>(stop - pos, 1024));
    pos = end ? stop + 1 : stop;
    return true;
}

// "<tag> <digits>" at pos of line; advances pos past it.
bool HdrDimension(const std::string& line, std::size_t& pos, const char* tag, u64& value)
{
    while (pos < line.size() && line[pos] == ' ')
        ++pos;
    if (line.compare(pos, 3, tag) != 0)
        return false;
    pos += 3;
    while (pos < line.size() && line[pos] == ' ')
        ++pos;
    const std::size_t first = pos;
    value = 0;
    while (pos < line.size() && line[pos] >= '0' && line[pos] <= '9' && value < (u64(1) << 32))
        value = value * 10 + unsigned(line[pos++] - '0');
    return pos > first;
}

// Width, height and the most pixels the data can hold, read from the
// header of each format. The bounds are the densest each format can
// encode, so no valid file is refused.
struct Declared {
    u64 width = 0;
    u64 height = 0;
    u64 capacity = 0;  // in pixels
};

const char* kTruncated = "truncated or corrupt header";

// Sides no image can have: refused as too large before any bound is worked
// out, so the products below stay within 64 bits.
bool Huge(const Declared& d)
{
    constexpr u64 kHuge = u64(1) << 24;
    return d.width > kHuge || d.height > kHuge;
}

const char* ReadPng(const Bytes& b, Declared& d)
{
    if (!b.Has(8, 25) || !b.Is(12, "IHDR"))
        return kTruncated;
    d.width = b.U32be(16);
    d.height = b.U32be(20);
    const unsigned int depth = b.U8(24), type = b.U8(25);
    unsigned int channels;
    switch (type) {
    case 0: case 3: channels = 1; break;
    case 2: channels = 3; break;
    case 4: channels = 2; break;
    case 6: channels = 4; break;
    default: return "unsupported PNG colour type";
    }
    if (depth == 0 || depth > 16)
        return "unsupported PNG bit depth";
    // Rows of filter byte and samples, deflated: at most 1032 bytes out of
    // each compressed byte.
    if (!Huge(d)) {
        const u64 row = 1 + (d.width * depth * channels + 7) / 8;
        d.capacity = row * d.height <= u64(b.size) * 1032 ? d.width * d.height : 0;
    }
    return nullptr;
}

const char* ReadJpeg(const Bytes& b, Declared& d)
{
    // Markers up to the frame header, as libjpeg walks them.
    std::size_t pos = 2;
    for (;;) {
        while (pos < b.size && b.U8(pos) != 0xff)
            ++pos;
        while (pos < b.size && b.U8(pos) == 0xff)
            ++pos;
        if (pos >= b.size)
            return kTruncated;
        const unsigned int marker = b.U8(pos++);
        if (marker == 0xd8 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7))
            continue;
        if (marker == 0xd9 || marker == 0xda)
            return "no frame header before the image data";
        if (!b.Has(pos, 2))
            return kTruncated;
        const unsigned int length = b.U16be(pos);
        const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 &&
                           marker != 0xc8 && marker != 0xcc;
        if (frame) {
            if (length < 8 || !b.Has(pos, 8))
                return kTruncated;
            d.height = b.U16be(pos + 3);
            d.width = b.U16be(pos + 5);
            break;
        }
        if (length < 2)
            return kTruncated;
        pos += length;
    }
    // An 8x8 block takes at least one bit, and a component sampled at a
    // quarter of the frame's resolution stretches its blocks 16 times.
    d.capacity = std::min(d.width * d.height, u64(b.size) * 8 * 64 * 16);
    return nullptr;
}

const char* ReadBmp(const Bytes& b, Declared& d)
{
    const std::uint32_t headerSize = b.U32le(14);
    u64 bits;
    if (headerSize == 12) {
        if (!b.Has(14, 12))
            return kTruncated;
        d.width = b.U16le(18);
        d.height = b.U16le(20);
        bits = b.U16le(24);
    } else {
        if (!b.Has(14, 16))
            return kTruncated;
        const std::int32_t w = static_cast<std::int32_t>(b.U32le(18));
        const std::int32_t h = static_cast<std::int32_t>(b.U32le(22));
        // A negative height means rows stored top first.
        d.width = w < 0 ? 0 : u64(w);
        d.height = h < 0 ? u64(-std::int64_t(h)) : u64(h);
        bits = b.U16le(28);
    }
    if (bits == 0)
        return "unsupported BMP bit depth";
    if (Huge(d))
        return nullptr;
    // Uncompressed rows: stb_image reads no run-length-encoded BMP.
    d.capacity = d.height * ((d.width * bits + 7) / 8) <= b.size ? d.width * d.height : 0;
    return nullptr;
}

const char* ReadTga(const Bytes& b, Declared& d)
{
    d.width = b.U16le(12);
    d.height = b.U16le(14);
    const u64 bytes = (b.U8(16) + 7) / 8;
    if (b.U8(2) >= 8)  // run-length encoded: a packet of 1 + bytes holds up to 128 pixels
        d.capacity = std::min(d.width * d.height, u64(b.size) * 128 / (1 + bytes));
    else
        d.capacity = std::min(d.width * d.height, u64(b.size) / bytes);
    return nullptr;
}

const char* ReadGif(const Bytes& b, Declared& d)
{
    if (!b.Has(0, 13))
        return kTruncated;
    d.width = b.U16le(6);
    d.height = b.U16le(8);
    // LZW codes of 12 bits stand for at most 4096 pixels.
    d.capacity = std::min(d.width * d.height, u64(b.size) * 8 * 4096 / 12);
    return nullptr;
}

const char* ReadPsd(const Bytes& b, Declared& d)
{
    if (!b.Has(0, 30))
        return kTruncated;
    const u64 channels = b.U16be(12);
    d.height = b.U32be(14);
    d.width = b.U32be(18);
    const u64 depth = b.U16be(22);
    // Colour-mode data, image resources, layers and masks, then the
    // compression of the merged image.
    u64 pos = 26;
    for (int section = 0; section < 3; ++section) {
        if (!b.Has(pos, 4))
            return kTruncated;
        pos += 4 + u64(b.U32be(std::size_t(pos)));
    }
    if (!b.Has(pos, 2))
        return kTruncated;
    const unsigned int compression = b.U16be(std::size_t(pos));
    if (Huge(d))
        return nullptr;
    const u64 pixels = d.width * d.height;
    if (compression == 1)  // PackBits: two bytes repeat a byte up to 128 times
        d.capacity = std::min(pixels, u64(b.size) * 64);
    else
        d.capacity = pixels * std::clamp<u64>(channels, 1, 4) * (depth == 16 ? 2 : 1) <= b.size
                         ? pixels
                         : 0;
    return nullptr;
}

const char* ReadHdr(const Bytes& b, Declared& d)
{
    std::size_t pos = 0;
    std::string line;
    HdrLine(b, pos, line);
    // Header lines up to an empty one, then the resolution.
    do {
        if (!HdrLine(b, pos, line))
            return kTruncated;
    } while (!line.empty());
    if (!HdrLine(b, pos, line))
        return kTruncated;
    std::size_t at = 0;
    if (!HdrDimension(line, at, "-Y ", d.height) || !HdrDimension(line, at, "+X ", d.width))
        return "unsupported HDR data layout";
    if (Huge(d))
        return nullptr;
    // A run of 127 values of one component takes two bytes; four components.
    d.capacity = std::min(d.width * d.height, u64(b.size) * 127 / 8);
    return nullptr;
}

const char* ReadPic(const Bytes& b, Declared& d)
{
    if (!b.Has(92, 4))
        return kTruncated;
    d.width = b.U16be(92);
    d.height = b.U16be(94);
    // A mixed run-length packet repeats one value up to 65535 times in 4 bytes.
    d.capacity = std::min(d.width * d.height, u64(b.size) * 65535 / 4);
    return nullptr;
}

} // namespace

bool ReadImageHeader(const unsigned char* data, std::size_t size, unsigned int maxSide,
                     ImageHeader& header, std::string& reason)
{
    const Bytes b{data, size};
    ImageFormat format;
    if (!data || !Recognise(b, format)) {
        reason = "Image not of any known type, or corrupt";
        return false;
    }
    Declared d;
    const char* failure = nullptr;
    switch (format) {
    case ImageFormat::Png: failure = ReadPng(b, d); break;
    case ImageFormat::Jpeg: failure = ReadJpeg(b, d); break;
    case ImageFormat::Bmp: failure = ReadBmp(b, d); break;
    case ImageFormat::Tga: failure = ReadTga(b, d); break;
    case ImageFormat::Gif: failure = ReadGif(b, d); break;
    case ImageFormat::Psd: failure = ReadPsd(b, d); break;
    case ImageFormat::Hdr: failure = ReadHdr(b, d); break;
    case ImageFormat::Pic: failure = ReadPic(b, d); break;
    }
    if (failure) {
        reason = failure;
        return false;
    }
    const std::string size_text = std::to_string(d.width) + "x" + std::to_string(d.height);
    if (d.width == 0 || d.height == 0) {
        reason = "the image is empty (" + size_text + ")";
        return false;
    }
    if (d.width > maxSide || d.height > maxSide) {
        reason = "the image is too large (" + size_text + ", maximum is " +
                 std::to_string(maxSide) + "x" + std::to_string(maxSide) + ")";
        return false;
    }
    if (d.capacity < d.width * d.height) {
        reason = "the header declares " + size_text + " pixels, more than its " +
                 std::to_string(size) + " bytes can hold";
        return false;
    }
    header = ImageHeader{format, unsigned(d.width), unsigned(d.height)};
    return true;
}

bool DecodeImage(const unsigned char* data, std::size_t size, const ImageHeader& header,
                 unsigned char* rgba, std::string& reason)
{
    switch (header.format) {
    case ImageFormat::Png: return DecodePng(data, size, header, rgba, reason);
    case ImageFormat::Jpeg: return DecodeJpeg(data, size, header, rgba, reason);
    default: return DecodeWithStb(data, size, header, rgba, reason);
    }
}

bool ReadImageFile(const std::string& path, std::size_t limit, std::vector<unsigned char>& bytes,
                   std::string& reason)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         &std::fclose);
    if (!file) {
        reason = "Unable to open file";
        return false;
    }
    constexpr std::size_t kPiece = 1 << 16;
    struct stat info;
    if (fstat(fileno(file.get()), &info) == 0 && S_ISREG(info.st_mode)) {
        if (u64(info.st_size) > limit) {
            reason = "the file is too large (" + std::to_string(info.st_size) + " bytes)";
            return false;
        }
        bytes.reserve(std::size_t(info.st_size) + kPiece);
    }
    // Read in pieces, so that a device or a pipe that never ends is
    // refused by its first bytes or by the limit.
    bytes.clear();
    bool recognised = false;
    for (;;) {
        const std::size_t had = bytes.size();
        if (had > limit) {
            reason = "the file is too large (more than " + std::to_string(limit) + " bytes)";
            return false;
        }
        bytes.resize(had + kPiece);
        const std::size_t got = std::fread(bytes.data() + had, 1, kPiece, file.get());
        bytes.resize(had + got);
        if (got < kPiece && std::ferror(file.get())) {
            reason = std::string("Unable to read file: ") + std::strerror(errno);
            return false;
        }
        ImageFormat format;
        if (!recognised && !(recognised = Recognise(Bytes{bytes.data(), bytes.size()}, format))) {
            reason = "Image not of any known type, or corrupt";
            return false;
        }
        if (got < kPiece)
            return true;
    }
}

} // namespace kiv::gfx
