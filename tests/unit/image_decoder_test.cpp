// Image files: every format decodes to the right pixels, and hostile files
// fail cleanly. The fixtures are made by tests/fixtures/images/make_fixtures.py.
#include "gfx/image.hpp"
#include "gfx/image_decoder.hpp"
#include "support.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace kiv::gfx;

// Absolute: on Windows KIV_FIXTURES has no drive (the current one's).
std::string ImageFixture(const std::string& name)
{
    return (std::filesystem::absolute(KIV_FIXTURES) / "images" / name).string();
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The 8x4 picture of make_fixtures.py.
sf::Color Pattern(unsigned int x, unsigned int y, bool alpha)
{
    static const sf::Color colours[8] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255},
                                         {0, 0, 0}, {255, 255, 0}, {0, 255, 255}, {255, 0, 255}};
    sf::Color c;
    if (y == 0)
        c = colours[x];
    else if (y == 1)
        c = sf::Color(sf::Uint8(x * 255 / 7), sf::Uint8(x * 255 / 7), sf::Uint8(x * 255 / 7));
    else if (y == 2)
        c = colours[7 - x];
    else
        c = sf::Color(sf::Uint8(x * 32), sf::Uint8(255 - x * 32), 100);
    c.a = !alpha || y < 2 ? 255 : y == 2 ? 128 : 64;
    return c;
}

int Distance(const sf::Color& a, const sf::Color& b)
{
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

// Loads path from the file and from its bytes in memory; both must succeed
// with the same pixels.
Image LoadBothWays(const std::string& path)
{
    Image fromFile, fromMemory;
    EXPECT_TRUE(fromFile.LoadFromFile(path)) << path;
    const std::string bytes = ReadFile(path);
    EXPECT_TRUE(fromMemory.LoadFromMemory(bytes.data(), bytes.size())) << path;
    EXPECT_EQ(fromFile.GetWidth(), fromMemory.GetWidth()) << path;
    EXPECT_EQ(fromFile.GetHeight(), fromMemory.GetHeight()) << path;
    for (unsigned int y = 0; y < fromFile.GetHeight() && y < fromMemory.GetHeight(); ++y)
        for (unsigned int x = 0; x < fromFile.GetWidth() && x < fromMemory.GetWidth(); ++x)
            EXPECT_EQ(*fromFile.GetPixel(x, y), *fromMemory.GetPixel(x, y)) << path << " " << x << "," << y;
    return fromFile;
}

TEST(ImageDecoder, EveryFormatGivesThePattern)
{
    struct Case {
        const char* file;
        bool alpha;
        int tolerance;
    };
    const Case cases[] = {
        {"rgba.png", true, 0},       {"rgb.png", false, 0},        {"palette.png", false, 0},
        {"rgba16.png", true, 0},     {"interlaced.png", true, 0},  {"bgr24.bmp", false, 0},
        {"bgra32.bmp", true, 0},     {"palette.bmp", false, 0},    {"os2.bmp", false, 0},
        {"rgb.tga", false, 0},       {"rgba_rle.tga", true, 0},    {"palette.gif", false, 0},
        {"rgb_rle.psd", false, 0},   {"rgba.pic", true, 0},        {"topdown.bmp", false, 0},
        // Photoshop keeps colours over white: taking the white out again
        // is exact only up to rounding, most so where alpha is low.
        {"rgba.psd", true, 3},
        // Linear light in 8-bit mantissas, turned into 8 bits by a gamma of 2.2.
        {"rgb.hdr", false, 3},
    };
    for (const Case& c : cases) {
        const Image image = LoadBothWays(ImageFixture(c.file));
        ASSERT_EQ(image.GetWidth(), 8u) << c.file;
        ASSERT_EQ(image.GetHeight(), 4u) << c.file;
        for (unsigned int y = 0; y < 4; ++y)
            for (unsigned int x = 0; x < 8; ++x)
                EXPECT_LE(Distance(*image.GetPixel(x, y), Pattern(x, y, c.alpha)), c.tolerance)
                    << c.file << " pixel " << x << "," << y;
    }
}

TEST(ImageDecoder, JpegGivesTheQuadrants)
{
    const sf::Color quadrants[4] = {{200, 40, 40}, {40, 200, 40}, {40, 40, 200}, {220, 220, 60}};
    const sf::Uint8 greys[4] = {60, 120, 180, 240};
    struct Case {
        const char* file;
        unsigned int width, height;
    };
    const Case cases[] = {{"yuv420.jpg", 16, 16},      {"yuv444.jpg", 16, 16}, {"progressive.jpg", 16, 16},
                          {"grey.jpg", 16, 16},        {"cmyk.jpg", 16, 16},
                          {"wide.jpg", 32, 16}};
    for (const Case& c : cases) {
        const char* file = c.file;
        const Image image = LoadBothWays(ImageFixture(file));
        ASSERT_EQ(image.GetWidth(), c.width) << file;
        ASSERT_EQ(image.GetHeight(), c.height) << file;
        const bool grey = std::string(file) == "grey.jpg";
        for (unsigned int q = 0; q < 4; ++q) {
            const sf::Color expected = grey ? sf::Color(greys[q], greys[q], greys[q]) : quadrants[q];
            // The middle of each quadrant, away from the blur of its edges.
            const unsigned int x = (q % 2) * c.width / 2 + c.width / 4, y = (q / 2) * c.height / 2 + c.height / 4;
            EXPECT_LE(Distance(*image.GetPixel(x, y), expected), 12) << file << " quadrant " << q;
        }
    }
}

TEST(ImageDecoder, TheDensestValidPngLoads)
{
    // 2048x2048 of one grey in 4 KB: within 2 % of the most pixels the header
    // check lets a PNG of its size declare.
    const std::string path = ImageFixture("flat_2048.png");
    ASSERT_GT(2049.0 * 2048 / ReadFile(path).size(), 1032 * 0.98);
    const Image image = LoadBothWays(path);
    ASSERT_EQ(image.GetWidth(), 2048u);
    ASSERT_EQ(image.GetHeight(), 2048u);
    EXPECT_EQ(*image.GetPixel(2047, 2047), sf::Color(0, 0, 0, 255));
}

// Files that crashed, hung or took gigabytes with 2.5's decoder. Each must
// fail, from memory and from the file, and say why.
TEST(ImageDecoder, HostileFilesFail)
{
    struct Case {
        const char* file;
        const char* reason;
    };
    const Case cases[] = {
        {"corrupt_420.jpg", "Failed to load image"},
        {"hdr_rle_120.hdr", "more than its 120 bytes can hold"},
        {"hdr_rle_cut.hdr", "bad RLE data in HDR"},
        {"tga_16384.tga", "16384x16384 pixels, more than its 18 bytes can hold"},
        {"bmp_23000.bmp", "too large (23000x23000"},
        {"ppm_16384.ppm", "not of any known type"},
        {"psd_20000.psd", "too large (20000x20000"},
        {"gif_16384.gif", "more than its 14 bytes can hold"},
        {"png_16384.png", "more than its 45 bytes can hold"},
        {"jpeg_16384.jpg", "more than its 17 bytes can hold"},
        {"pic_16384.pic", "more than its 108 bytes can hold"},
    };
    for (const Case& c : cases) {
        const std::string path = ImageFixture(std::string("bad/") + c.file);
        const std::string bytes = ReadFile(path);
        ASSERT_FALSE(bytes.empty()) << path;
        Image fromFile(2, 2), fromMemory(2, 2);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(fromFile.LoadFromFile(path)) << c.file;
        EXPECT_FALSE(fromMemory.LoadFromMemory(bytes.data(), bytes.size())) << c.file;
        const std::string messages = testing::internal::GetCapturedStderr();
        EXPECT_EQ(fromFile.GetWidth(), 0u) << c.file;
        EXPECT_EQ(fromMemory.GetWidth(), 0u) << c.file;
        EXPECT_NE(messages.find("Failed to load image \"" + path + "\". Reason: "), std::string::npos) << messages;
        EXPECT_NE(messages.find("Failed to load image from memory. Reason: "), std::string::npos) << messages;
        EXPECT_NE(messages.find(c.reason), std::string::npos) << c.file << ": " << messages;
    }
}

TEST(ImageDecoder, HeaderChecksUseTheMaximumSize)
{
    const std::string bytes = ReadFile(ImageFixture("rgba.png"));
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    ImageHeader header;
    std::string reason;
    ASSERT_TRUE(ReadImageHeader(data, bytes.size(), 8, header, reason)) << reason;
    EXPECT_EQ(header.format, ImageFormat::Png);
    EXPECT_EQ(header.width, 8u);
    EXPECT_EQ(header.height, 4u);
    EXPECT_FALSE(ReadImageHeader(data, bytes.size(), 7, header, reason));
    EXPECT_EQ(reason, "the image is too large (8x4, maximum is 7x7)");
}

TEST(ImageDecoder, FilesThatAreNoImagesAreRefusedByTheirFirstBytes)
{
    std::vector<unsigned char> bytes;
    std::string reason;
    // A device (one that never ends, on Linux) and a folder.
    EXPECT_FALSE(ReadImageFile(kiv::test::kDevice, 1 << 30, bytes, reason));
    EXPECT_EQ(reason, "Image not of any known type, or corrupt");
    EXPECT_FALSE(ReadImageFile(KIV_FIXTURES, 1 << 30, bytes, reason));
    // A file above the limit.
    EXPECT_FALSE(ReadImageFile(ImageFixture("rgba.png"), 100, bytes, reason));
    EXPECT_NE(reason.find("too large"), std::string::npos) << reason;
    EXPECT_TRUE(ReadImageFile(ImageFixture("rgba.png"), 1000, bytes, reason)) << reason;
    EXPECT_EQ(bytes.size(), ReadFile(ImageFixture("rgba.png")).size());
}

} // namespace
