#pragma once

#include <string>
#include <utility>

namespace kiv::gfx {

// Text as Unicode code points. Made from 8-bit strings read as UTF-8: a byte
// that is not part of a valid sequence stands for itself, as Latin-1. Turned
// back into UTF-8, so plain ASCII and valid UTF-8 round-trip unchanged.
class UnicodeText {
public:
    UnicodeText() = default;
    explicit UnicodeText(const std::string& utf8);
    explicit UnicodeText(std::u32string codePoints) : text_(std::move(codePoints)) {}

    // UTF-8; code points that cannot be encoded become U+FFFD.
    std::string ToUtf8() const;
    explicit operator std::string() const { return ToUtf8(); }

    const std::u32string& GetCodePoints() const { return text_; }
    std::size_t GetLength() const { return text_.size(); }
    bool IsEmpty() const { return text_.empty(); }

private:
    std::u32string text_;
};

} // namespace kiv::gfx
