// PNG through libpng. libpng reports errors by longjmp back to the setjmp
// in DecodeRows, so no object with a destructor lives in the frames it leaves.

#include "image_decoder.hpp"

#include <png.h>

#include <cstring>

namespace kiv::gfx {

namespace {

struct Source {
    const unsigned char* data;
    std::size_t size;
    std::size_t position;
    char reason[160];
};

void Read(png_structp png, png_bytep out, png_size_t count)
{
    Source* source = static_cast<Source*>(png_get_io_ptr(png));
    if (count > source->size - source->position)
        png_error(png, "unexpected end of data");
    std::memcpy(out, source->data + source->position, count);
    source->position += count;
}

void Error(png_structp png, png_const_charp message)
{
    Source* source = static_cast<Source*>(png_get_error_ptr(png));
    std::snprintf(source->reason, sizeof source->reason, "%s", message);
    png_longjmp(png, 1);
}

void Warning(png_structp, png_const_charp) {}

// Chunks that do not change the pixels we make (stb_image applied none of
// them either): libpng skips them instead of inflating text and profiles.
const png_byte kIgnored[] = "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0"
                            "sBIT\0sCAL\0sPLT\0sRGB\0tEXt\0tIME\0zTXt";

bool DecodeRows(Source& source, unsigned int width, unsigned int height, unsigned char* rgba)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, &Error, &Warning);
    if (!png) {
        std::snprintf(source.reason, sizeof source.reason, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (!source.reason[0])
            std::snprintf(source.reason, sizeof source.reason, "out of memory");
        return false;
    }
    png_set_read_fn(png, &source, &Read);
    png_set_user_limits(png, width, height);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kIgnored,
                                int(sizeof kIgnored / 5));
    png_read_info(png, info);
    if (png_get_image_width(png, info) != width || png_get_image_height(png, info) != height)
        png_error(png, "image size differs from its header");

    // Eight-bit RGBA whatever the colour type; 16-bit samples keep their
    // high byte, as stb_image did.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != png_size_t(width) * 4)
        png_error(png, "unexpected row size");
    for (int pass = 0; pass < passes; ++pass)
        for (unsigned int y = 0; y < height; ++y)
            png_read_row(png, rgba + std::size_t(y) * width * 4, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

} // namespace

bool DecodePng(const unsigned char* data, std::size_t size, const ImageHeader& header,
               unsigned char* rgba, std::string& reason)
{
    Source source{data, size, 0, {}};
    if (DecodeRows(source, header.width, header.height, rgba))
        return true;
    reason = source.reason;
    return false;
}

} // namespace kiv::gfx
