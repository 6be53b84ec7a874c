#pragma once

#include <cstddef>

namespace kiv {

// The memory of one Lua state (a lua_Alloc, with this object as its
// user data). Most of what a script makes is small -- strings, temporaries
// such as vectors, closures, little tables -- and made and collected by the
// thousand each frame. Blocks of up to kLargest bytes come from free lists,
// one per size class of kGrain bytes, carved from chunks of kChunk bytes;
// larger blocks come from the C allocator. A freed small block waits on its
// list for the next block of its class: chunks go back to the system only
// when the allocator is destroyed, after the state is closed. A failed
// request returns null (Lua raises its memory error), except a shrink, which
// Lua's contract says cannot fail: it keeps the block it had.
class LuaAllocator {
public:
    static constexpr std::size_t kGrain = 16;
    static constexpr std::size_t kClasses = 16;
    static constexpr std::size_t kLargest = kGrain * kClasses;
    static constexpr std::size_t kChunk = 64 * 1024;

    LuaAllocator() = default;
    ~LuaAllocator();

    LuaAllocator(const LuaAllocator&) = delete;
    LuaAllocator& operator=(const LuaAllocator&) = delete;

    // lua_Alloc: `user` is the allocator.
    static void* Allocate(void* user, void* block, std::size_t old_size, std::size_t new_size);

    // Bytes held in chunks, in use or free.
    std::size_t ChunkBytes() const;

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    struct Chunk {
        Chunk* next;
    };

    void* Reallocate(void* block, std::size_t old_size, std::size_t new_size);
    void* Take(std::size_t size_class);
    void Give(void* block, std::size_t size_class);

    FreeBlock* free_[kClasses] = {};
    Chunk* chunks_ = nullptr;
    char* next_ = nullptr; // the unused rest of the newest chunk
    char* end_ = nullptr;
};

} // namespace kiv
