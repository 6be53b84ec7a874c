// What the file fuzzers share: the random source, byte edits and edge values.
// Each fuzzer keeps its own formats' knowledge and its own mix of mutations.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace fuzz {

using Bytes = std::vector<unsigned char>;
using Random = std::mt19937_64;

struct File {
    std::string name;
    Bytes bytes;
};

inline std::size_t Below(Random& random, std::size_t n) { return n == 0 ? 0 : random() % n; }
inline bool Chance(Random& random, unsigned int percent) { return random() % 100 < percent; }

// `width` bytes of `value` at `at`, as far as b reaches.
inline void Put(Bytes& b, std::size_t at, std::uint64_t value, int width, bool bigEndian)
{
    for (int i = 0; i < width && at + i < b.size(); ++i) {
        const int shift = 8 * (bigEndian ? width - 1 - i : i);
        b[at + i] = static_cast<unsigned char>(value >> shift);
    }
}

// A value near `current`, or one of a format's edge values.
template <std::size_t N>
std::uint64_t Interesting(Random& random, std::uint64_t current, const std::uint64_t (&values)[N])
{
    if (Chance(random, 30))
        return 1 + Below(random, std::size_t(current) * 4 + 2);
    return values[Below(random, N)];
}

// Up to 512 bytes of `donor` inserted into b or written over it.
inline void SplicePiece(Random& random, Bytes& b, const Bytes& donor)
{
    if (donor.empty())
        return;
    const std::size_t begin = Below(random, donor.size());
    const std::size_t length = 1 + Below(random, std::min<std::size_t>(donor.size() - begin, 512));
    const Bytes piece(donor.begin() + begin, donor.begin() + begin + length);
    const std::size_t at = Below(random, b.size() + 1);
    if (Chance(random, 50)) {
        b.insert(b.begin() + at, piece.begin(), piece.end());
    } else {
        for (std::size_t i = 0; i < piece.size() && at + i < b.size(); ++i)
            b[at + i] = piece[i];
    }
}

} // namespace fuzz
