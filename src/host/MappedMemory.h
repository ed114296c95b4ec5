#pragma once

#include <cstddef>

namespace host {

// The size of the large pages the system may give for memory aligned to it.
inline constexpr size_t LargePageSize = size_t{2} << 20;

// Memory mapped for one use alone, zero-filled by the system page by page as it is first
// touched. Room of a large page's size or more starts at a large page's boundary and is offered
// to the system for large pages, so that touching it costs a few faults, not one per page.
// `bytes` is rounded up to whole pages; nullptr when the system has no memory for it.
char* MapMemory(size_t& bytes);
// Gives memory from MapMemory back, with the size it gave.
void UnmapMemory(char* memory, size_t bytes);

} // namespace host
