#include "default_font.hpp"

#ifndef KIV_DEFAULT_FONT
#error "KIV_DEFAULT_FONT must name the font file to embed"
#endif

// The font file goes into a read-only section between two symbols.
asm(".pushsection .rodata.kiv_default_font, \"a\", %progbits\n"
    ".balign 16\n"
    ".globl kiv_default_font_begin\n"
    ".hidden kiv_default_font_begin\n"
    "kiv_default_font_begin:\n"
    ".incbin \"" KIV_DEFAULT_FONT "\"\n"
    ".globl kiv_default_font_end\n"
    ".hidden kiv_default_font_end\n"
    "kiv_default_font_end:\n"
    ".popsection\n");

extern "C" {
extern const unsigned char kiv_default_font_begin[];
extern const unsigned char kiv_default_font_end[];
}

namespace kiv::gfx {

const unsigned char* DefaultFontData() { return kiv_default_font_begin; }

std::size_t DefaultFontSize()
{
    return static_cast<std::size_t>(kiv_default_font_end - kiv_default_font_begin);
}

} // namespace kiv::gfx
