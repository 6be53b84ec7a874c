#include "font.hpp"

#include "default_font.hpp"
#include "display.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>

namespace kiv::gfx {

const Font& Font::GetDefaultFont()
{
    // Never destroyed: page textures must not be released during static
    // destruction, after the GL contexts are gone.
    static const Font* font = new Font();
    return *font;
}

Font::Font()
{
    if (!font_.loadFromMemory(DefaultFontData(), DefaultFontSize()))
        throw std::runtime_error("cannot load the default font");
    // A face of our own answers which characters the font has; the 2.5 font
    // would draw its "missing" glyph for any code point.
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        throw std::runtime_error("cannot load the default font");
    if (FT_New_Memory_Face(library, DefaultFontData(), static_cast<FT_Long>(DefaultFontSize()), 0,
                           &face) != 0 ||
        FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
        if (face)
            FT_Done_Face(face);
        FT_Done_FreeType(library);
        throw std::runtime_error("cannot load the default font");
    }
    library_ = library;
    face_ = face;
}

Font::~Font()
{
    FT_Done_Face(static_cast<FT_Face>(face_));
    FT_Done_FreeType(static_cast<FT_Library>(library_));
}

bool Font::HasCharacter(sf::Uint32 codePoint) const
{
    return FT_Get_Char_Index(static_cast<FT_Face>(face_), codePoint) != 0;
}

const sf::Glyph& Font::GetGlyph(sf::Uint32 codePoint, unsigned int characterSize) const
{
    RequireDisplay();
    return font_.getGlyph(codePoint, characterSize, false);
}

std::shared_ptr<const sf::Texture> Font::GetTexture(unsigned int characterSize) const
{
    RequireDisplay();
    return std::shared_ptr<const sf::Texture>(std::shared_ptr<const void>(),
                                              &font_.getTexture(characterSize));
}

} // namespace kiv::gfx
