/*
 * Tests UnicodeText's conversion between UTF-8 bytes and code points. Valid UTF-8, including an
 * embedded NUL, comes back unchanged from ToUtf8 and from the string conversion. Any byte outside
 * a valid sequence becomes the code point of the same value, and code points UTF-8 cannot hold are
 * written as the replacement character.
 */
#include "gfx/unicode_text.hpp"

#include <gtest/gtest.h>

namespace {

using kiv::gfx::UnicodeText;

TEST(UnicodeText, ReadsUtf8AndWritesItBack)
{
    // The NUL case is built with explicit lengths so that neither string is cut short at the NUL.
    const struct {
        std::string utf8;
        std::u32string codePoints;
    } cases[] = {
        {"", U""},
        {"Hello, world!\n\t~", U"Hello, world!\n\t~"},
        {std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
        {"h\xC3\xA9llo", U"h\u00E9llo"},
        {"\xE6\x97\xA5\xE6\x9C\xAC", U"\u65E5\u672C"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
        {"\xEF\xBF\xBD", U"\uFFFD"},
    };
    for (const auto& c : cases) {
        const UnicodeText text(c.utf8);
        EXPECT_EQ(text.GetCodePoints(), c.codePoints) << c.utf8;
        EXPECT_EQ(text.ToUtf8(), c.utf8);
        EXPECT_EQ(static_cast<std::string>(text), c.utf8);
    }
}

// A byte that cannot start or continue a valid sequence becomes its own Latin-1 code point and
// decoding resumes at the next byte; the last case shows that a valid sequence after a stray byte
// still decodes.
TEST(UnicodeText, BytesOutsideValidSequencesAreLatin1)
{
    const struct {
        std::string bytes;
        std::u32string codePoints;
    } cases[] = {
        {"caf\xE9", U"caf\u00E9"},                              // a lone Latin-1 byte
        {"\xE6\x97", U"\u00E6\u0097"},                          // truncated at the end
        {"\xE6\x97x", U"\u00E6\u0097x"},                        // truncated before ASCII
        {"\xC0\xAF", U"\u00C0\u00AF"},                          // overlong
        {"\xE0\x80\xAF", U"\u00E0\u0080\u00AF"},                // overlong, three bytes
        {"\xED\xA0\x80", U"\u00ED\u00A0\u0080"},                // a surrogate
        {"\xF4\x90\x80\x80", U"\u00F4\u0090\u0080\u0080"},      // above U+10FFFF
        {"\xFF\xFEok", U"\u00FF\u00FEok"},                      // never valid
        {"\x80\xC3\xA9", U"\u0080\u00E9"},                      // stray continuation, then valid
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnicodeText(c.bytes).GetCodePoints(), c.codePoints);
    // Written back as UTF-8.
    EXPECT_EQ(UnicodeText("caf\xE9").ToUtf8(), "caf\xC3\xA9");
}

TEST(UnicodeText, CodePointsUtf8CannotHoldBecomeReplacementCharacters)
{
    // 0xD800 is a surrogate and 0x110000 lies past the Unicode range, so each one is written as
    // the three-byte replacement sequence.
    const UnicodeText text(std::u32string{U'a', char32_t(0xD800), char32_t(0x110000), U'b'});
    EXPECT_EQ(text.ToUtf8(), "a\xEF\xBF\xBD\xEF\xBF\xBD" "b");
}

} // namespace
