#pragma once

#include <cstddef>

namespace kiv::gfx {

// A window size and colour depth. The statics need a display.
class VideoMode {
public:
    VideoMode() : Width(0), Height(0), BitsPerPixel(0) {}
    VideoMode(unsigned int width, unsigned int height, unsigned int bitsPerPixel = 32)
        : Width(width), Height(height), BitsPerPixel(bitsPerPixel)
    {
    }

    // Whether the display offers this mode for full-screen windows.
    bool IsValid() const;

    // The screen's current mode.
    static VideoMode GetDesktopMode();
    // The full-screen modes, best first (most bits per pixel, then widest,
    // then tallest); the empty mode for an index past the last.
    static VideoMode GetMode(std::size_t index);
    static std::size_t GetModesCount();

    unsigned int Width;
    unsigned int Height;
    unsigned int BitsPerPixel;
};

} // namespace kiv::gfx
