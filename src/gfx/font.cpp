#include "font.hpp"

#include "default_font.hpp"
#include "display.hpp"
#include "memory.hpp"
#include "support/paths.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>

namespace kiv::gfx {

namespace {

FT_Face Face(void* face) { return static_cast<FT_Face>(face); }

// A glyph that reaches further than this many ems (its advance, or its box
// from the pen) is damaged: real fonts stay within a few. 2.5 rasterised
// such glyphs into its page as they were (a font with 9 bytes changed made
// a 37-character string 26,618 pixels wide and its page 1.3 GB).
constexpr long kMaxGlyphEms = 8;

} // namespace

std::shared_ptr<const FontFace> FontFace::Empty()
{
    return std::shared_ptr<const FontFace>(new FontFace());
}

std::shared_ptr<const FontFace> FontFace::Load(std::vector<unsigned char> owned,
                                               const unsigned char* data, std::size_t size,
                                               unsigned int characterSize, const std::string& what)
{
    std::shared_ptr<FontFace> face(new FontFace());
    face->owned_ = std::move(owned);
    const auto fail = [&](const char* reason) {
        std::cerr << "Failed to load font " << what << " (" << reason << ")" << std::endl;
        return nullptr;
    };
    // FreeType measures at 65535 pixels at most and quietly takes that for
    // any larger size, which would give wrong metrics.
    if (characterSize == 0 || characterSize > 0xFFFF)
        return fail("the character size must be 1 to 65535");

    // A face of our own measures the characters and answers which ones the
    // font has; the 2.5 font would draw its "missing" glyph for any code
    // point.
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return fail("failed to initialize FreeType");
    face->library_ = library;
    FT_Face ftFace = nullptr;
    if (FT_New_Memory_Face(library, data, static_cast<FT_Long>(size), 0, &ftFace) != 0)
        return fail("failed to create the font face");
    face->face_ = ftFace;
    if (FT_Select_Charmap(ftFace, FT_ENCODING_UNICODE) != 0)
        return fail("the font has no Unicode character map");
    if (FT_Set_Pixel_Sizes(ftFace, 0, characterSize) != 0)
        return fail("the character size is not supported");
    if (!face->font_.loadFromMemory(data, size))
        return nullptr;  // 2.5 said why
    face->character_size_ = characterSize;
    // The bytes are the face's; the collector of whoever holds the font
    // does not see them.
    ReportAllocation(face->owned_.size());
    face->metrics_.resize(static_cast<std::size_t>(ftFace->num_glyphs));
    face->measured_.resize(static_cast<std::size_t>(ftFace->num_glyphs));
    return face;
}

FontFace::~FontFace()
{
    if (face_)
        FT_Done_Face(Face(face_));
    if (library_)
        FT_Done_FreeType(static_cast<FT_Library>(library_));
}

bool FontFace::HasCharacter(sf::Uint32 codePoint) const
{
    return face_ && FT_Get_Char_Index(Face(face_), codePoint) != 0;
}

FontFace::Metrics FontFace::GetMetrics(sf::Uint32 codePoint) const
{
    if (!face_)
        return Metrics();
    const FT_UInt index = FT_Get_Char_Index(Face(face_), codePoint);
    if (index == 0 || index >= measured_.size())
        return Metrics();
    if (!measured_[index]) {
        // 1.x loaded each glyph with FT_LOAD_DEFAULT, took the advance in
        // whole pixels and the rendered bitmap's extent; FreeType presets
        // that extent when it loads an outline, so nothing is rendered here.
        Metrics& m = metrics_[index];
        m.present = true;
        FT_Face face = Face(face_);
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) == 0) {
            const FT_GlyphSlot slot = face->glyph;
            const long reach = kMaxGlyphEms * static_cast<long>(character_size_);
            const long advance = slot->advance.x >> 6;
            const long left = slot->bitmap_left, top = slot->bitmap_top;
            const long width = slot->bitmap.width, rows = slot->bitmap.rows;
            if (std::labs(advance) > reach || std::labs(left) > reach || std::labs(top) > reach ||
                width > reach || rows > reach) {
                // Damaged: left out, as a character the font lacks.
                m.present = false;
            } else {
                m.advance = static_cast<float>(advance);
                m.bottom = static_cast<float>(rows - top);
            }
        }
        measured_[index] = true;
    }
    return metrics_[index];
}

const sf::Glyph& FontFace::GetGlyph(sf::Uint32 codePoint, unsigned int characterSize) const
{
    RequireDisplay();
    return font_.getGlyph(codePoint, characterSize, false);
}

const FontFace::Character& FontFace::GetCharacter(sf::Uint32 codePoint,
                                                 unsigned int characterSize) const
{
    const auto make = [&] {
        Character c;
        c.metrics = GetMetrics(codePoint);
        if (c.metrics.present) {
            const sf::Glyph& glyph = GetGlyph(codePoint, characterSize);
            c.bounds = glyph.bounds;
            c.textureRect = glyph.textureRect;
        }
        return c;
    };
    if (codePoint >= CachedCodePoints) {
        uncached_ = make();
        return uncached_;
    }
    Characters* table = last_characters_;
    if (!table || table->characterSize != characterSize) {
        table = nullptr;
        for (const std::unique_ptr<Characters>& t : characters_)
            if (t->characterSize == characterSize) {
                table = t.get();
                break;
            }
        if (!table) {
            characters_.push_back(std::make_unique<Characters>());
            table = characters_.back().get();
            table->characterSize = characterSize;
        }
        last_characters_ = table;
    }
    if (!table->filled[codePoint]) {
        table->entries[codePoint] = make();
        table->filled[codePoint] = true;
    }
    return table->entries[codePoint];
}

std::shared_ptr<const sf::Texture> FontFace::GetTexture(unsigned int characterSize) const
{
    RequireDisplay();
    return std::shared_ptr<const sf::Texture>(shared_from_this(), &font_.getTexture(characterSize));
}

Font::Font() : state_(std::make_shared<State>(State{FontFace::Empty()})) {}

Font::~Font() = default;

const Font& Font::GetDefaultFont()
{
    // Never destroyed: page textures must not be released during static
    // destruction, after the GL contexts are gone.
    static const Font* font = [] {
        std::shared_ptr<const FontFace> face =
            FontFace::Load({}, DefaultFontData(), DefaultFontSize(), DefaultCharacterSize,
                           "(the default font)");
        if (!face)
            throw std::runtime_error("cannot load the default font");
        return new Font(std::make_shared<State>(State{std::move(face)}));
    }();
    return *font;
}

bool Font::LoadFromFile(const std::string& path, unsigned int characterSize,
                        const UnicodeText& /*charset*/)
{
    const std::string what = "\"" + path + "\"";
    // Only plain files: a FIFO or a device would block or never end.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        std::cerr << "Failed to load font " << what << ResolvedFrom(path) << " (not a readable file)" << std::endl;
        return false;
    }
    // The file is read whole; one larger than any font (2 GB took 2 GB and
    // 11 s before FreeType said it was none) is refused first.
    const std::uintmax_t fileSize = std::filesystem::file_size(path, error);
    if (error || fileSize > MaxFileBytes) {
        std::cerr << "Failed to load font " << what << " ("
                  << (error ? std::string("cannot read the file")
                            : "larger than " + std::to_string(MaxFileBytes) + " bytes")
                  << ")" << std::endl;
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(fileSize));
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    if (!file && !file.eof()) {
        std::cerr << "Failed to load font " << what << " (cannot read the file)" << std::endl;
        return false;
    }
    const unsigned char* data = bytes.data();
    const std::size_t size = bytes.size();
    std::shared_ptr<const FontFace> face =
        FontFace::Load(std::move(bytes), data, size, characterSize, what);
    if (!face)
        return false;
    state_->face = std::move(face);
    return true;
}

bool Font::LoadFromMemory(const char* data, std::size_t size, unsigned int characterSize,
                          const UnicodeText& /*charset*/)
{
    if (!data || size == 0) {
        std::cerr << "Failed to load font from memory, no data provided" << std::endl;
        return false;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    std::vector<unsigned char> copy(bytes, bytes + size);
    const unsigned char* start = copy.data();
    std::shared_ptr<const FontFace> face =
        FontFace::Load(std::move(copy), start, size, characterSize, "from memory");
    if (!face)
        return false;
    state_->face = std::move(face);
    return true;
}

bool Font::LoadFromMemory(const char* data, std::size_t size, std::size_t dataLength,
                          unsigned int characterSize, const UnicodeText& charset)
{
    if (data && size > dataLength)
        throw std::out_of_range("LoadFromMemory: size " + std::to_string(size) +
                                " is larger than the data (" + std::to_string(dataLength) +
                                " bytes)");
    return LoadFromMemory(data, size, characterSize, charset);
}

unsigned int Font::GetCharacterSize() const { return state_->face->GetCharacterSize(); }

std::shared_ptr<const Font> Font::Share() const
{
    return std::shared_ptr<const Font>(new Font(state_));
}

std::shared_ptr<const FontFace> Font::GetFace() const { return state_->face; }

} // namespace kiv::gfx
