#include "string.hpp"

#include "display.hpp"
#include "memory.hpp"
#include "render_target.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace kiv::gfx {

namespace {

// Metrics and the other layout lengths (underline, bold) are in pixels at
// the font's character size, scaled by size over it. A font without a face
// (size 0) has no metrics; its lengths use the default character size.
float Unit(float size, unsigned int characterSize)
{
    return size / static_cast<float>(characterSize ? characterSize : Font::DefaultCharacterSize);
}
constexpr float ItalicShear = 0.208f;
// Transparent room around each glyph in the page, so filtering at the
// glyph's edges stays smooth.
constexpr float GlyphPadding = 1.f;
// A pixel of every 2.5 page that is opaque white: untextured parts (the
// underline) sample it, so they batch with the glyphs.
const sf::Vector2f WhitePixel(1.f, 1.f);

bool Visible(float size) { return size > 0 && std::isfinite(size); }

// The character size glyphs are rasterised at for a text size (any, for
// sizes that draw nothing). 1.x scaled a 30-pixel atlas as a bitmap (blurry at other sizes); glyphs are
// rasterised at the real size, up to a cap so that huge sizes cannot exhaust
// memory.
unsigned int RasterSize(float size)
{
    if (!Visible(size))
        return Font::DefaultCharacterSize;
    if (size >= static_cast<float>(Font::MaxCharacterSize))
        return Font::MaxCharacterSize;
    return static_cast<unsigned int>(std::max(1L, std::lround(size)));
}

// An axis-aligned quad in the page, its edges given relative to the pen at
// (x, baseline) and sheared by x -= shear * y.
void AddQuad(std::vector<Quad>& out, float x, float baseline, float left, float top, float right,
             float bottom, float shear, sf::Vector2f uv1, sf::Vector2f uv2)
{
    out.push_back(Quad{sf::Vector2f(x + left - shear * top, baseline + top),
                       sf::Vector2f(x + right - shear * top, baseline + top),
                       sf::Vector2f(x + left - shear * bottom, baseline + bottom),
                       sf::Vector2f(x + right - shear * bottom, baseline + bottom), uv1, uv2});
}

const UnicodeText& Checked(const UnicodeText& text)
{
    if (text.GetLength() > String::MaxLength)
        throw std::length_error("a string takes at most " + std::to_string(String::MaxLength) +
                                " characters, not " + std::to_string(text.GetLength()));
    return text;
}

} // namespace

String::String() : font_(Font::GetDefaultFont().Share()), size_(30.f) {}

String::String(const UnicodeText& text, const Font& font, float size)
    : text_(Checked(text)), font_(font.Share()), size_(size)
{
}

void String::SetText(const UnicodeText& text)
{
    if (Checked(text).GetCodePoints() == text_.GetCodePoints())
        return;
    text_ = text;
    Invalidate();
}

void String::SetFont(const Font& font)
{
    font_ = font.Share();
    Invalidate();
}

void String::SetSize(float size)
{
    size_ = size;
    Invalidate();
}

void String::SetStyle(unsigned long style)
{
    style_ = style;
    Invalidate();
}

sf::Vector2f String::GetCharacterPos(unsigned int index) const
{
    const Layout& layout = GetLayout();
    return layout.positions[std::min<std::size_t>(index, layout.positions.size() - 1)];
}

FloatRect String::GetRect() const
{
    const Layout& layout = GetLayout();
    const sf::Vector2f& position = GetPosition();
    const sf::Vector2f& scale = GetScale();
    const sf::Vector2f& center = GetCenter();
    return FloatRect((0 - center.x) * scale.x + position.x, (0 - center.y) * scale.y + position.y,
                     (layout.width - center.x) * scale.x + position.x,
                     (layout.height - center.y) * scale.y + position.y);
}

void String::Render(RenderTarget& target) const
{
    const Layout& layout = GetLayout();
    EmitQuads(target, layout.texture, layout.quads.data(), layout.quads.size());
}

const String::Layout& String::GetLayout() const
{
    // Checked even when the layout is cached, so that measuring behaves the
    // same whatever was measured before.
    RequireDisplay();
    // The font may have loaded another face since.
    std::shared_ptr<const FontFace> face = font_->GetFace();
    if (layout_.valid && layout_.face == face)
        return layout_;

    // Made again in the same storage: a text changed each frame allocates
    // only when it grows. Storage much larger than the new text needs is
    // given back.
    Layout& layout = layout_;
    layout.valid = false;
    const std::u32string& text = text_.GetCodePoints();
    if (layout.positions.capacity() > 2 * text.size() + 64) {
        layout.quads = {};
        layout.positions = {};
    }
    const std::size_t reported = layout.quads.capacity() * sizeof(Quad) +
                                 layout.positions.capacity() * sizeof(sf::Vector2f);
    layout.quads.clear();
    layout.positions.clear();
    layout.width = 0;
    layout.height = 0;
    layout.texture.reset();
    layout.face = std::move(face);
    layout.positions.reserve(text.size() + 1);
    if (text.empty()) {
        layout.positions.emplace_back(0.f, 0.f);
        layout.valid = true;
        return layout_;
    }

    const FontFace& font = *layout.face;
    const unsigned int raster = RasterSize(size_);
    const float scale = size_ / static_cast<float>(raster);  // raster pixels to local units
    const float unit = Unit(size_, font.GetCharacterSize());  // metric pixels to local units
    const bool visible = Visible(size_);
    const bool bold = (style_ & Bold) != 0;
    const bool underlined = (style_ & Underlined) != 0;
    const float shear = (style_ & Italic) ? ItalicShear : 0.f;
    const float barThickness = (bold ? 3.f : 2.f) * unit;
    // From the character cache when drawn; a string too small to draw
    // rasterises nothing.
    const float space =
        (visible ? font.GetCharacter(U' ', raster).metrics : font.GetMetrics(U' ')).advance * unit;
    layout.texture = font.GetTexture(raster);

    std::vector<Quad> bars;
    float x = 0;            // pen
    float y = 0;            // top of the current line
    float lineHeight = 0;   // how far the current line's glyphs reach below its top
    float barBottom = 0;    // lowest underline
    const auto endLine = [&]() {
        layout.width = std::max(layout.width, x);
        if (underlined && visible && x > 0) {
            const float top = y + size_ + 2 * unit;
            AddQuad(bars, 0, top, 0, 0, x, barThickness, 0, WhitePixel, WhitePixel);
            barBottom = top + barThickness;
        }
    };

    FontFace::Character unseen;  // a character measured but too small to draw
    for (const char32_t c : text) {
        layout.positions.emplace_back(x, y);
        switch (c) {
        case U'\n':
            endLine();
            y += size_;
            x = 0;
            lineHeight = 0;
            continue;
        case U'\v':
            // Four lines down, same x, and the same line for the underline.
            y += 4 * size_;
            lineHeight = 0;
            continue;
        case U' ':
            x += space;
            continue;
        // 1.x had no tab glyph, so a tab moved by 0.
        case U'\t':
            x += 4 * space;
            continue;
        default:
            break;
        }
        // Every character the font has is drawn; 1.x drew only its default
        // character set and dropped the rest.
        if (!visible)
            unseen.metrics = font.GetMetrics(c);
        const FontFace::Character& character = visible ? font.GetCharacter(c, raster) : unseen;
        const FontFace::Metrics& metrics = character.metrics;
        if (!metrics.present) {
            // Nothing to draw, no advance.
            lineHeight = std::max(lineHeight, size_);
            continue;
        }
        if (visible) {
            // The glyph rasterised at the real size, its pen at the measured
            // position.
            const sf::FloatRect& b = character.bounds;
            const sf::IntRect& t = character.textureRect;
            if (t.width > 0 && t.height > 0) {
                const float left = (b.left - GlyphPadding) * scale;
                const float top = (b.top - GlyphPadding) * scale;
                const float right = (b.left + b.width + GlyphPadding) * scale;
                const float bottom = (b.top + b.height + GlyphPadding) * scale;
                const sf::Vector2f uv1(t.left - GlyphPadding, t.top - GlyphPadding);
                const sf::Vector2f uv2(t.left + t.width + GlyphPadding,
                                       t.top + t.height + GlyphPadding);
                const float baseline = y + size_;
                AddQuad(layout.quads, x, baseline, left, top, right, bottom, shear, uv1, uv2);
                if (bold) {
                    // The glyph four more times, half a unit off each way.
                    const float h = 0.5f * unit;
                    const sf::Vector2f offsets[] = {{-h, 0}, {h, 0}, {0, -h}, {0, h}};
                    for (const sf::Vector2f& o : offsets)
                        AddQuad(layout.quads, x + o.x, baseline + o.y, left, top, right,
                                bottom, shear, uv1, uv2);
                }
            }
        }
        lineHeight = std::max(lineHeight, size_ + metrics.bottom * unit);
        x += metrics.advance * unit;
    }
    layout.positions.emplace_back(x, y);
    endLine();

    layout.height = y + lineHeight;
    if (bold) {
        layout.width += unit;
        layout.height += unit;
    }
    if (shear != 0)
        layout.width += ItalicShear * size_;
    // 1.x's room for the underline: 4 units more when the last line reaches
    // less than 4 units below its baseline.
    if (underlined && lineHeight < size_ + 4 * unit)
        layout.height += 4 * unit;
    // That missed the bar of a last line whose glyphs all end above the
    // baseline (or that holds only whitespace); the rectangle reaches at
    // least the lowest bar. Every other rectangle is 1.x's.
    if (underlined)
        layout.height = std::max(layout.height, barBottom);
    layout.quads.insert(layout.quads.end(), bars.begin(), bars.end());
    const std::size_t used = layout.quads.capacity() * sizeof(Quad) +
                             layout.positions.capacity() * sizeof(sf::Vector2f);
    if (used > reported)
        ReportAllocation(used - reported);
    layout.valid = true;
    return layout_;
}

} // namespace kiv::gfx
