#pragma once

// Decoding of image files into RGBA pixels, for Image::LoadFromFile and
// LoadFromMemory. The format is recognised by content (bmp, png, tga, jpg,
// gif, psd, hdr, pic); PNG goes through libpng, JPEG through libjpeg-turbo,
// the others through stb_image. Every file is checked before a decoder runs:
// a size above the maximum, or more pixels than the data can hold in that
// format, is refused, so memory stays in proportion to the data.

#include <cstddef>
#include <string>
#include <vector>

namespace kiv::gfx {

enum class ImageFormat { Png, Jpeg, Bmp, Tga, Gif, Psd, Hdr, Pic };

struct ImageHeader {
    ImageFormat format;
    unsigned int width;
    unsigned int height;
};

// The format of data, its size and whether that size is accepted: each side
// at most maxSide, and no more pixels than size bytes can hold. On failure
// the reason is set and false returned.
bool ReadImageHeader(const unsigned char* data, std::size_t size, unsigned int maxSide,
                     ImageHeader& header, std::string& reason);

// Decodes data, whose header ReadImageHeader accepted, into rgba: width *
// height * 4 bytes, rows top first. False (and the reason) when the data is
// corrupt; rgba then holds unspecified bytes.
bool DecodeImage(const unsigned char* data, std::size_t size, const ImageHeader& header,
                 unsigned char* rgba, std::string& reason);

// Reads the file at path, refusing one larger than limit bytes or whose
// first bytes are no image format.
bool ReadImageFile(const std::string& path, std::size_t limit, std::vector<unsigned char>& bytes,
                   std::string& reason);

// The decoders, each in its own file.
bool DecodePng(const unsigned char* data, std::size_t size, const ImageHeader& header,
               unsigned char* rgba, std::string& reason);
bool DecodeJpeg(const unsigned char* data, std::size_t size, const ImageHeader& header,
                unsigned char* rgba, std::string& reason);
bool DecodeWithStb(const unsigned char* data, std::size_t size, const ImageHeader& header,
                   unsigned char* rgba, std::string& reason);

} // namespace kiv::gfx
