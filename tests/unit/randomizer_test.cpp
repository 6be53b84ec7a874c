/*
 * Checks kiv::gfx::Randomizer, whose static Random(begin, end) returns a whole number in [begin,
 * end] when both ends are whole and a float between them otherwise. SetSeed sets the seed that
 * Random draws from. The first test requires the same numbers as a reference built with srand and
 * rand from the same seed. The reference takes one rand value for each int and one for each float,
 * interleaved, so the calls to Random must come in that same order.
 */
#include "gfx/randomizer.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace {

using kiv::gfx::Randomizer;

TEST(Randomizer, SameSequenceAsTheCLibrary)
{
    // 1.x: srand(seed), then rand() % (end - begin + 1) + begin for whole
    // numbers and rand() / RAND_MAX * (end - begin) + begin otherwise.
    for (unsigned int seed : {0u, 1u, 42u, 4000000000u}) {
        std::srand(seed);
        int ints[4];
        float floats[4];
        for (int i = 0; i < 4; ++i) {
            ints[i] = std::rand() % (6 - 1 + 1) + 1;
            // This is computed in float and then widened, so Random's result must have float
            // precision for the comparison to hold exactly.
            floats[i] = static_cast<float>(std::rand()) / RAND_MAX * (2.5f - -1.f) + -1.f;
        }
        Randomizer::SetSeed(seed);
        EXPECT_EQ(Randomizer::GetSeed(), seed);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(Randomizer::Random(1.0, 6.0), ints[i]) << "seed " << seed;
            EXPECT_EQ(Randomizer::Random(-1.0, 2.5), static_cast<double>(floats[i])) << "seed " << seed;
        }
    }
}

TEST(Randomizer, WholeNumbersChooseTheIntegerForm)
{
    struct Case {
        double begin, end;
        double low, high;
        bool whole;
    };
    for (const Case& c : {Case{5, 5, 5, 5, true}, Case{-3, 3, -3, 3, true},
                          Case{0, 0.5, 0, 0.5, false}, Case{0.5, 1, 0.5, 1, false},
                          Case{INT_MIN, -2, INT_MIN, -2, true},
                          Case{0, INT_MAX - 1.0, 0, INT_MAX - 1.0, true},
                          Case{3, 1.5, 1.5, 3, false}}) {
        for (int i = 0; i < 200; ++i) {
            const double r = Randomizer::Random(c.begin, c.end);
            EXPECT_GE(r, c.low) << c.begin << ", " << c.end;
            EXPECT_LE(r, c.high) << c.begin << ", " << c.end;
            if (c.whole) {
                EXPECT_EQ(r, std::floor(r)) << c.begin << ", " << c.end;
            }
        }
    }
}

TEST(Randomizer, RangesOneXDividedByZeroOrOverflowedThrow)
{
    const double big = std::ldexp(1.0, 40);
    // Whole ranges need end - begin + 1 to be a positive int. 5 to 4 gives 0 and 0 to -100 gives
    // -99, while 0 to INT_MAX gives INT_MAX + 1. INT_MIN to -2 and 0 to INT_MAX - 1 give exactly
    // INT_MAX and pass in the test above. Ends near 2^40 lie outside int.
    for (const auto& range : {std::pair<double, double>{5, 4}, {0, -100},
                              {INT_MIN, INT_MAX}, {0, INT_MAX}, {-1, INT_MAX - 1.0}, {INT_MIN, -1},
                              {big, big + 1}, {-big, 0}}) {
        EXPECT_THROW(Randomizer::Random(range.first, range.second), std::out_of_range)
            << range.first << ", " << range.second;
    }
    // NaN and infinities are no whole numbers: the float form, as 1.x computed it.
    EXPECT_TRUE(std::isnan(Randomizer::Random(std::nan(""), 1.0)));
    EXPECT_NO_THROW(Randomizer::Random(0.0, std::numeric_limits<double>::infinity()));
}

} // namespace
