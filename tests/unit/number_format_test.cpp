/*
 * Checks kiv::FormatWholeNumber against printf. It must write exactly what "%.14g" writes for
 * whole numbers under 1e14 in size, other than negative zero, and return a negative result for
 * anything else. Fixed edge values come first, then a seeded run of random ones.
 */
#include "number_format.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace {

// What "%.14g" writes, or "" where FormatWholeNumber declines.
std::string Expected(double value)
{
    // Under 1e14 a whole number has at most 14 digits, so "%.14g" writes it without an exponent;
    // 1e14 has 15 and comes out as 1e+14. NaN fails every comparison, so it is declined.
    const bool whole = std::fabs(value) < 1e14 && std::floor(value) == value &&
                       !(value == 0 && std::signbit(value));
    if (!whole)
        return "";
    char text[64];
    std::snprintf(text, sizeof text, "%.14g", value);
    return text;
}

std::string Formatted(double value)
{
    // Sixteen bytes fit the longest accepted text, -99999999999999: 15 characters plus the
    // terminator.
    char text[16];
    return kiv::FormatWholeNumber(value, text) < 0 ? "" : text;
}

TEST(NumberFormat, WholeNumbersAsPrintfWritesThem)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double cases[] = {0,        -0.0,     1,         -1,         9,          10,
                            -10,      123,      99999999999999.0, -99999999999999.0,
                            1e14,     -1e14,    1e13,      4503599627370496.0,  0.5,
                            -0.5,     1e-300,   2.5,       inf,        -inf,
                            std::nan(""), 12345678901234.0, 99999999999999.5};
    for (double value : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(Formatted(value), Expected(value));
    }
    EXPECT_EQ(Formatted(-99999999999999.0), "-99999999999999");
    EXPECT_EQ(Formatted(1e14), "");  // printf writes 1e+14
    EXPECT_EQ(Formatted(-0.0), "");  // and -0

    std::mt19937_64 random(7);
    for (int i = 0; i < 100000; ++i) {
        // Numerators lie in [-1e14, 1e14) and are divided by 1, 2, 4 or 8 in turn, so many values
        // are fractions that must be declined, such as 3 / 2 = 1.5.
        const double value = static_cast<double>(static_cast<long long>(random() % 200000000000000ull) -
                                                 100000000000000ll) /
                             static_cast<double>(1 << (i % 4));
        ASSERT_EQ(Formatted(value), Expected(value)) << value;
    }
}

} // namespace
