#include "lua_allocator.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <algorithm>
#include <cstdio>
#include <vector>

#if !defined(_WIN32) && !defined(__SANITIZE_ADDRESS__)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#define KIV_TEST_ADDRESS_LIMIT 1
#endif

namespace {

using kiv::LuaAllocator;

void* call(LuaAllocator& allocator, void* block, std::size_t old_size, std::size_t new_size)
{
    return LuaAllocator::Allocate(&allocator, block, old_size, new_size);
}

void fill(void* block, std::size_t size, unsigned char seed)
{
    auto* bytes = static_cast<unsigned char*>(block);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>(seed + i);
}

bool holds(const void* block, std::size_t size, unsigned char seed)
{
    const auto* bytes = static_cast<const unsigned char*>(block);
    for (std::size_t i = 0; i < size; ++i)
        if (bytes[i] != static_cast<unsigned char>(seed + i))
            return false;
    return true;
}

TEST(LuaAllocator, ResizingKeepsTheContents)
{
    // Within a class, across classes, from small to large and back.
    const struct {
        std::size_t from, to;
    } cases[] = {{1, 16},   {16, 17},  {17, 256}, {256, 257}, {257, 4000},
                 {4000, 300}, {300, 40}, {40, 3},  {200, 100}, {5000, 256}};
    LuaAllocator allocator;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        void* block = call(allocator, nullptr, 0, c.from);
        ASSERT_NE(block, nullptr);
        fill(block, c.from, 7);
        block = call(allocator, block, c.from, c.to);
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(holds(block, c.from < c.to ? c.from : c.to, 7));
        fill(block, c.to, 9);  // every byte asked for is usable
        EXPECT_EQ(call(allocator, block, c.to, 0), nullptr);
    }
}

TEST(LuaAllocator, SmallBlocksAreAlignedAndReused)
{
    LuaAllocator allocator;
    std::vector<void*> blocks;
    for (std::size_t size = 1; size <= LuaAllocator::kLargest; size += 5) {
        void* block = call(allocator, nullptr, 0, size);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u) << size;
        fill(block, size, static_cast<unsigned char>(size));
        blocks.push_back(block);
    }
    // No block overlaps another.
    for (std::size_t i = 0, size = 1; i < blocks.size(); ++i, size += 5)
        EXPECT_TRUE(holds(blocks[i], size, static_cast<unsigned char>(size))) << size;

    // A freed block is the next one of its class; a block of another class
    // is not taken from it.
    void* freed = blocks[3];  // 16 bytes
    call(allocator, freed, 16, 0);
    EXPECT_NE(call(allocator, nullptr, 0, 40), freed);
    EXPECT_EQ(call(allocator, nullptr, 0, 9), freed);

    // Many small blocks made and freed by turns stay within one chunk.
    const std::size_t held = allocator.ChunkBytes();
    for (int i = 0; i < 100000; ++i)
        call(allocator, call(allocator, nullptr, 0, 100), 100, 0);
    EXPECT_EQ(allocator.ChunkBytes(), held);
}

TEST(LuaAllocator, FillsManyChunks)
{
    // More than one chunk's worth of every class; the leftover of each chunk
    // serves a smaller class.
    LuaAllocator allocator;
    std::vector<std::pair<void*, std::size_t>> blocks;
    for (int round = 0; round < 3; ++round)
        for (std::size_t size = 8; size <= LuaAllocator::kLargest; size += 24)
            for (int i = 0; i < 400; ++i) {
                void* block = call(allocator, nullptr, 0, size);
                ASSERT_NE(block, nullptr);
                std::memset(block, static_cast<int>(blocks.size() & 0xff), size);
                blocks.emplace_back(block, size);
            }
    EXPECT_GT(allocator.ChunkBytes(), 10 * LuaAllocator::kChunk);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const auto* bytes = static_cast<const unsigned char*>(blocks[i].first);
        ASSERT_EQ(bytes[0], i & 0xff);
        ASSERT_EQ(bytes[blocks[i].second - 1], i & 0xff);
    }
    for (const auto& [block, size] : blocks)
        call(allocator, block, size, 0);
}

#ifdef KIV_TEST_ADDRESS_LIMIT
// Out of memory, requests fail, and once blocks are freed the next ones get
// blocks no one holds. Run in a child whose address space is capped; the
// test's own vector is reserved before.
TEST(LuaAllocator, RunningOutOfMemory)
{
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        std::vector<void*> held;
        held.reserve(1 << 20);
        long pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1)
                pages = 0;
            std::fclose(statm);
        }
        rlimit limit{};
        getrlimit(RLIMIT_AS, &limit);
        limit.rlim_cur = static_cast<rlim_t>(pages) * sysconf(_SC_PAGESIZE) + (32 << 20);
        if (pages == 0 || setrlimit(RLIMIT_AS, &limit) != 0)
            _exit(2);
        LuaAllocator allocator;
        const auto size = [](std::size_t i) { return 1 + (i * 37) % LuaAllocator::kLargest; };
        for (int failed = 0; failed < 20 && held.size() < held.capacity();) {
            if (void* block = call(allocator, nullptr, 0, size(held.size())))
                held.push_back(block);
            else
                ++failed;
        }
        // A few blocks back, then requests of every class: only what was
        // freed can be had, each once.
        const std::size_t kept = held.size() - 64;
        for (std::size_t i = kept; i < held.size(); ++i)
            call(allocator, held[i], size(i), 0);
        held.resize(kept);
        for (std::size_t i = 0; i < 4096; ++i)
            if (void* block = call(allocator, nullptr, 0, size(i)))
                held.push_back(block);
        std::sort(held.begin(), held.end());
        _exit(std::adjacent_find(held.begin(), held.end()) == held.end() ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
#endif

} // namespace
