#pragma once

namespace kiv::gfx {

class VideoMode {
public:
    VideoMode() : Width(0), Height(0), BitsPerPixel(0) {}
    VideoMode(unsigned int width, unsigned int height, unsigned int bitsPerPixel = 32)
        : Width(width), Height(height), BitsPerPixel(bitsPerPixel)
    {
    }

    // Whether the display offers this mode for full-screen windows.
    bool IsValid() const;

    unsigned int Width;
    unsigned int Height;
    unsigned int BitsPerPixel;
};

} // namespace kiv::gfx
