#include "default_font.hpp"

#ifndef KIV_DEFAULT_FONT
#error "KIV_DEFAULT_FONT must name the font file to embed"
#endif

// The font file goes into a read-only section between two symbols. ELF has a
// section stack and hidden symbols; PE/COFF has neither (.rdata is its
// read-only data, and the file's functions follow in .text).
#ifdef _WIN32
#define KIV_FONT_SECTION ".section .rdata$kiv_default_font, \"dr\"\n"
#define KIV_FONT_HIDE(name) ""
#define KIV_FONT_SECTION_END ".text\n"
#else
#define KIV_FONT_SECTION ".pushsection .rodata.kiv_default_font, \"a\", %progbits\n"
#define KIV_FONT_HIDE(name) ".hidden " name "\n"
#define KIV_FONT_SECTION_END ".popsection\n"
#endif
asm(KIV_FONT_SECTION
    ".balign 16\n"
    ".globl kiv_default_font_begin\n"
    KIV_FONT_HIDE("kiv_default_font_begin")
    "kiv_default_font_begin:\n"
    ".incbin \"" KIV_DEFAULT_FONT "\"\n"
    ".globl kiv_default_font_end\n"
    KIV_FONT_HIDE("kiv_default_font_end")
    "kiv_default_font_end:\n"
    KIV_FONT_SECTION_END);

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
