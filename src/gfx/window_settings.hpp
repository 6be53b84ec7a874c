/*
 * Holds the depth bits, stencil bits and antialiasing level asked of a window; the defaults are
 * 24, 8 and 0.
 */
#pragma once

namespace kiv::gfx {

struct WindowSettings {
    explicit WindowSettings(unsigned int depth = 24, unsigned int stencil = 8,
                            unsigned int antialiasing = 0)
        : DepthBits(depth), StencilBits(stencil), AntialiasingLevel(antialiasing)
    {
    }

    unsigned int DepthBits;
    unsigned int StencilBits;
    unsigned int AntialiasingLevel;
};

} // namespace kiv::gfx
