/*
 * Tests the String text object's layout, bounding rect and drawing with the default font. Make
 * builds a String with a size and style. EndX measures the pen position after the last character.
 * DrawAlone draws one String onto a fresh black off-screen target and reads it back, and FindLit
 * finds the box of pixels whose red exceeds a threshold. Layout tests compare positions and rects
 * with each other, so they hold whatever the font's exact metrics are; pixel tests draw white text
 * on black and check where it lands. StringTest cases are skipped without a display, while
 * StringDefaults and StringNoDisplay need none.
 */
#include "gfx/display.hpp"
#include "gfx/font.hpp"
#include "gfx/render_target.hpp"
#include "gfx/string.hpp"
#include "texture_target.hpp"
#include "support.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

using namespace kiv::gfx;

// SetStyle is applied after construction because the constructor takes no style.
String Make(const std::string& utf8, float size = 30.f, unsigned long style = String::Regular)
{
    String s(UnicodeText(utf8), Font::GetDefaultFont(), size);
    s.SetStyle(style);
    return s;
}

// Index GetLength() is one past the last character, so this is the advance of a whole single-line
// text; CharacterPositionsFollowTheLines checks that indexes past the end give this same end
// position.
float EndX(const std::string& utf8, float size = 30.f)
{
    const String s = Make(utf8, size);
    return s.GetCharacterPos(s.GetText().GetLength()).x;
}

// An off-screen target cleared to black.
class TextureTarget : public kiv::test::TextureTarget {
public:
    // Cleared at construction so a pixel is lit only where something was drawn; FindLit relies on
    // the black background.
    TextureTarget(unsigned int w, unsigned int h) : kiv::test::TextureTarget(w, h)
    {
        Clear(sf::Color::Black);
    }
};

// Where an image has pixels with red above a threshold.
struct Lit {
    int count = 0;
    // These start out of range so the first lit pixel sets all four; with count 0 they stay there,
    // so callers check count before using the box.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // inclusive
};

// Only the red channel is tested, so white text and red-coloured text both count; the comparison
// is strict, so a red of exactly 64 is not lit by default.
Lit FindLit(const sf::Image& image, int threshold = 64)
{
    Lit lit;
    for (unsigned int y = 0; y < image.getSize().y; ++y)
        for (unsigned int x = 0; x < image.getSize().x; ++x)
            if (image.getPixel(x, y).r > threshold) {
                ++lit.count;
                lit.left = std::min(lit.left, int(x));
                lit.right = std::max(lit.right, int(x));
                lit.top = std::min(lit.top, int(y));
                lit.bottom = std::max(lit.bottom, int(y));
            }
    return lit;
}

// Each call gets its own target, so nothing drawn earlier shows; Read flushes pending draws before
// copying the picture.
sf::Image DrawAlone(const String& s, unsigned int w = 256, unsigned int h = 128)
{
    TextureTarget target(w, h);
    target.Draw(s);
    return target.Read();
}

using StringTest = kiv::test::DisplayTest;

// Construction and the getters need no display; only measuring or drawing does (see
// StringNoDisplay). The default size is 30 and the font is the default font's face.
TEST(StringDefaults, NeedNoDisplay)
{
    const String s;
    EXPECT_EQ(s.GetSize(), 30.f);
    EXPECT_EQ(s.GetStyle(), String::Regular);
    EXPECT_TRUE(s.GetText().IsEmpty());
    EXPECT_EQ(s.GetFont()->GetFace(), Font::GetDefaultFont().GetFace());
    const String t(UnicodeText("x"));
    EXPECT_EQ(t.GetSize(), 30.f);
    EXPECT_EQ(t.GetText().ToUtf8(), "x");
}

// "ab\ncd" has indexes 0 to 4 and 5 is its end: the newline at 2 sits after b on the first line,
// and c at 3 starts the second line at x 0 and y equal to the size, 30.
TEST_F(StringTest, CharacterPositionsFollowTheLines)
{
    const String s = Make("ab\ncd", 30);
    EXPECT_EQ(s.GetCharacterPos(0), sf::Vector2f(0, 0));
    const sf::Vector2f b = s.GetCharacterPos(1);
    const sf::Vector2f newline = s.GetCharacterPos(2);
    EXPECT_GT(b.x, 0);
    EXPECT_EQ(b.y, 0);
    EXPECT_GT(newline.x, b.x);
    EXPECT_EQ(s.GetCharacterPos(3), sf::Vector2f(0, 30));
    EXPECT_GT(s.GetCharacterPos(4).x, 0);
    EXPECT_EQ(s.GetCharacterPos(4).y, 30);
    // Past the end: the end.
    EXPECT_EQ(s.GetCharacterPos(5), s.GetCharacterPos(1000));
    EXPECT_GT(s.GetCharacterPos(5).x, s.GetCharacterPos(4).x);
    // A line break moves down by exactly the size, whatever it is.
    EXPECT_EQ(Make("a\n\nb", 17.5f).GetCharacterPos(3), sf::Vector2f(0, 35));
}

// Each sum holds only without kerning, where a pair is exactly as wide as its parts; a tab
// advances four spaces, so "a\tb" is a, then 4 spaces, then b.
TEST_F(StringTest, LayoutHasNoKerningAndTabsAreFourSpaces)
{
    // "AV" kerns in this font; 1.x text does not.
    EXPECT_FLOAT_EQ(EndX("AV"), EndX("A") + EndX("V"));
    EXPECT_FLOAT_EQ(EndX("To"), EndX("T") + EndX("o"));
    EXPECT_GT(EndX(" "), 0);
    EXPECT_FLOAT_EQ(EndX("\t"), 4 * EndX(" "));
    EXPECT_FLOAT_EQ(EndX("a\tb"), EndX("a") + 4 * EndX(" ") + EndX("b"));
}

// A missing glyph adds no advance, so a string made only of them ends at x 0, and a carriage
// return between a and b leaves the width of "ab"; drawing such characters at size 40 lights no
// pixel.
TEST_F(StringTest, CharactersTheFontLacksTakeNoRoom)
{
    // No CJK and no control characters in this font: nothing drawn, no advance.
    EXPECT_EQ(EndX("\xE6\x97\xA5\xE6\x9C\xAC"), 0);
    EXPECT_EQ(EndX("a\rb"), EndX("ab"));
    EXPECT_GT(EndX("\xC3\xA9\xD0\xB6"), 0);  // é and ж are there
    EXPECT_EQ(FindLit(DrawAlone(Make("\xE6\x97\xA5\r\x01", 40))).count, 0);
}

// A size above Font::MaxCharacterSize lays out as the capped size times size / cap; for factor 2
// every position and the rect's right edge are exactly twice the capped ones. The last factor
// reaches a size of 1e6.
TEST_F(StringTest, SizesAboveTheCapScaleTheCappedGlyphs)
{
    const float cap = static_cast<float>(Font::MaxCharacterSize);
    for (float factor : {2.f, 10.f, 1e6f / cap}) {
        const String capped = Make("Wide text\nline", cap);
        const String big = Make("Wide text\nline", cap * factor);
        // "Wide text\nline" has 14 characters, so i runs through index 14, the end position.
        for (std::size_t i = 0; i <= 14; ++i) {
            EXPECT_FLOAT_EQ(big.GetCharacterPos(i).x, capped.GetCharacterPos(i).x * factor);
            EXPECT_FLOAT_EQ(big.GetCharacterPos(i).y, capped.GetCharacterPos(i).y * factor);
        }
        EXPECT_FLOAT_EQ(big.GetRect().Right, capped.GetRect().Right * factor);
    }
    // Below the cap, a larger size lays out larger.
    EXPECT_NEAR(EndX("Hello", 60), 2 * EndX("Hello", 30), 5 * 1.f);
}

TEST_F(StringTest, RectCoversTheLinesAndTakesTheTransform)
{
    String s = Make("Hello\nworld", 30);
    const FloatRect local = s.GetRect();
    EXPECT_EQ(local.Left, 0);
    EXPECT_EQ(local.Top, 0);
    // The rect is as wide as the longest line's advance, the larger of the two lines measured
    // alone.
    EXPECT_NEAR(local.Right, std::max(EndX("Hello"), EndX("world")), 1e-4);
    // One full line, then the second line's glyphs down to their bottom.
    EXPECT_GT(local.Bottom, 30 + 20);
    EXPECT_LT(local.Bottom, 60 + 5);
    // A descender reaches lower.
    EXPECT_GT(Make("Hg").GetRect().Bottom, Make("Ho").GetRect().Bottom);

    // The rect maps each local edge as (p - center) * scale + position on its axis; e.g. the local
    // left 0 becomes (0 - 10) * 2 + 100 = 80.
    s.SetPosition(100, 50);
    s.SetCenter(10, 20);
    s.SetScale(2, 3);
    s.SetRotation(45);  // ignored
    const FloatRect r = s.GetRect();
    EXPECT_FLOAT_EQ(r.Left, (0 - 10) * 2 + 100.f);
    EXPECT_FLOAT_EQ(r.Top, (0 - 20) * 3 + 50.f);
    EXPECT_FLOAT_EQ(r.Right, (local.Right - 10) * 2 + 100);
    EXPECT_FLOAT_EQ(r.Bottom, (local.Bottom - 20) * 3 + 50);

    // An empty string has a zero-size rect even with every style set, so styles widen only actual
    // text; under the transform it becomes the single point ((0 - 10) * 2 + 100, (0 - 20) * 3 +
    // 50) = (80, -10).
    String empty;
    EXPECT_EQ(empty.GetRect().Right, 0);
    EXPECT_EQ(empty.GetRect().Bottom, 0);
    empty.SetStyle(String::Bold | String::Italic | String::Underlined);
    empty.SetPosition(100, 50);
    empty.SetCenter(10, 20);
    empty.SetScale(2, 3);
    const FloatRect e = empty.GetRect();
    EXPECT_EQ(e.Left, 80);
    EXPECT_EQ(e.Right, 80);
    EXPECT_EQ(e.Top, -10);
    EXPECT_EQ(e.Bottom, -10);
}

// A unit is size / 30, so at size 60 it is 2: bold adds one unit, 2, to the right and the bottom,
// and italic adds 0.208 * 60 = 12.48 to the right only.
TEST_F(StringTest, StylesWidenTheRect)
{
    const FloatRect regular = Make("Hello", 60).GetRect();
    const FloatRect bold = Make("Hello", 60, String::Bold).GetRect();
    const FloatRect italic = Make("Hello", 60, String::Italic).GetRect();
    // One unit of size / 30 for bold, 0.208 * size for italic.
    EXPECT_FLOAT_EQ(bold.Right, regular.Right + 2);
    EXPECT_FLOAT_EQ(bold.Bottom, regular.Bottom + 2);
    EXPECT_FLOAT_EQ(italic.Right, regular.Right + 0.208f * 60);
    EXPECT_FLOAT_EQ(italic.Bottom, regular.Bottom);
    // The underline lies 2 units below the baseline, 2 thick (3 when bold).
    EXPECT_FLOAT_EQ(Make("Hello", 60, String::Underlined).GetRect().Bottom, 60 + 8);
    EXPECT_FLOAT_EQ(Make("Hello", 60, String::Underlined | String::Bold).GetRect().Bottom,
                    60 + 10);
    // Character positions ignore the style.
    EXPECT_EQ(Make("Hello", 60, String::Bold | String::Italic).GetCharacterPos(5),
              Make("Hello", 60).GetCharacterPos(5));
}

// Runs in a child process because the display answer is cached once known, so only a fresh process
// without DISPLAY sees none. The child exits 7 only when GetRect throws the no-display error and
// GetCharacterPos then throws as well; exit 2 flags a different message and 3 flags no throw at
// all.
TEST(StringNoDisplay, MeasuringThrows)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows always has a display";
#else
    // A fresh child without DISPLAY (the answer is cached once known): the
    // 2.5 library would abort there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            unsetenv("DISPLAY");
            String s(UnicodeText("abc"));
            try {
                s.GetRect();
            } catch (const std::runtime_error& e) {
                if (std::string(e.what()) != "cannot open a window: no display")
                    std::exit(2);
                try {
                    s.GetCharacterPos(0);
                } catch (const std::runtime_error&) {
                    std::exit(7);
                }
            }
            std::exit(3);
        },
        ::testing::ExitedWithCode(7), "");
#endif
}

// For each style, a moved and scaled white string lights over 200 pixels, all inside its rect
// rounded outward plus one pixel, and reaches within 6 pixels of the rect's left edge and 12 of
// its right edge.
TEST_F(StringTest, WhiteTextLightsPixelsInsideItsRectOnly)
{
    for (unsigned long style : std::initializer_list<unsigned long>{
             String::Regular, String::Bold, String::Italic | String::Underlined}) {
        String s = Make("Hello, kiv", 30, style);
        s.SetPosition(20, 30);
        s.SetScale(1.5f, 1.f);
        const sf::Image image = DrawAlone(s);
        const FloatRect r = s.GetRect();
        const Lit lit = FindLit(image, 64);
        EXPECT_GT(lit.count, 200) << style;
        EXPECT_GE(lit.left, std::floor(r.Left) - 1) << style;
        EXPECT_GE(lit.top, std::floor(r.Top) - 1) << style;
        EXPECT_LE(lit.right, std::ceil(r.Right) + 1) << style;
        EXPECT_LE(lit.bottom, std::ceil(r.Bottom) + 1) << style;
        // And it fills the rect out to near its edges.
        EXPECT_LT(lit.left, r.Left + 6) << style;
        EXPECT_GT(lit.right, r.Right - 12) << style;
    }
}

// At size 60 the accented letter's top lies more than 5 pixels above the plain e's, and it lights
// more pixels.
TEST_F(StringTest, NonAsciiCharactersDraw)
{
    // é: the accent lights pixels above the top of e.
    const Lit e = FindLit(DrawAlone(Make("e", 60)));
    const Lit eAcute = FindLit(DrawAlone(Make("\xC3\xA9", 60)));
    ASSERT_GT(e.count, 0);
    EXPECT_LT(eAcute.top, e.top - 5);
    EXPECT_GT(eAcute.count, e.count);
    EXPECT_GT(FindLit(DrawAlone(Make("\xD0\xB6", 60))).count, 100);  // ж
}

// The H at 80 is four times as tall as at 20, within 4 pixels, and the one at 300, above the cap,
// fifteen times, within 15, so scaling capped glyphs keeps their proportion; going from 20 to 80
// multiplies the area by more than ten.
TEST_F(StringTest, LargerSizesDrawLarger)
{
    const Lit small = FindLit(DrawAlone(Make("H", 20), 400, 400));
    const Lit large = FindLit(DrawAlone(Make("H", 80), 400, 400));
    const Lit huge = FindLit(DrawAlone(Make("H", 300), 400, 400));  // above the cap
    const int smallHeight = small.bottom - small.top + 1;
    const int largeHeight = large.bottom - large.top + 1;
    const int hugeHeight = huge.bottom - huge.top + 1;
    EXPECT_NEAR(largeHeight, 4 * smallHeight, 4);
    EXPECT_NEAR(hugeHeight, 15 * smallHeight, 15);
    EXPECT_GT(large.count, 10 * small.count);
}

TEST_F(StringTest, UnderlineIsABarUnderTheBaseline)
{
    // At size 60 a unit is 2 pixels: the bar covers rows 64 to 67.
    const sf::Image plain = DrawAlone(Make("nun", 60));
    const sf::Image underlined = DrawAlone(Make("nun", 60, String::Underlined));
    const int end = static_cast<int>(EndX("nun", 60));
    // Rows 65 and 66 lie inside the bar, clear of its antialiased edges, and the loop skips one
    // pixel at each end for the same reason; the plain drawing is dark on those rows.
    for (int x = 1; x < end - 1; ++x) {
        EXPECT_EQ(underlined.getPixel(x, 65), sf::Color::White) << x;
        EXPECT_EQ(underlined.getPixel(x, 66), sf::Color::White) << x;
        EXPECT_LT(plain.getPixel(x, 65).r, 32) << x;
    }
    // Three pixels past the text's end, and on row 70 below the bar, nothing is lit.
    EXPECT_LT(underlined.getPixel(end + 3, 65).r, 32);
    EXPECT_LT(underlined.getPixel(end / 2, 70).r, 32);
    // Only the bar differs.
    for (unsigned int y = 0; y < 62; ++y)
        for (unsigned int x = 0; x < 256; ++x)
            ASSERT_EQ(underlined.getPixel(x, y), plain.getPixel(x, y)) << x << "," << y;
}

TEST_F(StringTest, ItalicLeansRightAndBoldIsHeavier)
{
    // At size 80, row 30 is 50 pixels above the baseline at y 80, so the italic shear of 0.208 per
    // pixel of height moves the stem's left edge by about 10.4, within 2.
    const sf::Image upright = DrawAlone(Make("l", 80));
    const sf::Image italic = DrawAlone(Make("l", 80, String::Italic));
    // The stem 50 pixels above the baseline moves right by 0.208 * 50.
    int uprightX = -1, italicX = -1;
    for (unsigned int x = 0; x < 256; ++x) {
        if (uprightX < 0 && upright.getPixel(x, 30).r > 128)
            uprightX = int(x);
        if (italicX < 0 && italic.getPixel(x, 30).r > 128)
            italicX = int(x);
    }
    ASSERT_GE(uprightX, 0);
    EXPECT_NEAR(italicX - uprightX, 0.208 * (80 - 30), 2);

    // Bold at size 40 lights at least a quarter more pixels than regular.
    EXPECT_GT(FindLit(DrawAlone(Make("Hello", 40, String::Bold))).count,
              FindLit(DrawAlone(Make("Hello", 40))).count * 5 / 4);
}

// The colour multiplies the white glyphs, so with (255, 0, 0) no pixel has any green. Sizes that
// are zero, negative, NaN or infinite then draw nothing and add no draw call, even when underlined
// and bold.
TEST_F(StringTest, ColourModulatesAndSizesBelowOneDrawNothing)
{
    String s = Make("Hello", 40);
    s.SetColor(sf::Color(255, 0, 0));
    const sf::Image image = DrawAlone(s);
    const Lit lit = FindLit(image);
    ASSERT_GT(lit.count, 0);
    for (unsigned int y = 0; y < image.getSize().y; ++y)
        for (unsigned int x = 0; x < image.getSize().x; ++x)
            ASSERT_EQ(image.getPixel(x, y).g, 0);

    for (float size : {0.f, -10.f, -1e6f, std::nanf(""), INFINITY}) {
        String none = Make("Hello", size, String::Underlined | String::Bold);
        TextureTarget target(64, 64);
        const std::size_t calls = target.DrawCalls();
        target.Draw(none);
        EXPECT_EQ(FindLit(target.Read()).count, 0) << size;
        EXPECT_EQ(target.DrawCalls(), calls) << size;
    }
}

// Fifty strings of size 12, alternating bold and underlined, are batched: after one flush, drawing
// them all and flushing again costs exactly one draw call, so mixing styles does not split the
// batch.
TEST_F(StringTest, StringsOfOneSizeShareADrawCall)
{
    TextureTarget target(256, 256);
    std::vector<String> strings;
    for (int i = 0; i < 50; ++i) {
        strings.push_back(Make("line " + std::to_string(i), 12, i % 2 ? String::Bold : String::Underlined));
        strings.back().SetPosition(0, float(i * 5));
    }
    target.Flush();
    const std::size_t before = target.DrawCalls();
    for (const String& s : strings)
        target.Draw(s);
    target.Flush();
    EXPECT_EQ(target.DrawCalls() - before, 1u);
}

// Draw queues quads that address the page in pixels; measuring 64 new characters at the same size
// then makes the page grow before the flush. The final picture must match one drawn alone, so the
// pending quads still reach the right glyphs after the growth.
TEST_F(StringTest, PendingGlyphsSurviveTheirPageGrowing)
{
    // A size no other test uses, so its page starts small.
    const unsigned int size = 97;
    String a = Make("Ag", float(size));
    a.SetPosition(10, 0);
    const sf::Image reference = DrawAlone(a, 256, 160);

    const sf::Texture& page = *Font::GetDefaultFont().GetFace()->GetTexture(size);
    TextureTarget target(256, 160);
    target.Draw(a);  // pending, refers to the page in pixels
    const sf::Vector2u before = page.getSize();
    std::string many;
    for (char32_t c = 0x410; c < 0x450; ++c)  // Cyrillic capitals and small letters
        many += UnicodeText(std::u32string(1, c)).ToUtf8();
    Make(many, float(size)).GetRect();
    // Without this growth the comparison below would prove nothing.
    ASSERT_GT(page.getSize().x * page.getSize().y, before.x * before.y);
    const sf::Image after = target.Read();
    for (unsigned int y = 0; y < 160; ++y)
        for (unsigned int x = 0; x < 256; ++x)
            ASSERT_EQ(after.getPixel(x, y), reference.getPixel(x, y)) << x << "," << y;
}

} // namespace
