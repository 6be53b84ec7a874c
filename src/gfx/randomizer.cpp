#include "randomizer.hpp"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>

namespace kiv::gfx {

namespace {

unsigned int SeedFromTime()
{
    const unsigned int seed = static_cast<unsigned int>(std::time(nullptr));
    std::srand(seed);
    return seed;
}

// Seeded at start-up, as 1.x's library was when it was loaded.
unsigned int g_seed = SeedFromTime();

bool IsWhole(double value) { return std::isfinite(value) && std::floor(value) == value; }

// A whole number as written in the message; one beyond long long (whose
// conversion would be undefined) in %.17g form.
std::string ShowWhole(double value)
{
    if (value >= -9.2e18 && value <= 9.2e18)
        return std::to_string(static_cast<long long>(value));
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

[[noreturn]] void RefuseRange(double begin, double end, const char* why)
{
    throw std::out_of_range("Random(" + ShowWhole(begin) + ", " + ShowWhole(end) + "): " + why);
}

} // namespace

void Randomizer::SetSeed(unsigned int seed)
{
    std::srand(seed);
    g_seed = seed;
}

unsigned int Randomizer::GetSeed() { return g_seed; }

int Randomizer::Random(int begin, int end)
{
    // 1.x computed end - begin + 1 in int: zero (a division by zero) for an
    // empty range, and overflow for one wider than an int.
    const long long width = static_cast<long long>(end) - begin + 1;
    if (width <= 0)
        RefuseRange(begin, end, "the range is empty");
    if (width > INT_MAX)
        RefuseRange(begin, end, "the range is wider than an int");
    return std::rand() % static_cast<int>(width) + begin;
}

float Randomizer::Random(float begin, float end)
{
    return static_cast<float>(std::rand()) / RAND_MAX * (end - begin) + begin;
}

double Randomizer::Random(double begin, double end)
{
    if (!IsWhole(begin) || !IsWhole(end))
        return Random(static_cast<float>(begin), static_cast<float>(end));
    if (begin < INT_MIN || begin > INT_MAX || end < INT_MIN || end > INT_MAX)
        RefuseRange(begin, end, "the ends do not fit in an int");
    return Random(static_cast<int>(begin), static_cast<int>(end));
}

} // namespace kiv::gfx
