/*
 * Window style bit flags, combined with bitwise or; None sets no flag.
 */
#pragma once

namespace kiv::gfx {

namespace Style {
enum : unsigned long {
    None = 0,
    Titlebar = 1 << 0,
    Resize = 1 << 1,
    Close = 1 << 2,
    Fullscreen = 1 << 3,
};
} // namespace Style

} // namespace kiv::gfx
