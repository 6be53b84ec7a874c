#include "unicode_text.hpp"

#include "memory.hpp"

namespace kiv::gfx {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 sequence starting at s[i] and its code
// point, or 0 when there is none.
std::size_t Decode(const std::string& s, std::size_t i, char32_t& codePoint)
{
    const std::size_t left = s.size() - i;
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const unsigned char lead = at(0);
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;  // no overlong forms
        else if (lead == 0xED)
            high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (left < length || at(1) < low || at(1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (!IsContinuation(at(k)))
            return 0;
    char32_t c = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k)
        c = (c << 6) | (at(k) & 0x3F);
    codePoint = c;
    return length;
}

void Encode(char32_t c, std::string& out)
{
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = 0xFFFD;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

// 1.x converted script strings through the locale, so UTF-8 became invisible
// characters; they are read as UTF-8, a stray byte standing for itself.
UnicodeText::UnicodeText(const std::string& utf8)
{
    text_.reserve(utf8.size());
    ReportAllocation(text_.capacity() * sizeof(char32_t));
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t c;
        const std::size_t length = Decode(utf8, i, c);
        if (length == 0) {
            text_ += static_cast<char32_t>(static_cast<unsigned char>(utf8[i]));
            ++i;
        } else {
            text_ += c;
            i += length;
        }
    }
}

std::string UnicodeText::ToUtf8() const
{
    std::string out;
    out.reserve(text_.size());
    for (char32_t c : text_)
        Encode(c, out);
    return out;
}

} // namespace kiv::gfx
