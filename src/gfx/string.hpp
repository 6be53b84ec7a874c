#pragma once

#include "drawable.hpp"
#include "font.hpp"
#include "rect.hpp"
#include "unicode_text.hpp"

#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/Vertex.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstddef>
#include <memory>
#include <vector>

namespace kiv::gfx {

// Drawable text with the 1.x layout: every character measured at the font's
// character size (FontFace::GetMetrics) and scaled by size over it, so
// positions and rectangles scale exactly with the size; no kerning; the
// first baseline at y = size; a line break down by exactly size and back to
// x = 0; a vertical tab down by 4 * size, keeping x; a tab as four spaces.
// Glyphs are rasterised at the real size up to Font::MaxCharacterSize and
// scaled above it, each placed at its measured position; a size of 0 or
// below (or not a finite number) draws nothing. Measuring and drawing
// rasterise glyphs, so they throw std::runtime_error when there is no
// display. A string keeps its font's state alive.
class String : public Drawable {
public:
    enum Style : unsigned long {
        Regular = 0,
        Bold = 1 << 0,
        Italic = 1 << 1,
        Underlined = 1 << 2,
    };

    // The longest text a string takes, in code points. A laid-out character
    // costs 56 bytes and more (a quad, five when bold, and its position).
    // 1.x ran out of memory on texts of some millions of characters and the
    // process was killed; 2^18 characters is more than many screens full.
    // Longer texts are refused: the constructor and SetText throw
    // std::length_error, and SetText keeps the old text.
    static constexpr std::size_t MaxLength = std::size_t(1) << 18;

    String();
    explicit String(const UnicodeText& text, const Font& font = Font::GetDefaultFont(),
                    float size = 30.f);

    void SetText(const UnicodeText& text);
    void SetFont(const Font& font);
    void SetSize(float size);
    void SetStyle(unsigned long style);

    const UnicodeText& GetText() const { return text_; }
    // The string's handle on its font.
    std::shared_ptr<const Font> GetFont() const { return font_; }
    float GetSize() const { return size_; }
    unsigned long GetStyle() const { return style_; }

    // Where character index starts (clamped to the length), in local
    // coordinates: the top-left of its line box.
    sf::Vector2f GetCharacterPos(unsigned int index) const;

    // The text's box with position, centre and scale applied, not rotation.
    FloatRect GetRect() const;

    void Render(RenderTarget& target) const override;

private:
    struct Layout {
        bool valid = false;
        std::vector<Quad> quads;              // glyphs and bars, local coordinates
        std::vector<sf::Vector2f> positions;  // start of each character, then the end
        float width = 0;
        float height = 0;
        std::shared_ptr<const sf::Texture> texture;
        std::shared_ptr<const FontFace> face;  // what it was made with
    };

    const Layout& GetLayout() const;
    void Invalidate() { layout_.valid = false; }

    UnicodeText text_;
    std::shared_ptr<const Font> font_;
    float size_;
    unsigned long style_ = Regular;
    mutable Layout layout_;
};

} // namespace kiv::gfx
