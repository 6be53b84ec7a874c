#include "lua_allocator.hpp"

#include <cstdlib>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A free block, and the part of a block beyond what was asked for, stay
// poisoned: a script's state that touched them is reported as if they came
// from the C allocator.
#define KIV_HIDE(block, size) ASAN_POISON_MEMORY_REGION(block, size)
#define KIV_SHOW(block, size) ASAN_UNPOISON_MEMORY_REGION(block, size)
#else
#define KIV_HIDE(block, size) ((void)(block), (void)(size))
#define KIV_SHOW(block, size) ((void)(block), (void)(size))
#endif

namespace kiv {

namespace {

using std::size_t;

constexpr size_t class_of(size_t size) { return (size - 1) / LuaAllocator::kGrain; }
constexpr size_t size_of(size_t size_class) { return (size_class + 1) * LuaAllocator::kGrain; }

// A chunk's header takes one grain, so its blocks keep the C allocator's
// alignment.
constexpr size_t kHeader = LuaAllocator::kGrain;

// The block a request of `size` gets: what was asked for is usable, the
// rest of its class is not.
void show(void* block, size_t size, size_t size_class)
{
    KIV_HIDE(block, size_of(size_class));
    KIV_SHOW(block, size);
}

} // namespace

LuaAllocator::~LuaAllocator()
{
    while (chunks_) {
        Chunk* next = chunks_->next;
        KIV_SHOW(chunks_, kChunk);
        std::free(chunks_);
        chunks_ = next;
    }
}

std::size_t LuaAllocator::ChunkBytes() const
{
    std::size_t bytes = 0;
    for (const Chunk* chunk = chunks_; chunk; chunk = chunk->next)
        bytes += kChunk;
    return bytes;
}

void* LuaAllocator::Allocate(void* user, void* block, size_t old_size, size_t new_size)
{
    return static_cast<LuaAllocator*>(user)->Reallocate(block, old_size, new_size);
}

void* LuaAllocator::Take(size_t size_class)
{
    if (FreeBlock* block = free_[size_class]) {
        KIV_SHOW(block, sizeof(FreeBlock));
        free_[size_class] = block->next;
        return block;
    }
    const size_t size = size_of(size_class);
    if (static_cast<size_t>(end_ - next_) < size) {
        // What is left of the newest chunk, a whole number of grains
        // smaller than this class, is one block of a smaller class.
        const size_t left = static_cast<size_t>(end_ - next_);
        if (left != 0) {
            Give(next_, class_of(left));
            next_ = end_;
        }
        auto* chunk = static_cast<Chunk*>(std::malloc(kChunk));
        if (!chunk)
            return nullptr;
        chunk->next = chunks_;
        chunks_ = chunk;
        next_ = reinterpret_cast<char*>(chunk) + kHeader;
        end_ = reinterpret_cast<char*>(chunk) + kChunk;
        KIV_HIDE(next_, kChunk - kHeader);
    }
    void* block = next_;
    next_ += size;
    return block;
}

void LuaAllocator::Give(void* block, size_t size_class)
{
    KIV_SHOW(block, sizeof(FreeBlock));
    auto* free_block = static_cast<FreeBlock*>(block);
    free_block->next = free_[size_class];
    free_[size_class] = free_block;
    KIV_HIDE(static_cast<char*>(block) + sizeof(FreeBlock), size_of(size_class) - sizeof(FreeBlock));
}

void* LuaAllocator::Reallocate(void* block, size_t old_size, size_t new_size)
{
    // Lua passes the block's size with it, and 0 with a new block.
    const bool old_small = old_size != 0 && old_size <= kLargest;
    const bool new_small = new_size <= kLargest;
    if (new_size == 0) {
        if (old_small)
            Give(block, class_of(old_size));
        else if (old_size != 0)
            std::free(block);
        return nullptr;
    }
    if (old_size == 0) {
        void* fresh = new_small ? Take(class_of(new_size)) : std::malloc(new_size);
        if (fresh && new_small)
            show(fresh, new_size, class_of(new_size));
        return fresh;
    }
    if (!old_small && !new_small) {
        void* moved = std::realloc(block, new_size);
        return moved || new_size > old_size ? moved : block;
    }
    if (old_small && new_small && class_of(old_size) == class_of(new_size)) {
        show(block, new_size, class_of(new_size));
        return block;
    }
    void* moved = new_small ? Take(class_of(new_size)) : std::malloc(new_size);
    if (!moved) {
        // A shrink keeps its block. One from the C allocator then joins the
        // small blocks for good (it is larger than its class).
        if (new_size < old_size) {
            if (old_small)
                show(block, new_size, class_of(old_size));
            return block;
        }
        return nullptr;
    }
    if (new_small)
        show(moved, new_size, class_of(new_size));
    std::memcpy(moved, block, old_size < new_size ? old_size : new_size);
    if (old_small)
        Give(block, class_of(old_size));
    else
        std::free(block);
    return moved;
}

} // namespace kiv
