#pragma once

// Shared by the unit tests: a fixture that skips without a display, and
// pixel probes for pictures read back from a target.

#include "gfx/display.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace kiv::test {

// Tests that open windows or make textures; skipped when there is no display.
class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!gfx::HasDisplay())
            GTEST_SKIP() << "no display";
    }
};

// The colour expected at one pixel.
struct Probe {
    unsigned int x, y;
    sf::Color color;
};

// Each probe's pixel has its colour, every component within tolerance.
inline void ExpectPixels(const sf::Image& image, const std::vector<Probe>& probes,
                         const std::string& what, int tolerance = 0)
{
    for (const Probe& p : probes) {
        const sf::Color c = image.getPixel(p.x, p.y);
        const bool near = std::abs(c.r - p.color.r) <= tolerance &&
                          std::abs(c.g - p.color.g) <= tolerance &&
                          std::abs(c.b - p.color.b) <= tolerance &&
                          std::abs(c.a - p.color.a) <= tolerance;
        EXPECT_TRUE(near) << what << ": pixel (" << p.x << ", " << p.y << ") is ("
                          << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a)
                          << "), expected (" << int(p.color.r) << ", " << int(p.color.g) << ", "
                          << int(p.color.b) << ", " << int(p.color.a) << ")";
    }
}

} // namespace kiv::test
