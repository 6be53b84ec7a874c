// JPEG through libjpeg-turbo. Its error handler returns by longjmp to the
// setjmp in DecodeRows, so no object with a destructor lives in the frames
// it leaves.

#include "image_decoder.hpp"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>

namespace kiv::gfx {

namespace {

// A progressive file may hold any number of scans, and each one passes
// over the whole image: a small file could keep the decoder busy for
// minutes. Encoders write about ten; libjpeg-turbo's own tools suggest
// this bound for files from elsewhere.
constexpr int kMaxScans = 500;

struct ErrorHandler {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char reason[JMSG_LENGTH_MAX];
};

[[noreturn]] void Fail(j_common_ptr info)
{
    ErrorHandler* handler = reinterpret_cast<ErrorHandler*>(info->err);
    (*info->err->format_message)(info, handler->reason);
    std::longjmp(handler->jump, 1);
}

// libjpeg passes over corrupt or missing data with a warning and fills in
// what it could not decode; stb_image did much the same. Such a picture is
// not the file's: those warnings fail the load. The others (an unknown
// JFIF revision, bytes between markers) leave the pixels whole.
void Message(j_common_ptr info, int level)
{
    if (level >= 0)
        return;
    switch (info->err->msg_code) {
    case JWRN_ARITH_BAD_CODE:
    case JWRN_BOGUS_PROGRESSION:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_JPEG_EOF:
    case JWRN_MUST_RESYNC:
    case JWRN_NOT_SEQUENTIAL:
        Fail(info);
    default:
        break;
    }
}

void Silent(j_common_ptr) {}

void Progress(j_common_ptr info)
{
    const j_decompress_ptr decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > kMaxScans) {
        ErrorHandler* handler = reinterpret_cast<ErrorHandler*>(info->err);
        std::snprintf(handler->reason, sizeof handler->reason,
                      "more than %d scans in a progressive JPEG", kMaxScans);
        std::longjmp(handler->jump, 1);
    }
}

// C and K to R, G or B, for the inverted CMYK that Adobe writes (what
// stb_image assumed).
inline unsigned char Ink(unsigned int c, unsigned int k)
{
    const unsigned int t = c * k + 128;
    return static_cast<unsigned char>((t + (t >> 8)) >> 8);
}

bool DecodeRows(const unsigned char* data, std::size_t size, unsigned int width,
                unsigned int height, unsigned char* rgba, char* reason)
{
    jpeg_decompress_struct info;
    ErrorHandler handler;
    jpeg_progress_mgr progress;
    std::memset(&info, 0, sizeof info);
    std::memset(&handler, 0, sizeof handler);
    std::memset(&progress, 0, sizeof progress);
    info.err = jpeg_std_error(&handler.manager);
    handler.manager.error_exit = &Fail;
    handler.manager.emit_message = &Message;
    handler.manager.output_message = &Silent;
    progress.progress_monitor = &Progress;
    if (setjmp(handler.jump)) {
        std::memcpy(reason, handler.reason, JMSG_LENGTH_MAX);
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    info.progress = &progress;
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (info.image_width != width || info.image_height != height) {
        std::snprintf(handler.reason, sizeof handler.reason, "image size differs from its header");
        std::longjmp(handler.jump, 1);
    }
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    if (info.output_width != width || info.output_height != height ||
        info.output_components != 4) {
        std::snprintf(handler.reason, sizeof handler.reason, "unexpected output format");
        std::longjmp(handler.jump, 1);
    }
    while (info.output_scanline < height) {
        JSAMPROW row = rgba + std::size_t(info.output_scanline) * width * 4;
        jpeg_read_scanlines(&info, &row, 1);
        if (cmyk)
            for (unsigned int x = 0; x < width; ++x) {
                unsigned char* p = row + x * 4;
                const unsigned int k = p[3];
                p[0] = Ink(p[0], k);
                p[1] = Ink(p[1], k);
                p[2] = Ink(p[2], k);
                p[3] = 255;
            }
    }
    // The rest of the file is not read: what follows the last row cannot
    // change the pixels.
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

bool DecodeJpeg(const unsigned char* data, std::size_t size, const ImageHeader& header,
                unsigned char* rgba, std::string& reason)
{
    char message[JMSG_LENGTH_MAX] = {};
    if (DecodeRows(data, size, header.width, header.height, rgba, message))
        return true;
    reason = message;
    return false;
}

} // namespace kiv::gfx
