/*
 * Takes zero-filled memory straight from the kernel with mmap and gives it back with munmap.
 * MapMemory writes the rounded size back through its argument, and that size is the one
 * UnmapMemory needs.
 */
#include "host/MappedMemory.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace host {

char* MapMemory(size_t& bytes) {
    const auto page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    // With 4096-byte pages 5000 becomes 8192; 0 stays 0, which mmap refuses, so the result is
    // nullptr.
    bytes = (bytes + page - 1) / page * page;
    // Mapped with room to spare, then cut to start at the boundary.
    const size_t alignment = bytes >= LargePageSize ? LargePageSize : page;
    // The kernel aligns to a page only, so a large page's boundary can lie this far in; small
    // requests need none.
    const size_t slack = alignment - page;
    void* room =
        ::mmap(nullptr, bytes + slack, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (room == MAP_FAILED) {
        return nullptr;
    }
    const auto start = reinterpret_cast<uintptr_t>(room);
    const uintptr_t aligned = (start + alignment - 1) / alignment * alignment;
    if (aligned > start) {
        ::munmap(room, aligned - start);
    }
    if (const size_t after = slack - (aligned - start); after > 0) {
        ::munmap(reinterpret_cast<char*>(aligned) + bytes, after);
    }
    auto* memory = reinterpret_cast<char*>(aligned);
    if (alignment == LargePageSize) {
        ::madvise(memory, bytes, MADV_HUGEPAGE);
    }
    return memory;
}

void UnmapMemory(char* memory, size_t bytes) {
    if (memory != nullptr) {
        ::munmap(memory, bytes);
    }
}

} // namespace host
