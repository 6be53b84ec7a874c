#pragma once

#include <cstddef>

namespace kiv::gfx {

// The memory objects take for pixels, textures and text layouts is invisible
// to whatever keeps those objects (a script's collector sees only the small
// handle). When a hook is set, it is told the size of each such allocation
// as it is made, so that owner can pace itself. The hook is called in the
// middle of gfx operations: it must not call back into gfx, nor do anything
// that could (it should only take note).
using AllocationHook = void (*)(std::size_t bytes);

// Sets the hook; null removes it.
void SetAllocationHook(AllocationHook hook);

// Tells the hook, if any, of an allocation of bytes.
void ReportAllocation(std::size_t bytes);

} // namespace kiv::gfx
