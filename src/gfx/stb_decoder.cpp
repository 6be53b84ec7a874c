// BMP, TGA, GIF, PSD, HDR and PIC through stb_image (Debian's libstb-dev,
// with the project's patches applied by the build).
//
// SFML 2.5 built its bundled stb_image with assert(), so a corrupt file
// could end the process. Here an assertion that fails leaves the decoder by
// longjmp to DecodeWithStb, and every block stb_image allocates is tracked,
// so whatever it did not free on the way out is freed there. stb_image is C
// code: no object with a destructor lives in the frames longjmp leaves.

#include "image_decoder.hpp"

#include <csetjmp>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace kiv::gfx {
namespace {

struct alignas(std::max_align_t) Block {
    Block* previous;
    Block* next;
};

struct Session {
    std::jmp_buf jump;
    Block blocks;  // the ring of live blocks
    const char* failure;
};

thread_local Session* current = nullptr;

void Link(Block* block)
{
    Block& head = current->blocks;
    block->previous = &head;
    block->next = head.next;
    head.next->previous = block;
    head.next = block;
}

void Unlink(Block* block)
{
    block->previous->next = block->next;
    block->next->previous = block->previous;
}

void* Allocate(std::size_t size)
{
    if (size > SIZE_MAX - sizeof(Block))
        return nullptr;
    Block* block = static_cast<Block*>(std::malloc(sizeof(Block) + size));
    if (!block)
        return nullptr;
    Link(block);
    return block + 1;
}

void Free(void* pointer)
{
    if (!pointer)
        return;
    Block* block = static_cast<Block*>(pointer) - 1;
    Unlink(block);
    std::free(block);
}

void* Reallocate(void* pointer, std::size_t size)
{
    if (!pointer)
        return Allocate(size);
    if (size > SIZE_MAX - sizeof(Block))
        return nullptr;
    Block* block = static_cast<Block*>(pointer) - 1;
    Unlink(block);
    Block* moved = static_cast<Block*>(std::realloc(block, sizeof(Block) + size));
    if (!moved) {
        Link(block);
        return nullptr;
    }
    Link(moved);
    return moved + 1;
}

[[noreturn]] void AssertionFailed(const char* condition)
{
    current->failure = condition;
    std::longjmp(current->jump, 1);
}

} // namespace
} // namespace kiv::gfx

#define STBI_MALLOC(size) kiv::gfx::Allocate(size)
#define STBI_REALLOC(pointer, size) kiv::gfx::Reallocate(pointer, size)
#define STBI_FREE(pointer) kiv::gfx::Free(pointer)
#define STBI_ASSERT(condition) \
    ((condition) ? (void)0 : kiv::gfx::AssertionFailed("decoder check failed: " #condition))
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_FAILURE_USERMSG
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#define STBI_ONLY_GIF
#define STBI_ONLY_PSD
#define STBI_ONLY_HDR
#define STBI_ONLY_PIC
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace kiv::gfx {
namespace {

// Frees every block still live, whatever way the decoder was left.
void Release(Session& session)
{
    while (session.blocks.next != &session.blocks) {
        Block* block = session.blocks.next;
        Unlink(block);
        std::free(block);
    }
}

// No object with a destructor in this frame: the decoder may leave to it by
// longjmp.
const char* Run(Session& session, const unsigned char* data, int size, unsigned int width,
                unsigned int height, unsigned char* rgba)
{
    current = &session;
    if (setjmp(session.jump))
        return session.failure;
    stbi__g_failure_reason = nullptr;
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load_from_memory(data, size, &w, &h, &channels, 4);
    if (!pixels) {
        const char* why = stbi_failure_reason();
        return why ? why : "corrupt image";
    }
    if (unsigned(w) != width || unsigned(h) != height)
        return "image size differs from its header";
    std::memcpy(rgba, pixels, std::size_t(width) * height * 4);
    return nullptr;
}

} // namespace

bool DecodeWithStb(const unsigned char* data, std::size_t size, const ImageHeader& header,
                   unsigned char* rgba, std::string& reason)
{
    if (size > std::size_t(INT_MAX)) {
        reason = "the file is too large";
        return false;
    }
    Session session;
    session.blocks.previous = session.blocks.next = &session.blocks;
    session.failure = nullptr;
    const char* failure = Run(session, data, int(size), header.width, header.height, rgba);
    Release(session);
    current = nullptr;
    if (failure)
        reason = failure;
    return !failure;
}

} // namespace kiv::gfx
