/*
 * Holds the allocation hook in a file-local pointer and passes each nonzero allocation size to it.
 */
#include "memory.hpp"

namespace kiv::gfx {

namespace {
AllocationHook allocation_hook = nullptr;
}

void SetAllocationHook(AllocationHook hook) { allocation_hook = hook; }

void ReportAllocation(std::size_t bytes)
{
    if (allocation_hook && bytes > 0)
        allocation_hook(bytes);
}

} // namespace kiv::gfx
