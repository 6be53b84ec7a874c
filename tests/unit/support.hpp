#pragma once

// Shared by the unit tests: a fixture that skips without a display, pixel
// probes for pictures read back from a target, a temporary folder, a device
// to read as a file, and the Windows forms of a window's width and of an
// address.

#include "gfx/display.hpp"
#include "gfx/render_window.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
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

// A folder of its own under the system's temporary folder, removed with
// everything in it.
class TempFolder {
public:
    TempFolder()
    {
        std::random_device random;
        std::error_code error;
        const std::filesystem::path base = std::filesystem::temp_directory_path(error);
        for (int attempt = 0; !error && attempt < 100 && path_.empty(); ++attempt) {
            const std::filesystem::path path = base / ("kiv_test_" + std::to_string(random()));
            if (std::filesystem::create_directory(path, error))
                path_ = path;
        }
        if (path_.empty())
            ADD_FAILURE() << "no temporary folder: " << error.message();
    }
    ~TempFolder()
    {
        std::error_code error;
        if (!path_.empty())
            std::filesystem::remove_all(path_, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// A device where a file is expected: /dev/zero never ends; Windows has no
// such device, and its NUL reads as empty.
#ifdef _WIN32
inline const char* const kDevice = "NUL";
#else
inline const char* const kDevice = "/dev/zero";
#endif

// The width a window asked to be w pixels wide gets: w, except that a Windows
// window is never narrower than the system's minimum for its style (the
// width its title bar's buttons need).
inline unsigned int WindowWidth(unsigned int w)
{
#ifdef _WIN32
    static const unsigned int minimum = [] {
        gfx::RenderWindow probe(gfx::VideoMode(1, 1), "minimum width");
        return probe.GetWidth();
    }();
    return std::max(w, minimum);
#else
    return w;
#endif
}

} // namespace kiv::test

// An address as tostring prints it, as a Lua pattern: 0x and hex digits; on
// Windows 16 hex digits without 0x.
#ifdef _WIN32
#define KIV_ADDRESS "%x%x%x%x%x%x%x%x%x%x%x%x%x%x%x%x"
#else
#define KIV_ADDRESS "0x%x+"
#endif
