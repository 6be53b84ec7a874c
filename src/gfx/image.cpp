#include "image.hpp"

#include "batch.hpp"
#include "display.hpp"
#include "image_decoder.hpp"
#include "memory.hpp"
#include "render_window.hpp"
#include "support/paths.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Err.hpp>
#include <SFML/OpenGL.hpp>
#include <SFML/Window/GlResource.hpp>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <new>
#include <stdexcept>

// Windows' GL/gl.h is OpenGL 1.1's, without these 1.2 and 1.3 names; the
// driver has them all the same.
#ifndef GL_CLAMP_TO_EDGE
#define GL_CLAMP_TO_EDGE 0x812F
#endif
#ifndef GL_CLAMP_TO_BORDER
#define GL_CLAMP_TO_BORDER 0x812D
#endif

namespace kiv::gfx {

static_assert(sizeof(sf::Color) == 4, "pixels are handed out as RGBA bytes");

using Pixels = std::vector<sf::Color>;

struct Image::State {
    unsigned int width = 0;
    unsigned int height = 0;
    // Replaced when the pixel count changes, so a held pixel view keeps the
    // buffer it points into.
    std::shared_ptr<Pixels> pixels = std::make_shared<Pixels>();
    bool smooth = true;
    // Made on first use for drawing. Rows [dirty_top, dirty_bottom) of the
    // pixels are newer than the texture; dirty_bottom never exceeds height.
    std::unique_ptr<sf::Texture> texture;
    unsigned int dirty_top = 0;
    unsigned int dirty_bottom = 0;
};

namespace {

// Without a display no texture can ever be made and there is no driver to
// ask. 16384 is what common drivers report (Mesa's software renderer among
// them), so the same sizes are accepted either way and one image stays below
// 1 GiB.
constexpr unsigned int kSizeWithoutDisplay = 16384;

sf::Color* Data(Pixels& pixels) { return pixels.data(); }

// 1.x textures clamped with GL_CLAMP and a transparent black border. With
// smoothing on, the outer half texel of an image fades out when it is
// scaled, rotated or drawn between pixels: GL_CLAMP_TO_BORDER gives that
// fade. With smoothing off, GL_CLAMP took the edge texel for any coordinate
// past the image (a sub-rectangle reaching past it repeats its last row and
// column, and an edge on a pixel centre keeps its texel): GL_CLAMP_TO_EDGE
// gives that. 2.5 clamps to the edge whatever the filter. A sub-rectangle
// inside the image samples its real neighbours either way.
struct TextureWrap : sf::GlResource {
    static void Apply(sf::Texture& texture, bool smooth)
    {
        texture.setSmooth(smooth);
        TransientContextLock lock;
        GLint previous = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
        glBindTexture(GL_TEXTURE_2D, texture.getNativeHandle());
        const GLfloat transparent[4] = {0, 0, 0, 0};
        glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, transparent);
        const GLint wrap = smooth ? GL_CLAMP_TO_BORDER : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
        // Seen at once by the other contexts that share the texture.
        glFlush();
    }
};

// A script's rectangle inside a width x height area, edges in 64 bits (the
// rectangle may span more than an int): an empty rectangle means the whole
// area, any other is clamped to it.
struct Area {
    std::int64_t left, top, right, bottom;
};

Area ClampArea(const IntRect& rect, unsigned int width, unsigned int height)
{
    if (rect.Right - std::int64_t(rect.Left) == 0 || rect.Bottom - std::int64_t(rect.Top) == 0)
        return Area{0, 0, width, height};
    return Area{std::max<std::int64_t>(rect.Left, 0), std::max<std::int64_t>(rect.Top, 0),
                std::min<std::int64_t>(rect.Right, width), std::min<std::int64_t>(rect.Bottom, height)};
}

// What a construction form or a capture raises when a size that is accepted
// cannot be allocated: unlike Create, they have no result to say so.
[[noreturn]] void OutOfMemory(unsigned int width, unsigned int height)
{
    throw std::runtime_error("not enough memory for an image of " + std::to_string(width) + "x" +
                             std::to_string(height) + " pixels");
}

} // namespace

namespace {

// Holding a GL resource keeps 2.5's hidden shared context from the first
// query on. Asked with no resource alive, 2.5 makes a context (and the shared
// one) for the query alone and destroys them again, and the first window then
// makes them anew: the driver is set up twice.
struct SharedContext : sf::GlResource {};

} // namespace

unsigned int Image::MaximumSize()
{
    static unsigned int size = 0;
    if (size == 0) {
        if (!HasDisplay())
            return kSizeWithoutDisplay;
        // Kept to the end of the process: no GL work during static destruction.
        static const SharedContext* const shared = new SharedContext;
        static_cast<void>(shared);
        size = sf::Texture::getMaximumSize();
    }
    return size;
}

Image::Image() : state_(std::make_shared<State>()) {}

Image::Image(const Image& other) : state_(std::make_shared<State>())
{
    *this = other;
}

Image& Image::operator=(const Image& other)
{
    if (other.state_ == state_)
        return *this;
    const State& from = *other.state_;
    State& to = *state_;
    BeforeChange();
    if (to.pixels->size() != from.pixels->size()) {
        to.pixels = std::make_shared<Pixels>(*from.pixels);
        ReportAllocation(to.pixels->size() * sizeof(sf::Color));
    } else
        *to.pixels = *from.pixels;
    to.width = from.width;
    to.height = from.height;
    to.smooth = from.smooth;
    if (to.texture)
        TextureWrap::Apply(*to.texture, to.smooth);
    MarkAllDirty();
    return *this;
}

unsigned int Image::GetValidTextureSize(unsigned int size) { return size; }

bool Image::SizeAccepted(unsigned int width, unsigned int height)
{
    return width > 0 && height > 0 && width <= MaximumSize() && height <= MaximumSize();
}

Image::Image(unsigned int width, unsigned int height, const sf::Color& color) : Image()
{
    if (!Create(width, height, color) && SizeAccepted(width, height))
        OutOfMemory(width, height);
}

Image::Image(unsigned int width, unsigned int height, const unsigned char* pixels) : Image()
{
    if (!LoadFromPixels(width, height, pixels) && SizeAccepted(width, height))
        OutOfMemory(width, height);
}

Image::~Image() = default;

std::shared_ptr<Image> Image::Share() const { return std::shared_ptr<Image>(new Image(state_)); }

void Image::BeforeChange() const
{
    if (state_->texture)
        Batch::FlushUsers(state_->texture.get());
}

void Image::MarkAllDirty() const
{
    // Replaces what was marked before: rows marked under an earlier shape
    // may lie past the end of this one.
    state_->dirty_top = 0;
    state_->dirty_bottom = state_->height;
}

void Image::MarkDirty(unsigned int top, unsigned int bottom) const
{
    State& s = *state_;
    if (top >= bottom)
        return;
    if (s.dirty_top >= s.dirty_bottom) {
        s.dirty_top = top;
        s.dirty_bottom = bottom;
    } else {
        s.dirty_top = std::min(s.dirty_top, top);
        s.dirty_bottom = std::max(s.dirty_bottom, bottom);
    }
}

void Image::Reset()
{
    BeforeChange();
    State& s = *state_;
    s.width = 0;
    s.height = 0;
    if (!s.pixels->empty())
        s.pixels = std::make_shared<Pixels>();
    s.smooth = true;
    s.texture.reset();
    s.dirty_top = s.dirty_bottom = 0;
}

bool Image::Allocate(unsigned int width, unsigned int height)
{
    if (width == 0 || height == 0) {
        Reset();
        return false;
    }
    // 1.x allocated whatever size a script asked for; the limit is checked
    // before anything is allocated.
    const unsigned int maximum = MaximumSize();
    if (width > maximum || height > maximum) {
        std::cerr << "Failed to create image, its internal size is too high (" << width << "x"
                  << height << ", maximum is " << maximum << "x" << maximum << ")" << std::endl;
        Reset();
        return false;
    }
    State& s = *state_;
    const std::size_t count = static_cast<std::size_t>(width) * height;
    BeforeChange();
    if (s.pixels->size() != count) {
        try {
            s.pixels = std::make_shared<Pixels>(count);
            ReportAllocation(count * sizeof(sf::Color));
        } catch (const std::bad_alloc&) {
            std::cerr << "Failed to create image, not enough memory for " << width << "x" << height
                      << " pixels" << std::endl;
            Reset();
            return false;
        }
    }
    s.width = width;
    s.height = height;
    MarkAllDirty();
    return true;
}

bool Image::Create(unsigned int width, unsigned int height, const sf::Color& color)
{
    if (!Allocate(width, height))
        return false;
    std::fill(state_->pixels->begin(), state_->pixels->end(), color);
    return true;
}

bool Image::LoadFromPixels(unsigned int width, unsigned int height, const unsigned char* pixels)
{
    if (!pixels)
        return Create(width, height, sf::Color(255, 255, 255, 255));
    if (!Allocate(width, height))
        return false;
    std::memcpy(Data(*state_->pixels), pixels, state_->pixels->size() * 4);
    return true;
}

namespace {

// Files are read whole. An image of the maximum size needs at most 8 bytes
// a pixel in any format read (a 16-bit RGBA PSD), plus its headers.
std::size_t FileLimit()
{
    const std::size_t side = Image::MaximumSize();
    return side * side * 8 + (std::size_t(1) << 20);
}

} // namespace

// 2.5 handed every file to its bundled stb_image, which could assert, loop
// or allocate gigabytes on a corrupt file; the decoders here check each
// file's header first and fail cleanly (image_decoder.hpp).
bool Image::Decode(const unsigned char* data, std::size_t size, std::string& reason)
{
    ImageHeader header;
    if (!ReadImageHeader(data, size, MaximumSize(), header, reason))
        return false;
    const std::size_t count = std::size_t(header.width) * header.height;
    std::shared_ptr<Pixels> pixels;
    try {
        pixels = std::make_shared<Pixels>(count);
        ReportAllocation(count * sizeof(sf::Color));
    } catch (const std::bad_alloc&) {
        reason = "not enough memory for " + std::to_string(header.width) + "x" +
                 std::to_string(header.height) + " pixels";
        return false;
    }
    if (!DecodeImage(data, size, header, reinterpret_cast<unsigned char*>(Data(*pixels)), reason))
        return false;
    State& s = *state_;
    BeforeChange();
    // Pixel views keep reading through a reload of the same size.
    if (s.pixels->size() == count)
        std::memcpy(Data(*s.pixels), pixels->data(), count * sizeof(sf::Color));
    else
        s.pixels = std::move(pixels);
    s.width = header.width;
    s.height = header.height;
    MarkAllDirty();
    return true;
}

bool Image::LoadFromFile(const std::string& path)
{
    std::vector<unsigned char> bytes;
    std::string reason;
    if (!ReadImageFile(path, FileLimit(), bytes, reason) ||
        !Decode(bytes.data(), bytes.size(), reason)) {
        std::cerr << "Failed to load image \"" << path << "\"" << ResolvedFrom(path) << ". Reason: " << reason
                  << std::endl;
        Reset();
        return false;
    }
    return true;
}

bool Image::LoadFromMemory(const char* data, std::size_t size)
{
    if (!data || size == 0) {
        std::cerr << "Failed to load image from memory, no data provided" << std::endl;
        return false;
    }
    std::string reason;
    if (!Decode(reinterpret_cast<const unsigned char*>(data), size, reason)) {
        std::cerr << "Failed to load image from memory. Reason: " << reason << std::endl;
        Reset();
        return false;
    }
    return true;
}

bool Image::LoadFromMemory(const char* data, unsigned int size, std::size_t dataLength)
{
    // 1.x read size bytes whatever the data held; reading past it is refused.
    if (data && size > dataLength)
        throw std::out_of_range("LoadFromMemory: size " + std::to_string(size) +
                                " is larger than the data (" + std::to_string(dataLength) +
                                " bytes)");
    return LoadFromMemory(data, static_cast<std::size_t>(size));
}

namespace {

// The lower-case extension of path, without the dot; empty when it has none.
std::string Extension(const std::string& path)
{
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    std::string extension = path.substr(dot + 1);
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

bool PlainFileOrNone(const std::string& path)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    return status.type() == std::filesystem::file_type::not_found ||
           status.type() == std::filesystem::file_type::regular;
}

} // namespace

bool Image::SaveToFile(const std::string& path) const
{
    const State& s = *state_;
    const std::string extension = Extension(path);
    const char* reason = nullptr;
    if (s.width == 0 || s.height == 0)
        reason = "the image is empty";
    else if (extension != "png" && extension != "bmp" && extension != "tga" &&
             extension != "jpg" && extension != "jpeg")
        reason = "the extension is not one of png, bmp, tga, jpg";
    else if (!PlainFileOrNone(path))
        // Opening a FIFO for writing waits for a reader, for ever.
        reason = "the path names something other than a file";
    if (!reason) {
        // 2.5's writers; its own message is replaced by the one line below.
        sf::Image out;
        out.create(s.width, s.height, reinterpret_cast<const sf::Uint8*>(s.pixels->data()));
        std::streambuf* const previous = sf::err().rdbuf(nullptr);
        const bool written = out.saveToFile(path);
        sf::err().rdbuf(previous);
        if (written)
            return true;
        reason = "the file cannot be written";
    }
    std::cerr << "Failed to save image \"" << path << "\". Reason: " << reason << std::endl;
    return false;
}

void Image::CreateMaskFromColor(const sf::Color& key, unsigned char alpha)
{
    Pixels& pixels = *state_->pixels;
    const sf::Color masked(key.r, key.g, key.b, alpha);
    auto first = std::find(pixels.begin(), pixels.end(), key);
    if (first == pixels.end())
        return;
    BeforeChange();
    std::replace(first, pixels.end(), key, masked);
    MarkDirty(static_cast<unsigned int>((first - pixels.begin()) / state_->width), state_->height);
}

void Image::Copy(const Image& source, unsigned int destX, unsigned int destY, const IntRect& rect,
                 bool applyAlpha)
{
    const State& src = *source.state_;
    State& dst = *state_;
    if (src.width == 0 || src.height == 0 || dst.width == 0 || dst.height == 0)
        return;

    // 64-bit: in 1.x a large destination wrapped and wrote out of bounds.
    const auto [left, top, right, bottom] = ClampArea(rect, src.width, src.height);
    const std::int64_t width = std::min<std::int64_t>(right - left, std::int64_t(dst.width) - destX);
    const std::int64_t height =
        std::min<std::int64_t>(bottom - top, std::int64_t(dst.height) - destY);
    if (width <= 0 || height <= 0)
        return;

    BeforeChange();
    // Copying within one image reads the pixels as they were before (1.x used
    // memcpy on overlapping rows).
    std::shared_ptr<const Pixels> from = src.pixels;
    if (from == dst.pixels)
        from = std::make_shared<const Pixels>(*src.pixels);
    const sf::Color* in = from->data() + top * src.width + left;
    sf::Color* out = Data(*dst.pixels) + std::size_t(destY) * dst.width + destX;
    for (std::int64_t row = 0; row < height; ++row, in += src.width, out += dst.width) {
        if (!applyAlpha) {
            std::memcpy(out, in, std::size_t(width) * sizeof(sf::Color));
            continue;
        }
        for (std::int64_t i = 0; i < width; ++i) {
            const unsigned int a = in[i].a;
            out[i].r = static_cast<sf::Uint8>((in[i].r * a + out[i].r * (255 - a)) / 255);
            out[i].g = static_cast<sf::Uint8>((in[i].g * a + out[i].g * (255 - a)) / 255);
            out[i].b = static_cast<sf::Uint8>((in[i].b * a + out[i].b * (255 - a)) / 255);
        }
    }
    MarkDirty(destY, destY + static_cast<unsigned int>(height));
}

bool Image::CopyScreen(RenderWindow& window, const IntRect& rect)
{
    Image shot = window.Capture(rect);
    if (shot.GetWidth() == 0) {
        Reset();
        return false;
    }
    const bool smooth = state_->smooth;
    *this = shot;
    SetSmooth(smooth);
    return true;
}

Image Image::FromFramebuffer(sf::RenderWindow& window, const IntRect& area)
{
    const sf::Vector2u size = window.getSize();
    const auto [left, top, right, bottom] = ClampArea(area, size.x, size.y);
    Image image;
    if (right <= left || bottom <= top) {
        std::cerr << "Failed to copy the window, the area is empty" << std::endl;
        return image;
    }
    const unsigned int width = static_cast<unsigned int>(right - left);
    const unsigned int height = static_cast<unsigned int>(bottom - top);
    if (!window.setActive(true))
        return Image();
    if (!image.Allocate(width, height))
        OutOfMemory(width, height);

    // GL counts rows from the bottom: read the rows under the area and turn
    // them over. 1.x read the area from the bottom and kept it upside down.
    Pixels rows(std::size_t(width) * height);
    glReadPixels(static_cast<GLint>(left), static_cast<GLint>(size.y - bottom),
                 static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_RGBA,
                 GL_UNSIGNED_BYTE, rows.data());
    sf::Color* out = Data(*image.state_->pixels);
    for (unsigned int y = 0; y < height; ++y)
        std::memcpy(out + std::size_t(y) * width, rows.data() + std::size_t(height - 1 - y) * width,
                    width * sizeof(sf::Color));
    return image;
}

void Image::SetPixel(unsigned int x, unsigned int y, const sf::Color& color)
{
    State& s = *state_;
    if (x >= s.width || y >= s.height) {
        std::cerr << "Cannot set pixel (" << x << "," << y << ") for image (width = " << s.width
                  << ", height = " << s.height << ")" << std::endl;
        return;
    }
    sf::Color& pixel = (*s.pixels)[std::size_t(y) * s.width + x];
    if (pixel == color)
        return;
    BeforeChange();
    pixel = color;
    MarkDirty(y, y + 1);
}

std::shared_ptr<const sf::Color> Image::GetPixel(unsigned int x, unsigned int y) const
{
    const State& s = *state_;
    if (x >= s.width || y >= s.height) {
        std::cerr << "Cannot get pixel (" << x << "," << y << ") for image (width = " << s.width
                  << ", height = " << s.height << ")" << std::endl;
        return std::make_shared<const sf::Color>(0, 0, 0, 255);
    }
    return std::shared_ptr<const sf::Color>(s.pixels, &(*s.pixels)[std::size_t(y) * s.width + x]);
}

const unsigned char* Image::GetPixelsPtr() const
{
    if (state_->pixels->empty()) {
        std::cerr << "Trying to access the pixels of an empty image" << std::endl;
        return nullptr;
    }
    return reinterpret_cast<const unsigned char*>(state_->pixels->data());
}

void Image::Bind() const
{
    if (state_->width == 0)
        return;
    RequireDisplay();
    Batch::FlushAll();
    sf::Texture::bind(GetTexture().get());
    Batch::MarkGLStateDirty();
}

void Image::SetSmooth(bool smooth)
{
    State& s = *state_;
    if (s.smooth == smooth)
        return;
    BeforeChange();
    s.smooth = smooth;
    if (s.texture)
        TextureWrap::Apply(*s.texture, smooth);
}

bool Image::IsSmooth() const { return state_->smooth; }
unsigned int Image::GetWidth() const { return state_->width; }
unsigned int Image::GetHeight() const { return state_->height; }

FloatRect Image::GetTexCoords(const IntRect& rect) const
{
    const float width = static_cast<float>(state_->width);
    const float height = static_cast<float>(state_->height);
    return FloatRect(rect.Left / width, rect.Top / height, rect.Right / width, rect.Bottom / height);
}

std::shared_ptr<const sf::Texture> Image::GetTexture() const
{
    State& s = *state_;
    if (s.width == 0 || s.height == 0 || !HasDisplay())
        return nullptr;
    if (!s.texture)
        s.texture = std::make_unique<sf::Texture>();
    sf::Texture& texture = *s.texture;
    if (texture.getSize() != sf::Vector2u(s.width, s.height)) {
        // Nothing pending draws with it: every change flushed its users.
        if (!texture.create(s.width, s.height)) {
            s.texture.reset();
            return nullptr;
        }
        ReportAllocation(std::size_t(s.width) * s.height * 4);
        TextureWrap::Apply(texture, s.smooth);
        MarkAllDirty();
    }
    if (s.dirty_top < s.dirty_bottom) {
        const auto* rows = reinterpret_cast<const sf::Uint8*>(s.pixels->data() +
                                                              std::size_t(s.dirty_top) * s.width);
        texture.update(rows, s.width, s.dirty_bottom - s.dirty_top, 0, s.dirty_top);
        s.dirty_top = s.dirty_bottom = 0;
    }
    return std::shared_ptr<const sf::Texture>(state_, s.texture.get());
}

} // namespace kiv::gfx
