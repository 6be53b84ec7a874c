#pragma once

#include "unicode_text.hpp"

#include <SFML/Config.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Glyph.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <array>
#include <bitset>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace kiv::gfx {

// One loaded font file: the face a Font shows until it loads another. It
// owns the file's bytes. Text is measured with FreeType's normal hinting at
// the face's character size, as 1.x measured it (2.5 forces the auto-hinter,
// whose advances differ), and drawn with glyphs the 2.5 library rasterises
// at the real size. Rasterising needs a GL context: the glyph and texture
// functions throw std::runtime_error when there is no display.
class FontFace : public std::enable_shared_from_this<FontFace> {
public:
    // What layout needs of a character, in pixels at the character size.
    struct Metrics {
        bool present = false;  // the face maps the code point to a glyph
        float advance = 0;     // whole pixels
        float bottom = 0;      // lowest pixel row of the glyph below the baseline
    };

    // A face without characters.
    static std::shared_ptr<const FontFace> Empty();
    // The file at [data, data + size), kept alive by owned (which may be
    // empty when the bytes live as long as the program). Null, with a
    // message on standard error, when the bytes are no font or the size is
    // one FreeType cannot measure at.
    static std::shared_ptr<const FontFace> Load(std::vector<unsigned char> owned,
                                                const unsigned char* data, std::size_t size,
                                                unsigned int characterSize, const std::string& what);

    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
    ~FontFace();

    // 0 for the empty face.
    unsigned int GetCharacterSize() const { return character_size_; }

    bool HasCharacter(sf::Uint32 codePoint) const;
    Metrics GetMetrics(sf::Uint32 codePoint) const;

    // The glyph of a code point at a character size in [1, Font::MaxCharacterSize];
    // its texture rectangle is in pixels of GetTexture(characterSize).
    const sf::Glyph& GetGlyph(sf::Uint32 codePoint, unsigned int characterSize) const;

    // What drawing a character at a character size needs: its metrics and,
    // when the face has it, its glyph's bounds and texture rectangle (as
    // GetMetrics and GetGlyph give them).
    struct Character {
        Metrics metrics;
        sf::FloatRect bounds;
        sf::IntRect textureRect;
    };
    // Kept for the code points below CachedCodePoints at each size, so that
    // laying out such text looks nothing up in FreeType or the 2.5 font.
    // Throws as GetGlyph when the glyph is needed and there is no display.
    // The reference is valid until the next call.
    const Character& GetCharacter(sf::Uint32 codePoint, unsigned int characterSize) const;

    // The page texture of a character size, keeping this face alive. The
    // texture object stays the same for the life of the face; it may grow,
    // keeping earlier glyphs at their pixel positions.
    std::shared_ptr<const sf::Texture> GetTexture(unsigned int characterSize) const;

private:
    FontFace() = default;

    // Declared first: the 2.5 font and FreeType read these bytes until the end.
    std::vector<unsigned char> owned_;
    sf::Font font_;
    void* library_ = nullptr;
    void* face_ = nullptr;
    unsigned int character_size_ = 0;
    // By glyph index, measured on first use.
    mutable std::vector<Metrics> metrics_;
    mutable std::vector<bool> measured_;
    // GetCharacter's cache, one table per character size used.
    static constexpr sf::Uint32 CachedCodePoints = 128;
    struct Characters {
        unsigned int characterSize;
        std::bitset<CachedCodePoints> filled;
        std::array<Character, CachedCodePoints> entries;
    };
    mutable std::vector<std::unique_ptr<Characters>> characters_;
    mutable Characters* last_characters_ = nullptr;  // the table used last
    mutable Character uncached_;                      // GetCharacter's answer above them
};

// A font, as scripts hold it: a handle on shared state, so a string keeps
// the face it draws with alive after the script dropped its font, and sees
// what the font loads later. The built-in default font lives until the
// program ends (never destroyed, so no GL work runs during static
// destruction).
//
// Every character the face has is drawn and measured, whatever charset a
// load is given: 1.x rasterised only the charset's characters and drew
// nothing for the others, which made text in most languages vanish.
class Font {
public:
    // Largest character size glyphs are rasterised at; larger text scales them.
    static constexpr unsigned int MaxCharacterSize = 128;
    // The character size of the default font and of a load that gives none.
    static constexpr unsigned int DefaultCharacterSize = 30;
    // The largest font file LoadFromFile reads (the largest real fonts, whole
    // CJK collections, are about 120 MB).
    static constexpr std::size_t MaxFileBytes = std::size_t(128) << 20;

    // An empty font: no characters, character size 0.
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    static const Font& GetDefaultFont();

    // Load a font file (any format FreeType reads) to be measured at
    // characterSize (1 to 65535) pixels. On failure: a message on standard
    // error, false, and the font as it was. charset is not used (see above).
    // A file larger than MaxFileBytes fails. A glyph that reaches further
    // than 8 ems (a damaged one) is treated as a character the font lacks.
    bool LoadFromFile(const std::string& path, unsigned int characterSize,
                      const UnicodeText& charset);
    // The same from size bytes at data, which are copied. Null data or size
    // 0 fail.
    bool LoadFromMemory(const char* data, std::size_t size, unsigned int characterSize,
                        const UnicodeText& charset);
    // As above, where data holds dataLength bytes: throws std::out_of_range
    // when size asks for more than that.
    bool LoadFromMemory(const char* data, std::size_t size, std::size_t dataLength,
                        unsigned int characterSize, const UnicodeText& charset);

    unsigned int GetCharacterSize() const;

    // A new handle on the same state.
    std::shared_ptr<const Font> Share() const;
    // What the font shows now.
    std::shared_ptr<const FontFace> GetFace() const;

private:
    struct State {
        std::shared_ptr<const FontFace> face;
    };
    explicit Font(std::shared_ptr<State> state) : state_(std::move(state)) {}

    std::shared_ptr<State> state_;
};

} // namespace kiv::gfx
