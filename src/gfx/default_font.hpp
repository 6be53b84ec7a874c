#pragma once

#include <cstddef>

namespace kiv::gfx {

// The file of the built-in font (Liberation Sans Regular), embedded into the
// program at build time.
const unsigned char* DefaultFontData();
std::size_t DefaultFontSize();

} // namespace kiv::gfx
