/*
 * Checks the embedded default font against numbers FreeType itself gives at 30 pixels, and checks
 * that failed loads keep a Font's previous face. MeasureWithFreeType builds the reference for both
 * metric tests. The first test compares the face's stored metrics; the second lays out text, which
 * needs a display, at several sizes scaled linearly from 30.
 */
#include "gfx/default_font.hpp"
#include "gfx/display.hpp"
#include "gfx/font.hpp"
#include "gfx/string.hpp"
#include "support.hpp"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace {

using namespace kiv::gfx;

// What FreeType's normal hinting gives each printable ASCII character of the
// embedded font at 30 pixels, read here straight from FreeType: the whole
// advance and the bottom of the rendered bitmap below the baseline.
struct Reference {
    // These arrays are indexed by character code, and only 32 to 126 are filled.
    int advance[128] = {};
    int bottom[128] = {};
    int autoHintedAdvance[128] = {};
};

Reference MeasureWithFreeType()
{
    Reference r;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    EXPECT_EQ(FT_Init_FreeType(&library), 0);
    EXPECT_EQ(FT_New_Memory_Face(library, DefaultFontData(), FT_Long(DefaultFontSize()), 0, &face), 0);
    EXPECT_EQ(FT_Set_Pixel_Sizes(face, 0, 30), 0);
    for (int c = 32; c < 127; ++c) {
        EXPECT_EQ(FT_Load_Char(face, FT_ULong(c), FT_LOAD_DEFAULT | FT_LOAD_RENDER), 0);
        // advance.x is 26.6 fixed point, so dividing by 64 keeps whole pixels. bottom is rows
        // minus bitmap_top: a glyph 20 rows tall whose top is 16 above the baseline reaches 4
        // below it.
        r.advance[c] = int(face->glyph->advance.x / 64);
        r.bottom[c] = int(face->glyph->bitmap.rows) - face->glyph->bitmap_top;
        // A second load with the auto-hinter forced gives advances to compare against, proving
        // which hinting the reference uses.
        EXPECT_EQ(FT_Load_Char(face, FT_ULong(c), FT_LOAD_FORCE_AUTOHINT), 0);
        r.autoHintedAdvance[c] = int(face->glyph->advance.x / 64);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return r;
}

TEST(FontMetrics, AdvancesAreFreeTypeNormalHintingAtThirtyPixels)
{
    const Reference r = MeasureWithFreeType();
    // The numbers 1.x gave, and proof that the reference is not the auto-hinter's.
    EXPECT_EQ(r.advance['H'], 22);
    EXPECT_EQ(r.advance['e'], 17);
    EXPECT_EQ(r.advance['#'], 17);
    EXPECT_EQ(r.advance['!'], 8);
    int differ = 0;
    for (int c = 32; c < 127; ++c)
        differ += r.advance[c] != r.autoHintedAdvance[c];
    // At least one character must differ, or the reference could not be told apart from the
    // auto-hinter's.
    EXPECT_GT(differ, 0);

    const FontFace& face = *Font::GetDefaultFont().GetFace();
    EXPECT_EQ(face.GetCharacterSize(), 30u);
    for (int c = 32; c < 127; ++c) {
        const FontFace::Metrics m = face.GetMetrics(sf::Uint32(c));
        EXPECT_TRUE(m.present) << char(c);
        EXPECT_EQ(m.advance, float(r.advance[c])) << char(c);
        EXPECT_EQ(m.bottom, float(r.bottom[c])) << char(c);
    }
    // A face reports a missing character as not present rather than failing.
    EXPECT_FALSE(face.GetMetrics(0x65E5).present);  // no CJK in this font
}

TEST(FontMetrics, TextLaysOutWithThemScaledBySize)
{
    if (!HasDisplay())
        GTEST_SKIP() << "no display";
    const Reference r = MeasureWithFreeType();
    for (int c = 33; c < 127; ++c) {
        const std::string s(1, char(c));
        for (float size : {30.f, 15.f, 45.f, 7.f, 200.f}) {
            const String text(UnicodeText(s), Font::GetDefaultFont(), size);
            // GetCharacterPos(1) is the pen position after one character. At size 15 a 30-pixel
            // advance of 22 becomes 11, and a bottom of 4 puts the rect's bottom at 15 + 2 = 17.
            EXPECT_FLOAT_EQ(text.GetCharacterPos(1).x, r.advance[c] * size / 30) << s << " " << size;
            EXPECT_FLOAT_EQ(text.GetRect().Bottom, size + r.bottom[c] * size / 30) << s << " " << size;
        }
    }
    // Space is left out of the loop above, so it is checked here at half size.
    EXPECT_FLOAT_EQ(String(UnicodeText(" "), Font::GetDefaultFont(), 15).GetCharacterPos(1).x,
                    r.advance[' '] / 2.f);
}

TEST(FontLoading, FailuresLeaveTheFontAsItWas)
{
    Font font;
    // A Font never loaded has size 0 and a face without any characters.
    EXPECT_EQ(font.GetCharacterSize(), 0u);
    EXPECT_FALSE(font.GetFace()->HasCharacter('a'));
    const char* data = reinterpret_cast<const char*>(DefaultFontData());
    const UnicodeText charset;
    ASSERT_TRUE(font.LoadFromMemory(data, DefaultFontSize(), 24, charset));
    const std::shared_ptr<const FontFace> loaded = font.GetFace();
    EXPECT_EQ(font.GetCharacterSize(), 24u);
    EXPECT_TRUE(loaded->HasCharacter('a'));

    const std::string garbage(1000, 'x');
    // Each of these loads fails: bytes that are not a font, a null pointer, zero length, character
    // sizes 0 and 70000, and paths that are missing, a device or a directory.
    EXPECT_FALSE(font.LoadFromMemory(garbage.data(), garbage.size(), 30, charset));
    EXPECT_FALSE(font.LoadFromMemory(nullptr, 10, 30, charset));
    EXPECT_FALSE(font.LoadFromMemory(data, 0, 30, charset));
    EXPECT_FALSE(font.LoadFromMemory(data, DefaultFontSize(), 0, charset));
    EXPECT_FALSE(font.LoadFromMemory(data, DefaultFontSize(), 70000, charset));
    EXPECT_FALSE(font.LoadFromFile("/nonexistent/font.ttf", 30, charset));
    EXPECT_FALSE(font.LoadFromFile(kiv::test::kDevice, 30, charset));
    EXPECT_FALSE(font.LoadFromFile("/", 30, charset));
    // This five-argument overload throws for these arguments instead of returning false.
    EXPECT_THROW(font.LoadFromMemory(data, 100, 99, 30, charset), std::out_of_range);
    // The same shared face and size after every failure show that nothing was replaced.
    EXPECT_EQ(font.GetFace(), loaded);
    EXPECT_EQ(font.GetCharacterSize(), 24u);
}

} // namespace
