// The image-file fuzzer: mutates valid files of every format and loads
// each through kiv::gfx::Image, from memory and now and then from a file.
//
//   image_fuzz --corpus DIR [--seeds FIRST-LAST] [--seconds N] [--trace FILE]
//              [--save DIR] [--hang N]
//
// Seed s always makes the same file, so a finding is reproduced with
// --seeds s-s --save DIR (which keeps the mutated file). Meant for the
// sanitizer build, where a fault ends the run with the report; --trace keeps
// the seed being loaded in FILE for that case, and a load that takes more
// than --hang seconds (default 60) ends the run naming its seed.

#include "gfx/image.hpp"
#include "mutation.hpp"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using fuzz::Below;
using fuzz::Bytes;
using fuzz::Chance;
using fuzz::File;
using fuzz::Put;
using fuzz::Random;

// Table-driven reflected CRC with the register started at all ones and inverted at the end;
// FixPngCrcs uses it for chunk checksums. The table is filled on the first call, which is detected
// by table[1] still being zero, since entry 0 is zero in any case.
std::uint32_t Crc32(const unsigned char* data, std::size_t size)
{
    static std::uint32_t table[256];
    if (!table[1])
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
    std::uint32_t c = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i)
        c = table[(c ^ data[i]) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

// Big-endian read of four bytes; the callers check beforehand that at + 4 lies within the bytes.
std::uint32_t Get32be(const Bytes& b, std::size_t at)
{
    return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 |
           b[at + 3];
}

// Only the first two signature bytes are compared, but the whole eight-byte signature must fit.
bool IsPng(const Bytes& b) { return b.size() >= 8 && b[0] == 0x89 && b[1] == 'P'; }
bool IsJpeg(const Bytes& b) { return b.size() >= 2 && b[0] == 0xff && b[1] == 0xd8; }

// Chunks of a PNG as [begin, end) ranges, the signature left out.
std::vector<std::pair<std::size_t, std::size_t>> PngChunks(const Bytes& b)
{
    std::vector<std::pair<std::size_t, std::size_t>> chunks;
    std::size_t at = 8;
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, so it ends 12 bytes
    // past its start plus the length: IHDR (length 13) at 8 ends at 33. The sum is taken in 64
    // bits so a length near 2^32 cannot wrap, and a chunk that runs past the bytes ends the list.
    while (at + 12 <= b.size()) {
        const std::uint64_t end = at + 12 + std::uint64_t(Get32be(b, at));
        if (end > b.size())
            break;
        chunks.emplace_back(at, std::size_t(end));
        at = std::size_t(end);
    }
    return chunks;
}

// Segments of a JPEG before its first scan, as [begin, end) from the marker.
std::vector<std::pair<std::size_t, std::size_t>> JpegSegments(const Bytes& b)
{
    std::vector<std::pair<std::size_t, std::size_t>> segments;
    std::size_t at = 2;
    // The walk stops at a byte that is not a 0xff marker or at end-of-image 0xd9. The two length
    // bytes count themselves but not the marker, so a length of 16 at offset 2 ends at 20.
    while (at + 4 <= b.size() && b[at] == 0xff && b[at + 1] != 0xd9) {
        const std::size_t end = at + 2 + (std::size_t(b[at + 2]) << 8 | b[at + 3]);
        if (end > b.size())
            break;
        segments.emplace_back(at, end);
        // The start-of-scan segment is listed but ends the walk, since coded data follows it.
        if (b[at + 1] == 0xda)
            break;
        at = end;
    }
    return segments;
}

void FixPngCrcs(Bytes& b)
{
    // The CRC covers type and data, from begin + 4 up to the CRC field at end - 4: 17 bytes for
    // IHDR, written at offset 29.
    for (auto [begin, end] : PngChunks(b))
        Put(b, end - 4, Crc32(b.data() + begin + 4, end - begin - 8), 4, true);
}

const std::uint64_t kInteresting[] = {0,     1,     2,     7,     8,          255,        256,       4096,
                                      16383, 16384, 16385, 23000, 32767,      32768,      65535,     65536,
                                      1u << 24, 0x7fffffff, 0x80000000u, 0xffffffffu};

std::uint64_t Interesting(Random& random, std::uint64_t current)
{
    return fuzz::Interesting(random, current, kInteresting);
}

// Writes big or odd sizes where the format keeps its width and height.
void HugeSize(Random& random, Bytes& b)
{
    // Writes a `width`-byte field at w and another at h. The side picked by `which` is always
    // written and the other with even odds, and nothing is written when the field at h would run
    // past the bytes.
    auto both = [&](std::size_t w, std::size_t h, int width, bool bigEndian) {
        if (h + width > b.size())
            return;
        const bool which = Chance(random, 50);
        for (int side = 0; side < 2; ++side)
            if (side == which || Chance(random, 50))
                Put(b, side ? h : w, Interesting(random, 64), width, bigEndian);
    };
    if (IsPng(b)) {
        // PNG IHDR: width and height follow the 8-byte signature and the chunk's length and type.
        both(16, 20, 4, true);
    } else if (IsJpeg(b)) {
        // Start-of-frame markers 0xc0 to 0xc2 hold height at +5 and width at +7; end - begin >= 9
        // keeps both inside the segment.
        for (auto [begin, end] : JpegSegments(b))
            if (b[begin + 1] >= 0xc0 && b[begin + 1] <= 0xc2 && end - begin >= 9)
                both(begin + 7, begin + 5, 2, true);
    } else if (b.size() > 2 && b[0] == 'B' && b[1] == 'M') {
        both(18, 22, 4, false);
    } else if (b.size() > 4 && std::memcmp(b.data(), "GIF8", 4) == 0) {
        both(6, 8, 2, false);
    } else if (b.size() > 4 && std::memcmp(b.data(), "8BPS", 4) == 0) {
        both(18, 14, 4, true);
    } else if (b.size() > 96 && b[0] == 0x53 && b[1] == 0x80) {
        both(92, 94, 2, true);
    } else if (b.size() > 2 && b[0] == '#' && b[1] == '?') {
        // This text header gives the size as a "-Y H +X W" line, so the whole line is rewritten
        // rather than fixed-width fields.
        const std::string text(b.begin(), b.end());
        const std::size_t at = text.find("\n-Y ");
        // The newline search starts past the matched newline, and erasing [at, stop) keeps the
        // line's own trailing newline.
        const std::size_t stop = at == std::string::npos ? at : text.find('\n', at + 1);
        if (stop != std::string::npos) {
            const std::string line = "\n-Y " + std::to_string(Interesting(random, 64)) + " +X " +
                                     std::to_string(Interesting(random, 64));
            b.erase(b.begin() + at, b.begin() + stop);
            b.insert(b.begin() + at, line.begin(), line.end());
        }
    } else {
        both(12, 14, 2, false);  // TGA
    }
}

// A piece of another file (or of this one) put in; for PNG and JPEG whole
// chunks or segments.
void Splice(Random& random, Bytes& b, const std::vector<File>& corpus)
{
    const Bytes& donor = corpus[Below(random, corpus.size())].bytes;
    // For PNG into PNG, a whole donor chunk goes before any chunk but the first, so the first
    // chunk stays in front.
    if (IsPng(b) && IsPng(donor) && Chance(random, 70)) {
        const auto to = PngChunks(b), from = PngChunks(donor);
        if (to.size() > 1 && !from.empty()) {
            const auto [begin, end] = from[Below(random, from.size())];
            const std::size_t at = to[1 + Below(random, to.size() - 1)].first;
            b.insert(b.begin() + at, donor.begin() + begin, donor.begin() + end);
            return;
        }
    }
    if (IsJpeg(b) && IsJpeg(donor) && Chance(random, 70)) {
        const auto to = JpegSegments(b), from = JpegSegments(donor);
        if (!to.empty() && !from.empty()) {
            const auto [begin, end] = from[Below(random, from.size())];
            const auto [at, atEnd] = to[Below(random, to.size())];
            // Half the time the donor segment replaces the chosen one rather than going in before
            // it.
            if (Chance(random, 50))
                b.erase(b.begin() + at, b.begin() + atEnd);
            b.insert(b.begin() + at, donor.begin() + begin, donor.begin() + end);
            return;
        }
    }
    // Also reached when either file yields too few chunks or segments.
    fuzz::SplicePiece(random, b, donor);
}

Bytes Mutate(std::uint64_t seed, const std::vector<File>& corpus, std::size_t& base)
{
    // Only the seed feeds the generator, so a seed and a corpus always give the same base file and
    // mutations.
    Random random(seed * 0x9e3779b97f4a7c15ull + 1);
    base = Below(random, corpus.size());
    Bytes b = corpus[base].bytes;
    const int steps = 1 + int(Below(random, 4));
    // Stops once truncation has emptied the bytes, since every step picks positions within them.
    for (int step = 0; step < steps && !b.empty(); ++step) {
        switch (Below(random, 8)) {
        case 0:
        case 1:  // bit flips
            for (std::size_t n = 1 + Below(random, 8); n > 0; --n)
                b[Below(random, b.size())] ^= static_cast<unsigned char>(1u << Below(random, 8));
            break;
        case 2: {  // bytes and words set to edge values, mostly in the header
            const std::size_t at = Chance(random, 70) ? Below(random, std::min<std::size_t>(b.size(), 128))
                                                      : Below(random, b.size());
            // Writes 1, 2 or 4 bytes, in either byte order with even odds.
            const int width = 1 << Below(random, 3);
            Put(b, at, Interesting(random, 255), width, Chance(random, 50));
            break;
        }
        case 3:  // truncation
            // Keeps 0 to size - 1 bytes, so the file always gets shorter.
            b.resize(Below(random, b.size()));
            break;
        case 4:
            HugeSize(random, b);
            break;
        case 5:
            Splice(random, b, corpus);
            break;
        case 6: {  // a range removed or repeated
            const std::size_t at = Below(random, b.size());
            // The length is 1 up to the bytes left after `at`, at most 64: with 10 bytes and at =
            // 8 it is 1 or 2.
            const std::size_t length = 1 + Below(random, std::min<std::size_t>(b.size() - at, 64));
            if (Chance(random, 50))
                b.erase(b.begin() + at, b.begin() + at + length);
            else
                b.insert(b.begin() + at, b.begin() + at, b.begin() + at + length);
            break;
        }
        default:  // random bytes
            for (std::size_t n = 1 + Below(random, 4); n > 0; --n)
                b[Below(random, b.size())] = static_cast<unsigned char>(random());
            break;
        }
    }
    // Mostly with checksums that hold, so libpng reads past them.
    if (IsPng(b) && Chance(random, 75))
        FixPngCrcs(b);
    return b;
}

std::vector<File> ReadCorpus(const std::string& folder)
{
    std::vector<File> corpus;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        const std::string ext = entry.path().extension().string();
        if (ext == ".py" || ext == ".txt" || ext == ".md")
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        corpus.push_back({entry.path().string(),
                          Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())});
    }
    // Sorting by path fixes the corpus order whatever order the directory walk gives, which
    // seed-for-seed reproduction depends on.
    std::sort(corpus.begin(), corpus.end(), [](const File& a, const File& b) { return a.name < b.name; });
    return corpus;
}

// Seed of the load in progress, read by the SIGALRM handler.
std::uint64_t g_seed = 0;

// Runs on SIGALRM when a load outlasts --hang. It formats into a stack buffer and writes to
// descriptor 2 directly, because std::cerr is put in a failed state before the loop; abort then
// ends the run.
void OnHang(int)
{
    char text[64];
    const int n = std::snprintf(text, sizeof text, "image_fuzz: seed %llu hung\n",
                                static_cast<unsigned long long>(g_seed));
    if (write(2, text, std::size_t(n)) < 0) {
    }
    std::abort();
}

int Usage()
{
    std::cerr << "usage: image_fuzz --corpus DIR [--seeds FIRST-LAST] [--seconds N] [--trace FILE] "
                 "[--save DIR] [--hang N]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string corpusDir, trace, save;
    std::uint64_t first = 1, last = 1000;
    double seconds = 0;
    unsigned int hang = 60;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Every option takes a value, so an option with nothing after it is a usage error.
        if (i + 1 >= argc)
            return Usage();
        const std::string value = argv[++i];
        if (arg == "--corpus")
            corpusDir = value;
        else if (arg == "--seeds") {
            // "7" gives seeds 7 to 7, and "7-20" gives 7 through 20.
            const std::size_t dash = value.find('-');
            first = std::stoull(value.substr(0, dash));
            last = dash == std::string::npos ? first : std::stoull(value.substr(dash + 1));
        } else if (arg == "--seconds")
            seconds = std::stod(value);
        else if (arg == "--trace")
            trace = value;
        else if (arg == "--save")
            save = value;
        else if (arg == "--hang")
            hang = unsigned(std::stoul(value));
        else
            return Usage();
    }
    if (corpusDir.empty() || last < first)
        return Usage();
    const std::vector<File> corpus = ReadCorpus(corpusDir);
    if (corpus.empty()) {
        std::cerr << "image_fuzz: no files in " << corpusDir << "\n";
        return 2;
    }
    std::FILE* traceFile = trace.empty() ? nullptr : std::fopen(trace.c_str(), "w");
    // One scratch file per process, named by its pid, for the file loads.
    const std::string scratch = (fs::temp_directory_path() / ("image_fuzz." + std::to_string(getpid()))).string();
    std::signal(SIGALRM, &OnHang);

    // The decoders' messages would be most of the output.
    std::cerr.setstate(std::ios::failbit);
    const auto start = std::chrono::steady_clock::now();
    std::uint64_t files = 0, loaded = 0, seed = first;
    for (; seed <= last; ++seed) {
        // --seconds 0 (the default) sets no time limit; otherwise the run stops between loads once
        // that time has passed.
        if (seconds > 0 &&
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > seconds)
            break;
        std::size_t base = 0;
        const Bytes bytes = Mutate(seed, corpus, base);
        g_seed = seed;
        if (traceFile) {
            // The trace is rewritten in place and cut at the written length, so it holds only the
            // current seed and base file even when the previous line was longer.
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
        // The alarm covers the memory load and, on every 16th seed, the file load; it is cancelled
        // before the pixel scan.
        alarm(hang);
        // Starts at 2 by 2 so that a failed load which keeps the old size shows up below.
        kiv::gfx::Image image(2, 2);
        bool ok = image.LoadFromMemory(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (seed % 16 == 0) {
            std::ofstream(scratch, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
            kiv::gfx::Image fromFile;
            // Both loads must agree on success and, for nonempty bytes, on width.
            const bool fileOk = fromFile.LoadFromFile(scratch);
            // (No data leaves the image of a memory load as it was.)
            if (fileOk != ok || (!bytes.empty() && fromFile.GetWidth() != image.GetWidth())) {
                std::cout << "image_fuzz: seed " << seed << ": the file and the memory load differ" << std::endl;
                return 1;
            }
        }
        alarm(0);
        // A loaded image is whole: its size is what was checked, and every pixel can be read.
        if (ok) {
            // Four bytes a pixel. The volatile sum forces every byte to be read, so a pixel buffer
            // shorter than the reported size is read out of bounds under the sanitizer.
            const unsigned char* pixels = image.GetPixelsPtr();
            volatile unsigned int sum = 0;
            for (std::size_t i = 0; i < std::size_t(image.GetWidth()) * image.GetHeight() * 4; ++i)
                sum = sum + pixels[i];
            (void)sum;
            ++loaded;
        } else if (image.GetWidth() != 0 && !bytes.empty()) {
            // A failed load of nonempty bytes must leave width 0; empty input may leave the 2 by 2
            // image as it was.
            std::cout << "image_fuzz: seed " << seed << ": a failed load left a " << image.GetWidth() << "x"
                      << image.GetHeight() << " image" << std::endl;
            return 1;
        }
        ++files;
    }
    std::remove(scratch.c_str());
    if (traceFile)
        std::fclose(traceFile);
    rusage usage{};
    // ru_maxrss is in KiB on Linux, hence the division by 1024 in the summary.
    getrusage(RUSAGE_SELF, &usage);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // seed - 1 is the last seed tried: the loop ends one past it, or at the seed where time ran
    // out before loading.
    std::cout << "image_fuzz: seeds " << first << "-" << (seed - 1) << ": " << files << " files from "
              << corpus.size() << " originals, " << loaded << " loaded, " << (files - loaded)
              << " refused, " << elapsed << " s, peak RSS " << usage.ru_maxrss / 1024 << " MiB" << std::endl;
    return 0;
}
