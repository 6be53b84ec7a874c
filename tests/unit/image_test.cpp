/*
 * Tests for Image: construction, copying and sharing, size limits, pixel access, masking, blitting
 * with Copy, saving and loading, and what failures leave behind. Each test builds small images
 * from named colours, or from a ramp whose pixels encode their own coordinates, and reads them
 * back through GetPixel, which returns a shared pointer to a colour. Failures are judged by the
 * return value and by the image's state afterwards. Refused sizes and failed loads leave width
 * zero with smoothing back on, while missing memory input leaves the image untouched. Error lines
 * are captured from stderr with gtest's capture helpers and matched against the expected text.
 */
#include "gfx/image.hpp"
#include "support.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

using namespace kiv::gfx;

// Opaque black is what a sized image starts as, and what GetPixel returns for any coordinate
// outside the image.
const sf::Color kRed(255, 0, 0, 255);
const sf::Color kGreen(0, 255, 0, 255);
const sf::Color kBlue(0, 0, 255, 255);
const sf::Color kBlack(0, 0, 0, 255);
const sf::Color kWhite(255, 255, 255, 255);

// Joins the fixture root and the name with a slash, so names here are relative to the root itself.
std::string Fixture(const char* name) { return std::string(KIV_FIXTURES) + "/" + name; }

// Binary mode keeps the bytes exactly as stored; PNG's signature contains a CR LF pair that text
// mode could alter on Windows.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A w x h image whose pixel (x, y) is (x, y, 0, 255).
Image Ramp(unsigned int w, unsigned int h)
{
    // Coordinates are cast to Uint8, so pixels are only distinct up to 256 on a side; the tests
    // use at most 4.
    Image image(w, h);
    for (unsigned int y = 0; y < h; ++y)
        for (unsigned int x = 0; x < w; ++x)
            image.SetPixel(x, y, sf::Color(static_cast<sf::Uint8>(x), static_cast<sf::Uint8>(y), 0, 255));
    return image;
}

TEST(Image, ConstructionForms)
{
    // A default image has no pixel buffer at all, and smoothing starts switched on.
    const Image empty;
    EXPECT_EQ(empty.GetWidth(), 0u);
    EXPECT_EQ(empty.GetHeight(), 0u);
    EXPECT_TRUE(empty.IsSmooth());
    EXPECT_EQ(empty.GetPixelsPtr(), nullptr);

    const Image black(4, 3);
    EXPECT_EQ(black.GetWidth(), 4u);
    EXPECT_EQ(black.GetHeight(), 3u);
    EXPECT_EQ(*black.GetPixel(3, 2), kBlack);

    EXPECT_EQ(*Image(4, 3, kRed).GetPixel(1, 1), kRed);

    // No pixels: white.
    const Image white(2, 5, static_cast<const unsigned char*>(nullptr));
    EXPECT_EQ(white.GetWidth(), 2u);
    EXPECT_EQ(*white.GetPixel(1, 4), kWhite);

    // Raw bytes are RGBA, four per pixel in row order, so pixel (1, 0) is bytes 4 to 7, that is 5,
    // 6, 7, 8.
    const unsigned char bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const Image raw(2, 1, bytes);
    EXPECT_EQ(*raw.GetPixel(1, 0), sf::Color(5, 6, 7, 8));
}

TEST(Image, CopiesAreIndependentWhileSharedHandlesAreNot)
{
    Image image(2, 2, kRed);
    image.SetSmooth(false);
    // The copy constructor takes its own pixels and the smooth flag, so the later write to image
    // does not reach copy.
    Image copy(image);
    // Share hands out a pointer that sees image's later writes, as the blue read through it shows.
    const std::shared_ptr<Image> shared = image.Share();
    image.SetPixel(0, 0, kBlue);
    EXPECT_EQ(*copy.GetPixel(0, 0), kRed);
    EXPECT_FALSE(copy.IsSmooth());
    EXPECT_EQ(*shared->GetPixel(0, 0), kBlue);
}

TEST(Image, RefusedSizesEmptyTheImageWithoutAllocating)
{
    // Under AddressSanitizer an attempt to allocate 70000 x 70000 pixels
    // would abort the test.
    const unsigned int too_big = Image::MaximumSize() + 1;
    // 70000 x 70000 is 4.9e9 pixels, about 19.6 GB of RGBA; the constructor must refuse it and end
    // up empty.
    Image image(70000, 70000);
    EXPECT_EQ(image.GetWidth(), 0u);
    EXPECT_EQ(Image(70000, 70000, static_cast<const unsigned char*>(nullptr)).GetWidth(), 0u);

    // kept is only used at the end, to show that a Create that succeeds leaves smoothing off.
    Image kept(3, 3, kRed);
    kept.SetSmooth(false);
    const struct {
        unsigned int w, h;
    } cases[] = {{70000, 70000}, {0, 5}, {5, 0}, {too_big, 1}, {1, too_big}};
    // Each case is refused: the huge square, a zero side, or one side a pixel past MaximumSize.
    // The refusal empties the target and turns smoothing back on, although it was off.
    for (const auto& c : cases) {
        Image target(3, 3, kRed);
        target.SetSmooth(false);
        EXPECT_FALSE(target.Create(c.w, c.h, kRed)) << c.w << "x" << c.h;
        EXPECT_EQ(target.GetWidth(), 0u);
        EXPECT_EQ(target.GetHeight(), 0u);
        EXPECT_TRUE(target.IsSmooth());
        // LoadFromPixels with the same sizes and no data is refused in the same way and also
        // empties the image.
        Image pixels(3, 3, kRed);
        EXPECT_FALSE(pixels.LoadFromPixels(c.w, c.h, nullptr)) << c.w << "x" << c.h;
        EXPECT_EQ(pixels.GetWidth(), 0u);
    }
    // The width is 4096 where the limit allows it and 64 otherwise, so the call is valid whatever
    // MaximumSize is.
    EXPECT_TRUE(kept.Create(Image::MaximumSize() > 4096 ? 4096 : 64, 1, kGreen));
    EXPECT_FALSE(kept.IsSmooth());  // a successful create keeps the flag
}

// Writes outside the image are ignored, and reads outside it, even from an empty image, give
// opaque black.
TEST(Image, PixelsOutOfRange)
{
    Image image(2, 2, kRed);
    image.SetPixel(2, 0, kBlue);
    image.SetPixel(0, 2, kBlue);
    for (unsigned int y = 0; y < 2; ++y)
        for (unsigned int x = 0; x < 2; ++x)
            EXPECT_EQ(*image.GetPixel(x, y), kRed);
    EXPECT_EQ(*image.GetPixel(2, 0), kBlack);
    EXPECT_EQ(*image.GetPixel(0, 7), kBlack);
    EXPECT_EQ(*Image().GetPixel(0, 0), kBlack);
}

TEST(Image, PixelViewReadsThroughAndOutlivesItsImage)
{
    // The view is declared outside the block so that it outlives the image it was taken from.
    std::shared_ptr<const sf::Color> view;
    {
        Image image(2, 2, kRed);
        view = image.GetPixel(1, 1);
        image.SetPixel(1, 1, kGreen);
        EXPECT_EQ(*view, kGreen);
        image.Create(64, 64, kBlue);  // new size: new storage
        // The view still owns the old storage, so it keeps the green written before Create, and
        // writes to the new storage never reach it.
        EXPECT_EQ(*view, kGreen);
        image.SetPixel(1, 1, kRed);
        EXPECT_EQ(*view, kGreen);
    }
    EXPECT_EQ(*view, kGreen);
}

// A match needs all four components equal: alpha 254 or blue 1 keeps the pixel as it was, and a
// matching pixel keeps its colour and takes alpha 7.
TEST(Image, MaskReplacesExactMatchesOnly)
{
    Image image(3, 1, kRed);
    image.SetPixel(1, 0, sf::Color(255, 0, 0, 254));
    image.SetPixel(2, 0, sf::Color(255, 0, 1, 255));
    image.CreateMaskFromColor(kRed, 7);
    EXPECT_EQ(*image.GetPixel(0, 0), sf::Color(255, 0, 0, 7));
    EXPECT_EQ(*image.GetPixel(1, 0), sf::Color(255, 0, 0, 254));
    EXPECT_EQ(*image.GetPixel(2, 0), sf::Color(255, 0, 1, 255));
}

TEST(Image, CopyWithoutAlphaCopiesAllFourComponents)
{
    Image source(2, 2, sf::Color(10, 20, 30, 40));
    Image dest(3, 3, kWhite);
    // A zero rectangle selects the whole 2x2 source; placed at (1, 1) it covers (1, 1) to (2, 2),
    // its alpha of 40 included, and (0, 0) stays white.
    dest.Copy(source, 1, 1, IntRect(0, 0, 0, 0), false);
    EXPECT_EQ(*dest.GetPixel(0, 0), kWhite);
    EXPECT_EQ(*dest.GetPixel(1, 1), sf::Color(10, 20, 30, 40));
    EXPECT_EQ(*dest.GetPixel(2, 2), sf::Color(10, 20, 30, 40));
}

// Each channel becomes (src * a + dst * (255 - a)) / 255, truncated, and alpha stays the
// destination's. Alpha 0 gives the destination, 255 the source, and white at alpha 1 over black
// gives 255 / 255 = 1.
TEST(Image, CopyWithAlphaUsesIntegerArithmeticAndKeepsDestinationAlpha)
{
    const struct {
        sf::Color src, dst, expected;
    } cases[] = {
        // (200*100 + 50*155) / 255 = 108.8 -> 108, and so on, truncated.
        {sf::Color(200, 0, 255, 100), sf::Color(50, 255, 0, 33), sf::Color(108, 155, 100, 33)},
        {sf::Color(1, 2, 3, 0), sf::Color(90, 91, 92, 200), sf::Color(90, 91, 92, 200)},
        {sf::Color(1, 2, 3, 255), sf::Color(90, 91, 92, 0), sf::Color(1, 2, 3, 0)},
        {sf::Color(255, 255, 255, 1), sf::Color(0, 0, 0, 255), sf::Color(1, 1, 1, 255)},
    };
    for (const auto& c : cases) {
        Image source(1, 1, c.src);
        Image dest(1, 1, c.dst);
        // A default IntRect selects the whole 1x1 source, as an empty one does.
        dest.Copy(source, 0, 0, IntRect(), true);
        EXPECT_EQ(*dest.GetPixel(0, 0), c.expected);
    }
}

// The rectangle fields are Left, Top, Right and Bottom. Right and bottom are clamped to the source
// and the copy is cut to what fits the destination: (2, 1, 9, 9) becomes (2, 1, 4, 4), 2x3 from
// (2, 1), and a 4x4 copy at (3, 4) into 6x6 keeps 3x2. In the last case Right minus Left would be
// 4e9, past the range of int, and must still come out as 4x1.
TEST(Image, CopyClampsTheRectangleAndTheDestination)
{
    const Image source = Ramp(4, 4);
    const struct {
        IntRect rect;
        unsigned int dx, dy;
        // Where source pixel (0, 0) of the copied part lands and what it is,
        // and the size copied (0: nothing).
        int firstX, firstY, copiedW, copiedH;
    } cases[] = {
        {IntRect(0, 0, 0, 0), 0, 0, 0, 0, 4, 4},        // empty: all of it
        {IntRect(1, 1, 1, 3), 0, 0, 0, 0, 4, 4},        // no width: all of it
        {IntRect(-2, -3, 2, 2), 0, 0, 0, 0, 2, 2},      // left/top clamped to 0
        {IntRect(2, 1, 9, 9), 0, 0, 2, 1, 2, 3},        // right/bottom clamped
        {IntRect(0, 0, 4, 4), 3, 4, 0, 0, 3, 2},        // cut to the destination
        {IntRect(3, 3, 1, 1), 0, 0, 0, 0, 0, 0},        // negative size: nothing
        {IntRect(5, 5, 8, 8), 0, 0, 0, 0, 0, 0},        // outside the source
        {IntRect(-2000000000, 0, 2000000000, 1), 0, 0, 0, 0, 4, 1},
    };
    for (const auto& c : cases) {
        Image dest(6, 6, kWhite);
        dest.Copy(source, c.dx, c.dy, c.rect, false);
        // Ramp pixels all have blue 0, so none equals white and the count of non-white pixels is
        // the copied area.
        int copied = 0;
        for (unsigned int y = 0; y < 6; ++y)
            for (unsigned int x = 0; x < 6; ++x)
                if (*dest.GetPixel(x, y) != kWhite)
                    ++copied;
        EXPECT_EQ(copied, c.copiedW * c.copiedH)
            << c.rect.Left << "," << c.rect.Top << "," << c.rect.Right << "," << c.rect.Bottom;
        // The first and last copied pixels must hold the ramp values of the corners of the clamped
        // rectangle.
        if (copied > 0) {
            EXPECT_EQ(*dest.GetPixel(c.dx, c.dy),
                      sf::Color(static_cast<sf::Uint8>(c.firstX), static_cast<sf::Uint8>(c.firstY), 0, 255));
            EXPECT_EQ(*dest.GetPixel(c.dx + c.copiedW - 1, c.dy + c.copiedH - 1),
                      sf::Color(static_cast<sf::Uint8>(c.firstX + c.copiedW - 1),
                                static_cast<sf::Uint8>(c.firstY + c.copiedH - 1), 0, 255));
        }
    }
}

TEST(Image, CopyNothingFromOrToAnEmptyImageOrFarAway)
{
    Image dest(2, 2, kWhite);
    dest.Copy(Image(), 0, 0, IntRect(), false);
    // A destination past the edge, even one whose sum with the width wraps.
    dest.Copy(Image(2, 2, kRed), 2, 0, IntRect(), false);
    // 0xFFFFFFFF plus the width 2 wraps to 1 in 32-bit unsigned arithmetic; still no pixel may
    // change.
    dest.Copy(Image(2, 2, kRed), 0xFFFFFFFFu, 0xFFFFFFFFu, IntRect(), false);
    for (unsigned int y = 0; y < 2; ++y)
        for (unsigned int x = 0; x < 2; ++x)
            EXPECT_EQ(*dest.GetPixel(x, y), kWhite);
    Image empty;
    // Copying into an empty image changes nothing and does not give it a size.
    empty.Copy(Image(2, 2, kRed), 0, 0, IntRect(), false);
    EXPECT_EQ(empty.GetWidth(), 0u);
}

TEST(Image, CopyOntoItselfReadsThePixelsAsTheyWere)
{
    Image image = Ramp(4, 1);
    const std::shared_ptr<Image> same = image.Share();
    // Source and destination share storage. Shifting 0, 1, 2, 3 right by one must give 0, 0, 1, 2;
    // a copy that read pixels already overwritten would give 0, 0, 0, 0.
    image.Copy(*same, 1, 0, IntRect(0, 0, 3, 1), false);
    for (unsigned int x = 1; x < 4; ++x)
        EXPECT_EQ(image.GetPixel(x, 0)->r, x - 1);
}

using kiv::test::TempFolder;

TEST(Image, SaveToFileWritesWhatLoadFromFileReads)
{
    TempFolder folder;
    // Blocks of 8x8 so that JPEG's blocks stay flat; a half-transparent one
    // where the format keeps alpha.
    Image image(16, 8, kRed);
    for (unsigned int y = 0; y < 8; ++y)
        for (unsigned int x = 8; x < 16; ++x)
            image.SetPixel(x, y, kBlue);
    image.SetPixel(0, 0, sf::Color(10, 20, 30, 128));
    struct Case {
        const char* name;
        bool alpha;
        int tolerance;
    };
    // Extensions are matched whatever their case. PNG and TGA keep alpha exactly, BMP and JPEG
    // give alpha 255, and JPEG's colours may be off by 12.
    for (const Case& c : {Case{"a.png", true, 0}, Case{"b.tga", true, 0}, Case{"c.bmp", false, 0},
                          Case{"d.jpg", false, 12}, Case{"e.JPEG", false, 12}, Case{"f.Png", true, 0}}) {
        const std::string path = folder.File(c.name);
        ASSERT_TRUE(image.SaveToFile(path)) << c.name;
        Image back;
        ASSERT_TRUE(back.LoadFromFile(path)) << c.name;
        ASSERT_EQ(back.GetWidth(), 16u) << c.name;
        ASSERT_EQ(back.GetHeight(), 8u) << c.name;
        // Colour channels may differ by the tolerance, but alpha must match exactly.
        const auto near = [&](unsigned int x, unsigned int y, sf::Color want) {
            const sf::Color got = *back.GetPixel(x, y);
            return std::abs(got.r - want.r) <= c.tolerance && std::abs(got.g - want.g) <= c.tolerance &&
                   std::abs(got.b - want.b) <= c.tolerance && got.a == want.a;
        };
        // (4, 4) and (12, 4) lie inside the red and blue 8x8 blocks, away from the transparent
        // pixel.
        EXPECT_TRUE(near(4, 4, kRed)) << c.name;
        EXPECT_TRUE(near(12, 4, kBlue)) << c.name;
        if (c.alpha)
            EXPECT_TRUE(near(0, 0, sf::Color(10, 20, 30, 128))) << c.name;
        else
            EXPECT_EQ(back.GetPixel(0, 0)->a, 255) << c.name;
    }
}

TEST(Image, SaveToFileFailsWithOneLine)
{
    TempFolder folder;
    const std::string dir = folder.File("dir.png");
    ASSERT_TRUE(std::filesystem::create_directory(dir));
    struct Case {
        const char* what;
        Image image;
        std::string path;
        const char* reason;
    };
    // The x.png/name case has its .png only on a folder, and the last component has no extension;
    // dir ends in .png but is a directory.
    std::vector<Case> cases = {
        {"empty image", Image(), folder.File("empty.png"), "the image is empty"},
        {"unknown extension", Image(2, 2), folder.File("a.gif"), "the extension is not one of"},
        {"no extension", Image(2, 2), folder.File("png"), "the extension is not one of"},
        {"a folder's extension only", Image(2, 2), folder.File("x.png/name"), "the extension"},
        {"missing folder", Image(2, 2), "/no/such/folder/a.png", "the file cannot be written"},
        {"a folder", Image(2, 2), dir, "the path names something other than a file"},
    };
#ifndef _WIN32
    // Opening a FIFO for writing would wait for a reader for ever. (Windows'
    // file system has no FIFOs.)
    const std::string fifo = folder.File("fifo.png");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    cases.push_back({"a FIFO", Image(2, 2), fifo, "the path names something other than a file"});
#endif
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(c.image.SaveToFile(c.path)) << c.what;
        const std::string err = testing::internal::GetCapturedStderr();
        // Rebuilding the expected line from the captured reason checks that the whole line begins
        // with exactly this prefix and path.
        EXPECT_EQ(err, "Failed to save image \"" + c.path + "\". Reason: " +
                           err.substr(err.find("Reason: ") + 8)) << c.what;
        EXPECT_NE(err.find(c.reason), std::string::npos) << c.what << ": " << err;
        // Exactly one newline: the failure is reported as a single line.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.what << ": " << err;
    }
}

// 3 and 100 are not powers of two, yet they come back unchanged.
TEST(Image, ValidTextureSizeIsTheSize)
{
    // Textures are made at the image's size, whatever it is.
    for (unsigned int size : {1u, 3u, 64u, 100u, 16384u})
        EXPECT_EQ(Image::GetValidTextureSize(size), size);
}

TEST(Image, TexCoordsDivideByTheSize)
{
    const Image image(4, 8);
    // On a 4x8 image the rectangle (1, 2, 3, 8) gives 1/4, 2/8, 3/4 and 8/8.
    const FloatRect r = image.GetTexCoords(IntRect(1, 2, 3, 8));
    EXPECT_FLOAT_EQ(r.Left, 0.25f);
    EXPECT_FLOAT_EQ(r.Top, 0.25f);
    EXPECT_FLOAT_EQ(r.Right, 0.75f);
    EXPECT_FLOAT_EQ(r.Bottom, 1.f);
}

TEST(Image, LoadFromMemoryEqualsLoadFromFile)
{
    const std::string path = Fixture("rgba_3x2.png");
    const std::string bytes = ReadFile(path);
    // The fixture contains a zero byte, so a loader that treated the data as a C string would stop
    // early.
    ASSERT_NE(bytes.find('\0'), std::string::npos);
    Image fromFile, fromMemory;
    ASSERT_TRUE(fromFile.LoadFromFile(path));
    // The second argument is how many bytes to read and the third is how many the data holds; here
    // both are the whole file.
    ASSERT_TRUE(fromMemory.LoadFromMemory(bytes.data(), static_cast<unsigned int>(bytes.size()), bytes.size()));
    ASSERT_EQ(fromFile.GetWidth(), 3u);
    ASSERT_EQ(fromFile.GetHeight(), 2u);
    EXPECT_EQ(*fromFile.GetPixel(0, 0), kRed);
    EXPECT_EQ(*fromFile.GetPixel(0, 1), sf::Color(255, 255, 255, 128));
    EXPECT_EQ(*fromFile.GetPixel(2, 1), sf::Color(10, 20, 30, 255));
    EXPECT_EQ(fromMemory.GetWidth(), 3u);
    // 3x2 RGBA is 24 bytes, and the two buffers must match in all of them.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(fromFile.GetPixelsPtr()), 24),
              std::string(reinterpret_cast<const char*>(fromMemory.GetPixelsPtr()), 24));
}

TEST(Image, FailedLoadsEmptyTheImageAndTurnSmoothingOn)
{
    // 19 bytes with a zero inside; the length is given so that the string keeps everything after
    // the zero.
    const std::string garbage("not an image\0at all", 19);
    Image a(2, 2, kRed), b(2, 2, kRed);
    a.SetSmooth(false);
    b.SetSmooth(false);
    EXPECT_FALSE(a.LoadFromFile(Fixture("no_such_file.png")));
    EXPECT_FALSE(b.LoadFromMemory(garbage.data(), garbage.size()));
    for (const Image* image : {&a, &b}) {
        EXPECT_EQ(image->GetWidth(), 0u);
        EXPECT_TRUE(image->IsSmooth());
    }
}

// Null data or a size of zero is refused before anything is touched, unlike a failed decode, which
// empties the image.
TEST(Image, LoadFromMemoryWithoutDataLeavesTheImageAlone)
{
    Image image(2, 2, kRed);
    image.SetSmooth(false);
    EXPECT_FALSE(image.LoadFromMemory(nullptr, 10u, 0));
    EXPECT_FALSE(image.LoadFromMemory("abc", 0u, 3));
    EXPECT_EQ(image.GetWidth(), 2u);
    EXPECT_FALSE(image.IsSmooth());
    EXPECT_EQ(*image.GetPixel(1, 1), kRed);
}

// Asking to read more bytes than the data holds throws std::out_of_range with this exact message,
// and the image keeps its 2x2 size.
TEST(Image, LoadFromMemoryRefusesToReadPastTheData)
{
    Image image(2, 2, kRed);
    try {
        image.LoadFromMemory("abc", 4u, 3);
        FAIL() << "no exception";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "LoadFromMemory: size 4 is larger than the data (3 bytes)");
    }
    EXPECT_EQ(image.GetWidth(), 2u);
}

} // namespace
