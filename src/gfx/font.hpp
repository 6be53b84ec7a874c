#pragma once

#include <SFML/Config.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Glyph.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <memory>

namespace kiv::gfx {

// A font face. The only one there is, the built-in default font, lives until
// the program ends: it is never destroyed, so no GL work runs during static
// destruction, and anything may keep a plain reference to it.
//
// Glyphs are rasterised by the 2.5 library into one texture page per
// character size. Rasterising needs a GL context: the glyph and texture
// functions throw std::runtime_error when there is no display.
class Font {
public:
    // Largest character size glyphs are rasterised at; larger text scales them.
    static constexpr unsigned int MaxCharacterSize = 128;

    static const Font& GetDefaultFont();

    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Whether the face maps the code point to a glyph of its own.
    bool HasCharacter(sf::Uint32 codePoint) const;

    // The glyph of a code point at a character size in [1, MaxCharacterSize];
    // its texture rectangle is in pixels of GetTexture(characterSize).
    const sf::Glyph& GetGlyph(sf::Uint32 codePoint, unsigned int characterSize) const;

    // The page texture of a character size. The texture object stays the same
    // for the life of the font; it may grow, keeping earlier glyphs at their
    // pixel positions. Owns nothing: the font outlives every user.
    std::shared_ptr<const sf::Texture> GetTexture(unsigned int characterSize) const;

private:
    Font();
    ~Font();

    sf::Font font_;
    void* library_ = nullptr;
    void* face_ = nullptr;
};

} // namespace kiv::gfx
