// The sound and font file fuzzer: mutates valid WAV, OGG, FLAC and TrueType
// files (bit flips, truncation, huge declared sizes and counts, spliced
// pieces) and loads each through every loader: a sound buffer and a music
// from memory and now and then from a file (a music also plays a moment),
// a font from memory and now and then from a file, its characters measured
// and, with a display, drawn into its page.
//
//   media_fuzz [--seeds FIRST-LAST] [--seconds N] [--fonts FILE,FILE...]
//              [--trace FILE] [--save DIR] [--hang N] [--memory MIB]
//
// The sound files are made at start (tones in each format, mono, stereo and
// 5.1); the fonts default to fonts-liberation2's Sans and Mono. Seed s
// always makes the same file from the same originals, so a finding is
// reproduced with --seeds s-s --save DIR. A load that takes more than
// --hang seconds (default 60), or that raises the process's peak resident
// size by more than --memory MiB (default 640: a sound buffer holds up to
// 256 MB, decoded and handed to OpenAL), ends the run naming its seed.

#include "audio/music.hpp"
#include "audio/sound_buffer.hpp"
#include "gfx/display.hpp"
#include "gfx/font.hpp"
#include "mutation.hpp"

#include <SFML/Audio/OutputSoundFile.hpp>
#include <SFML/System/Err.hpp>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using fuzz::Below;
using fuzz::Bytes;
using fuzz::Chance;
using fuzz::File;
using fuzz::Put;
using fuzz::Random;

// Reads `width` bytes in either byte order, and bytes past the end read as 0, so fields of a
// truncated file can be read without a bounds check. For example, bytes 01 02 read big-endian with
// width 2 give 0x0102.
std::uint32_t Get(const Bytes& b, std::size_t at, int width, bool bigEndian)
{
    std::uint32_t v = 0;
    for (int i = 0; i < width; ++i) {
        const std::uint32_t byte = at + i < b.size() ? b[at + i] : 0;
        v |= byte << (8 * (bigEndian ? width - 1 - i : i));
    }
    return v;
}

// True when `magic` appears at offset `at` and fits within the bytes.
bool Starts(const Bytes& b, const char* magic, std::size_t at = 0)
{
    const std::size_t n = std::strlen(magic);
    return b.size() >= at + n && std::memcmp(b.data() + at, magic, n) == 0;
}
bool IsWav(const Bytes& b) { return Starts(b, "RIFF") && Starts(b, "WAVE", 8); }
bool IsFlac(const Bytes& b) { return Starts(b, "fLaC"); }
bool IsOgg(const Bytes& b) { return Starts(b, "OggS"); }
// A font is recognised by a leading 0x00010000 or "OTTO" tag, with the 12-byte directory header
// present.
bool IsFont(const Bytes& b) { return b.size() >= 12 && (Get(b, 0, 4, true) == 0x00010000u || Starts(b, "OTTO")); }

// Ogg pages carry a CRC (polynomial 0x04c11db7, not reflected): mostly kept
// right so that the mutation reaches the Vorbis decoder.
void FixOggCrcs(Bytes& b)
{
    // The table is built most-significant bit first, and the CRC starts at 0 with no final
    // inversion. table[1] is zero only before the first fill.
    static std::uint32_t table[256];
    if (!table[1])
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n << 24;
            for (int k = 0; k < 8; ++k)
                c = c & 0x80000000u ? (c << 1) ^ 0x04c11db7u : c << 1;
            table[n] = c;
        }
    std::size_t at = 0;
    // A page is the 27-byte header, one lacing byte per segment and the sum of those bytes, so one
    // segment of 30 bytes makes 27 + 1 + 30 = 58. The walk ends at the first position not starting
    // with "OggS".
    while (at + 27 <= b.size() && Starts(b, "OggS", at)) {
        const std::size_t segments = b[at + 26];
        // A page running past the bytes ends the walk, leaving it and later pages as they are.
        if (at + 27 + segments > b.size())
            return;
        std::size_t length = 27 + segments;
        for (std::size_t i = 0; i < segments; ++i)
            length += b[at + 27 + i];
        if (at + length > b.size())
            return;
        // The CRC is computed with its own field at offset 22 zeroed, then written there.
        Put(b, at + 22, 0, 4, false);
        std::uint32_t crc = 0;
        for (std::size_t i = 0; i < length; ++i)
            crc = (crc << 8) ^ table[((crc >> 24) ^ b[at + i]) & 0xff];
        Put(b, at + 22, crc, 4, false);
        at += length;
    }
}

const std::uint64_t kInteresting[] = {0,      1,      2,          3,          7,          8,         9,
                                      255,    256,    4096,       32767,      32768,      65535,     65536,
                                      384000, 384001, 1u << 24,   0x7fffffff, 0x80000000u, 0xfffffff0u,
                                      0xffffffffu};

std::uint64_t Interesting(Random& random, std::uint64_t current)
{
    return fuzz::Interesting(random, current, kInteresting);
}

// Declared sizes and counts where each format keeps them.
void HugeSize(Random& random, Bytes& b)
{
    if (IsWav(b)) {
        // Walk the chunks; set the fmt fields or a chunk's size.
        std::size_t at = 12;
        // After the 12-byte RIFF header, each chunk is an 8-byte header (id and little-endian
        // size) followed by its data. A huge size pushes `at` past the end and ends the walk, and
        // at most 16 chunks are listed.
        std::vector<std::size_t> chunks;
        while (at + 8 <= b.size() && chunks.size() < 16) {
            chunks.push_back(at);
            at += 8 + Get(b, at + 4, 4, false);
        }
        if (chunks.empty())
            return;
        const std::size_t chunk = chunks[Below(random, chunks.size())];
        if (Starts(b, "fmt ", chunk) && Chance(random, 70)) {
            // Offsets from the fmt chunk's start with their widths: channels, sample rate, byte
            // rate, block align and bits per sample.
            const std::size_t fields[][2] = {{10, 2}, {12, 4}, {16, 4}, {20, 2}, {22, 2}};
            const auto* f = fields[Below(random, std::size(fields))];
            Put(b, chunk + f[0], Interesting(random, Get(b, chunk + f[0], int(f[1]), false)), int(f[1]), false);
        } else {
            // Any other chunk, or the fmt chunk 30% of the time, gets its declared size changed.
            Put(b, chunk + 4, Interesting(random, Get(b, chunk + 4, 4, false)), 4, false);
        }
    } else if (IsFlac(b) && b.size() > 26) {
        // STREAMINFO follows the 4-byte marker and the 4-byte block header, so its fields start at
        // offset 8.
        switch (Below(random, 4)) {
        case 0:  // total samples, 36 bits
            Put(b, 22, Interesting(random, Get(b, 22, 4, true)), 4, true);
            if (Chance(random, 50))
                b[21] = static_cast<unsigned char>((b[21] & 0xf0) | Below(random, 16));
            break;
        case 1:  // rate (20 bits), channels (3), bits (5)
            // The rate is the top 20 of the 24 bits at offset 18, hence >> 4 to read it and << 4
            // to write it.
            Put(b, 18, Interesting(random, Get(b, 18, 3, true) >> 4) << 4, 3, true);
            break;
        case 2:  // block sizes
            // Offset 8 or 10 holds the minimum or the maximum block size.
            Put(b, 8 + 2 * Below(random, 2), Interesting(random, 4096), 2, true);
            break;
        default:  // a metadata block's length
            // The 3-byte length in the first metadata block's header.
            Put(b, 5, Interesting(random, 34), 3, true);
            break;
        }
    } else if (IsOgg(b) && b.size() > 58) {
        // The Vorbis identification header follows the first page's 28 + 1
        // bytes: channels at 39, rate at 40, blocksizes at 56.
        switch (Below(random, 3)) {
        case 0:
            b[39] = static_cast<unsigned char>(Interesting(random, b[39]));
            break;
        case 1:
            Put(b, 40, Interesting(random, Get(b, 40, 4, false)), 4, false);
            break;
        default:
            b[56] = static_cast<unsigned char>(random());
            break;
        }
    } else if (IsFont(b)) {
        // The table count is 16 bits big-endian at offset 4, and the 16-byte table records start
        // at 12.
        const std::size_t tables = Get(b, 4, 2, true);
        // With no tables, or one time in ten, the table count itself is changed.
        if (Chance(random, 10) || tables == 0) {
            Put(b, 4, Interesting(random, tables), 2, true);
            return;
        }
        // Only the first 64 records are candidates; a record has the table's offset at +8 and its
        // length at +12.
        const std::size_t record = 12 + 16 * Below(random, std::min<std::size_t>(tables, 64));
        if (record + 16 > b.size())
            return;
        const std::uint32_t offset = Get(b, record + 8, 4, true);
        if (Chance(random, 40)) {
            // The table's offset or length.
            const std::size_t field = record + 8 + 4 * Below(random, 2);
            Put(b, field, Interesting(random, Get(b, field, 4, true)), 4, true);
        } else if (offset + 64 <= b.size()) {
            // A count or size inside it: units per em (head), glyph count
            // (maxp), metrics count (hhea), or any 16-bit field.
            std::size_t at = offset + 2 * Below(random, 32);
            // The random word among the table's first 32 stays in use only when the record's tag
            // is none of head, maxp or hhea.
            if (Starts(b, "head", record))
                at = offset + 18;
            else if (Starts(b, "maxp", record))
                at = offset + 4;
            else if (Starts(b, "hhea", record))
                at = offset + 34;
            Put(b, at, Interesting(random, Get(b, at, 2, true)), 2, true);
        }
    }
}

void Splice(Random& random, Bytes& b, const std::vector<File>& corpus)
{
    // Any corpus file can be the donor, including the one being mutated.
    const Bytes& donor = corpus[Below(random, corpus.size())].bytes;
    fuzz::SplicePiece(random, b, donor);
}

Bytes Mutate(std::uint64_t seed, const std::vector<File>& corpus, std::size_t& base)
{
    Random random(seed * 0x9e3779b97f4a7c15ull + 7);
    // base tells the caller which original was used, for the trace and for choosing the font or
    // the sound loaders.
    base = Below(random, corpus.size());
    Bytes b = corpus[base].bytes;
    const int steps = 1 + int(Below(random, 4));
    // Stops once truncation has emptied the bytes, since every step indexes into them.
    for (int step = 0; step < steps && !b.empty(); ++step) {
        switch (Below(random, 8)) {
        case 0:
        case 1:  // bit flips
            for (std::size_t n = 1 + Below(random, 8); n > 0; --n)
                b[Below(random, b.size())] ^= static_cast<unsigned char>(1u << Below(random, 8));
            break;
        case 2: {  // edge values, mostly in the header
            const std::size_t at = Chance(random, 70) ? Below(random, std::min<std::size_t>(b.size(), 256))
                                                      : Below(random, b.size());
            const int width = 1 << Below(random, 3);
            Put(b, at, Interesting(random, 255), width, Chance(random, 50));
            break;
        }
        case 3:  // truncation
            b.resize(Below(random, b.size()));
            break;
        // Two of the eight cases, so declared sizes are changed about a quarter of the time.
        case 4:
        case 5:
            HugeSize(random, b);
            break;
        case 6:
            Splice(random, b, corpus);
            break;
        default: {  // a range removed or repeated
            const std::size_t at = Below(random, b.size());
            // At most 64 bytes and never past the end: with 10 bytes and at = 8, the length is 1
            // or 2.
            const std::size_t length = 1 + Below(random, std::min<std::size_t>(b.size() - at, 64));
            if (Chance(random, 50))
                b.erase(b.begin() + at, b.begin() + at + length);
            else
                b.insert(b.begin() + at, b.begin() + at, b.begin() + at + length);
            break;
        }
        }
    }
    if (IsOgg(b) && Chance(random, 75))
        FixOggCrcs(b);
    return b;
}

// A file that cannot be read gives empty bytes, which main reports for fonts.
Bytes ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Tones written by 2.5's writers: each format with 1, 2 and 6 channels.
std::vector<File> MakeSounds(const std::string& folder)
{
    std::vector<File> sounds;
    for (const char* ext : {".wav", ".ogg", ".flac"}) {
        for (unsigned int channels : {1u, 2u, 6u}) {
            // rate / 10 frames per channel (2205 at 22050 Hz) makes each tone a tenth of a second,
            // with samples interleaved by channel.
            const unsigned int rate = 22050;
            std::vector<std::int16_t> samples(std::size_t(rate) / 10 * channels);
            for (std::size_t i = 0; i < samples.size(); ++i)
                samples[i] = static_cast<std::int16_t>(8000 * std::sin(double(i / channels) * 0.12 + double(i % channels)));
            const std::string path = folder + "/tone" + std::to_string(channels) + ext;
            {
                sf::OutputSoundFile out;
                if (!out.openFromFile(path, rate, channels))
                    continue;
                out.write(samples.data(), samples.size());
            }
            sounds.push_back({path, ReadFile(path)});
        }
    }
    return sounds;
}

// Seed of the load in progress, read by the SIGALRM handler.
std::uint64_t g_seed = 0;

// Runs on SIGALRM. It writes to descriptor 2 directly because std::cerr is in a failed state
// during the loop, then aborts.
void OnHang(int)
{
    char text[64];
    const int n = std::snprintf(text, sizeof text, "media_fuzz: seed %llu hung\n",
                                static_cast<unsigned long long>(g_seed));
    if (write(2, text, std::size_t(n)) < 0) {
    }
    std::abort();
}

// The process's peak resident size so far, in KiB on Linux; it never goes down.
long PeakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Loads sound bytes through every sound loader; false when a failed load
// changed what the object held.
bool LoadSound(const Bytes& bytes, const std::string& scratch, bool fromFile, bool play)
{
    using namespace kiv::audio;
    const auto* data = reinterpret_cast<const char*>(bytes.data());
    // The buffer starts with four known mono samples at 8000 Hz, so a failed load that replaced or
    // dropped them shows in the count.
    const std::int16_t keep[4] = {1, 2, 3, 4};
    SoundBuffer buffer;
    buffer.LoadFromSamples(keep, 4, 1, 8000);
    const bool ok = buffer.LoadFromMemory(data, bytes.size());
    if (!ok && buffer.GetSamplesCount() != 4)
        return false;
    if (ok) {
        // The volatile sum reads every decoded sample, so a sample buffer shorter than its count
        // is read out of bounds.
        volatile std::int64_t sum = 0;
        for (std::size_t i = 0; i < buffer.GetSamplesCount(); ++i)
            sum = sum + buffer.GetSamples()[i];
    }
    // The music reads from `bytes`, which outlives it, since the music is destroyed before this
    // function returns.
    Music music;
    const bool opened = music.OpenFromMemory(data, bytes.size());
    // Only when play is set (every 8th seed in main) does the music run for 20 ms.
    if (opened && play) {
        music.Play();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        music.Stop();
    }
    // The file loads' results are not checked; here only a crash, a hang or memory growth counts.
    if (fromFile) {
        SoundBuffer fileBuffer;
        fileBuffer.LoadFromFile(scratch);
        Music fileMusic;
        fileMusic.OpenFromFile(scratch);
    }
    return true;
}

void LoadFont(const Bytes& bytes, const std::string& scratch, bool fromFile, bool draw)
{
    using namespace kiv::gfx;
    Font font;
    if (font.LoadFromMemory(reinterpret_cast<const char*>(bytes.data()), bytes.size(), 30, UnicodeText())) {
        const auto face = font.GetFace();
        // Measures the printable ASCII characters 32 to 126; glyphs are rendered only with a
        // display and only for characters the face has.
        for (sf::Uint32 c = 32; c < 127; ++c) {
            const FontFace::Metrics m = face->GetMetrics(c);
            if (draw && m.present)
                face->GetGlyph(c, 30);
        }
    }
    if (fromFile) {
        Font fileFont;
        fileFont.LoadFromFile(scratch, 30, UnicodeText());
    }
}

int Usage()
{
    std::cerr << "usage: media_fuzz [--seeds FIRST-LAST] [--seconds N] [--fonts FILE,...] [--trace FILE] "
                 "[--save DIR] [--hang N] [--memory MIB]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string trace, save;
    std::string fontList = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf,"
                           "/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf";
    std::uint64_t first = 1, last = 1000;
    double seconds = 0;
    unsigned int hang = 60;
    long memoryMiB = 640;
    // Every option takes a value, so an option with nothing after it is a usage error.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc)
            return Usage();
        const std::string value = argv[++i];
        if (arg == "--seeds") {
            const std::size_t dash = value.find('-');
            first = std::stoull(value.substr(0, dash));
            last = dash == std::string::npos ? first : std::stoull(value.substr(dash + 1));
        } else if (arg == "--seconds")
            seconds = std::stod(value);
        else if (arg == "--fonts")
            fontList = value;
        else if (arg == "--trace")
            trace = value;
        else if (arg == "--save")
            save = value;
        else if (arg == "--hang")
            hang = unsigned(std::stoul(value));
        else if (arg == "--memory")
            memoryMiB = std::stol(value);
        else
            return Usage();
    }
    if (last < first)
        return Usage();
    const std::string work = (fs::temp_directory_path() / ("media_fuzz." + std::to_string(getpid()))).string();
    fs::create_directories(work);
    std::vector<File> corpus = MakeSounds(work);
    // Splits on commas: `at <= size` lets the entry after the last comma be read, and min turns
    // npos into the end. "a,b" gives "a" (at 0, comma 1), then "b" (at 2, comma 3), then at = 4
    // ends the loop; empty entries are skipped.
    for (std::size_t at = 0; at <= fontList.size();) {
        const std::size_t comma = std::min(fontList.find(',', at), fontList.size());
        const std::string path = fontList.substr(at, comma - at);
        if (!path.empty()) {
            Bytes bytes = ReadFile(path);
            // An unreadable font ends the run with status 2 before any fuzzing.
            if (bytes.empty()) {
                std::cerr << "media_fuzz: cannot read " << path << "\n";
                return 2;
            }
            corpus.push_back({path, std::move(bytes)});
        }
        at = comma + 1;
    }
    // Nine is three formats times three channel counts.
    if (corpus.size() < 9) {
        std::cerr << "media_fuzz: could not make the sound files in " << work << "\n";
        return 2;
    }
    const std::string scratch = work + "/input";
    // Without a display, fonts are measured but no glyph is drawn.
    const bool display = kiv::gfx::HasDisplay();
    std::FILE* traceFile = trace.empty() ? nullptr : std::fopen(trace.c_str(), "w");
    std::signal(SIGALRM, &OnHang);

    // The loaders' messages would be most of the output.
    std::cerr.setstate(std::ios::failbit);
    // Also silences SFML's own error stream by giving it no buffer.
    sf::err().rdbuf(nullptr);
    const auto start = std::chrono::steady_clock::now();
    std::uint64_t files = 0, sounds = 0, seed = first;
    for (; seed <= last; ++seed) {
        if (seconds > 0 &&
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > seconds)
            break;
        std::size_t base = 0;
        const Bytes bytes = Mutate(seed, corpus, base);
        g_seed = seed;
        if (traceFile) {
            std::rewind(traceFile);
            std::fprintf(traceFile, "%llu %s\n", static_cast<unsigned long long>(seed), corpus[base].name.c_str());
            std::fflush(traceFile);
            if (ftruncate(fileno(traceFile), std::ftell(traceFile)) != 0) {
            }
        }
        if (!save.empty()) {
            fs::create_directories(save);
            std::ofstream(save + "/seed-" + std::to_string(seed), std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        }
        // Every 16th seed also writes the scratch file, before the alarm is set, for the file
        // loads.
        const bool fromFile = seed % 16 == 0;
        if (fromFile)
            std::ofstream(scratch, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // Read before the load so growth is measured for this load alone. Since the peak never
        // falls, a load that stays under an earlier peak adds nothing.
        const long peakBefore = PeakKiB();
        alarm(hang);
        // The loader is chosen by the original, so a font whose header was mutated still goes to
        // the font loader.
        const bool font = IsFont(corpus[base].bytes);
        if (font) {
            LoadFont(bytes, scratch, fromFile, display);
        } else {
            ++sounds;
            if (!LoadSound(bytes, scratch, fromFile, seed % 8 == 0)) {
                std::cout << "media_fuzz: seed " << seed << ": a failed load changed the sound buffer" << std::endl;
                return 1;
            }
        }
        alarm(0);
        // KiB to MiB: a peak going from 300000 to 1000000 KiB is 683 MiB, over the default 640.
        const long grown = (PeakKiB() - peakBefore) / 1024;
        if (grown > memoryMiB) {
            std::cout << "media_fuzz: seed " << seed << " (from " << corpus[base].name << ", " << bytes.size()
                      << " bytes) raised the peak by " << grown << " MiB" << std::endl;
            return 1;
        }
        ++files;
    }
    if (traceFile)
        std::fclose(traceFile);
    // Removes the tones and the scratch file along with the work folder.
    fs::remove_all(work);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // files - sounds counts the font loads, since every file that is not a sound went to LoadFont.
    std::cout << "media_fuzz: seeds " << first << "-" << (seed - 1) << ": " << files << " files (" << sounds
              << " sounds, " << files - sounds << " fonts) from " << corpus.size() << " originals, " << elapsed
              << " s, peak RSS " << PeakKiB() / 1024 << " MiB" << std::endl;
    return 0;
}
