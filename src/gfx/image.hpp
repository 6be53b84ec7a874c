#pragma once

#include "rect.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace sf {
class RenderWindow;
}

namespace kiv::gfx {

class RenderWindow;

// A grid of pixels kept in memory, with a texture made from them when drawing
// needs it. An Image is a handle on shared state: copying an Image copies the
// pixels, while Share() gives a second handle on the same state, so a sprite
// shows later changes made through the script's image and keeps the pixels
// alive after the script dropped it.
class Image {
public:
    // Empty (0 x 0), smoothing on.
    Image();
    Image(const Image& other);
    Image& operator=(const Image& other);
    // Filled with color; empty when the size is refused (see Create). Throws
    // std::runtime_error when an accepted size cannot be allocated.
    Image(unsigned int width, unsigned int height, const sf::Color& color = sf::Color(0, 0, 0, 255));
    // From RGBA bytes, or white when pixels is null (see LoadFromPixels);
    // throws as above.
    Image(unsigned int width, unsigned int height, const unsigned char* pixels);
    ~Image();

    // A new handle on the same state.
    std::shared_ptr<Image> Share() const;

    // Decodes a file (bmp, png, tga, jpg, gif, psd, hdr, pic, recognised by
    // content). On failure: a message on standard error, the image emptied,
    // false.
    bool LoadFromFile(const std::string& path);
    // The same from size bytes at data. Null data or size 0: a message and
    // false, the image untouched.
    bool LoadFromMemory(const char* data, std::size_t size);
    // As above, where data holds dataLength bytes: throws std::out_of_range
    // when size asks for more than that.
    bool LoadFromMemory(const char* data, unsigned int size, std::size_t dataLength);
    // RGBA bytes, width * height * 4 of them; null makes a white image.
    bool LoadFromPixels(unsigned int width, unsigned int height, const unsigned char* pixels);
    // Fails (false, image emptied) when a side is 0 or above the maximum
    // texture size, nothing allocated then, or when there is not enough
    // memory for the pixels.
    bool Create(unsigned int width, unsigned int height, const sf::Color& color);

    // Writes a png, bmp, tga or jpg file, chosen by the path's extension (any
    // case; jpeg too). False, with one line on standard error, for an empty
    // image, another extension or a file that cannot be written.
    bool SaveToFile(const std::string& path) const;

    // Every pixel equal to key in all four components gets that alpha.
    void CreateMaskFromColor(const sf::Color& key, unsigned char alpha);
    // Copies the part rect of source (all of it when rect has no width or no
    // height) to (destX, destY), clamped to both images. With applyAlpha the
    // source is blended over by its alpha and the destination alpha is kept.
    void Copy(const Image& source, unsigned int destX, unsigned int destY, const IntRect& rect,
              bool applyAlpha);
    // The part rect of the window's back buffer as seen on screen (all of it
    // when rect has no width or no height, else clamped to the window).
    bool CopyScreen(RenderWindow& window, const IntRect& rect);

    // Out of range: a message on standard error; the write is ignored and the
    // read gives opaque black.
    void SetPixel(unsigned int x, unsigned int y, const sf::Color& color);
    // A view of the pixel: reads later SetPixel calls, and stays valid
    // however long it is kept.
    std::shared_ptr<const sf::Color> GetPixel(unsigned int x, unsigned int y) const;
    // RGBA bytes, rows top first; null (and a message) when empty.
    const unsigned char* GetPixelsPtr() const;

    // Makes the texture current for raw GL drawing, after drawing what is
    // pending. Nothing for an empty image. Needs a display.
    void Bind() const;

    void SetSmooth(bool smooth);
    bool IsSmooth() const;
    unsigned int GetWidth() const;
    unsigned int GetHeight() const;

    // rect divided by the image size.
    FloatRect GetTexCoords(const IntRect& rect) const;

    // The texture with the current pixels, for drawing; null when the image
    // is empty or there is no display. It stays valid while held.
    std::shared_ptr<const sf::Texture> GetTexture() const;

    // Reads area of the back buffer of window, whose GL context must hold
    // the finished picture (the whole window when area has no width or no
    // height, else clamped to it). Empty on failure; throws
    // std::runtime_error when there is not enough memory for the pixels.
    static Image FromFramebuffer(sf::RenderWindow& window, const IntRect& area);

    // The largest side an image may have: the maximum texture size.
    static unsigned int MaximumSize();
    // The side of the texture made for an image side of size: textures here
    // always have the image's size (non-power-of-two textures).
    static unsigned int GetValidTextureSize(unsigned int size);
    // Whether Create takes the size: no side 0 or above MaximumSize.
    static bool SizeAccepted(unsigned int width, unsigned int height);

private:
    struct State;
    explicit Image(std::shared_ptr<State> state) : state_(std::move(state)) {}

    // Draws whatever pending batch still uses the texture.
    void BeforeChange() const;
    // Empty, smoothing on.
    void Reset();
    // Makes the image width x height with unspecified pixels; on a refused
    // size: a message, Reset, false.
    bool Allocate(unsigned int width, unsigned int height);
    // Rows [top, bottom) changed, within the current height.
    void MarkDirty(unsigned int top, unsigned int bottom) const;
    // Decodes an image file held in memory into this image; the reason
    // and false when it is refused or corrupt, the image untouched.
    bool Decode(const unsigned char* data, std::size_t size, std::string& reason);
    // The whole image changed (a new size or new content).
    void MarkAllDirty() const;

    std::shared_ptr<State> state_;
};

} // namespace kiv::gfx
