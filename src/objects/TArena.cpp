#include "objects/TArena.h"

#include "host/MappedMemory.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <new>
#include <sanitizer/asan_interface.h>
#include <utility>
#include <vector>

namespace {

// Pieces are at least this large, and each next one is twice the last, up to the largest.
constexpr size_t SmallestPieceSize = size_t{64} << 10;
constexpr size_t LargestPieceSize = size_t{16} << 20;

// The pieces of arenas that have gone, kept for the next arenas instead of being given back to
// the system at once (up to a bound): a catalogue opened again, or the next one, finds its
// memory made already.
class TKeptPieces {
public:
    // Keeps the piece, or gives it back when enough is kept.
    void Keep(char* memory, size_t size) {
        {
            const std::lock_guard lock(mutex);
            if (kept + size <= MaxKept) {
                pieces.push_back({memory, size});
                kept += size;
                return;
            }
        }
        // Memory mapped there later must not look released to the address checker.
        ASAN_UNPOISON_MEMORY_REGION(memory, size);
        host::UnmapMemory(memory, size);
    }
    // The smallest piece kept that holds at least `bytes`; {nullptr, 0} when there is none.
    std::pair<char*, size_t> Take(size_t bytes) {
        const std::lock_guard lock(mutex);
        auto best = pieces.end();
        for (auto piece = pieces.begin(); piece != pieces.end(); ++piece) {
            if (piece->second >= bytes && (best == pieces.end() || piece->second < best->second)) {
                best = piece;
            }
        }
        if (best == pieces.end()) {
            return {nullptr, 0};
        }
        const std::pair<char*, size_t> piece = *best;
        pieces.erase(best);
        kept -= piece.second;
        return piece;
    }

private:
    static constexpr size_t MaxKept = size_t{64} << 20;
    std::mutex mutex;
    std::vector<std::pair<char*, size_t>> pieces;
    size_t kept = 0;
};

TKeptPieces& KeptPieces() {
    static auto* const kept = new TKeptPieces; // lives to the end: arenas may go at exit
    return *kept;
}

uintptr_t Aligned(const char* address, size_t alignment) {
    return (reinterpret_cast<uintptr_t>(address) + alignment - 1) & ~(alignment - 1);
}

} // namespace

TArena::THold TArena::Open(size_t firstPiece) {
    return THold(new TArena(firstPiece));
}

TArena::TArena(size_t firstPiece)
    : firstPiece(std::clamp(firstPiece, SmallestPieceSize, LargestPieceSize)) {}

void TArena::Drop() {
    if (holds.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        delete this;
    }
}

TArena::~TArena() {
    for (const TPiece& piece : pieces) {
        KeptPieces().Keep(piece.Memory, piece.Size);
    }
}

void* TArena::Allocate(size_t bytes, size_t alignment) {
    uintptr_t at = Aligned(next, alignment);
    if (next == nullptr || at > reinterpret_cast<uintptr_t>(end) ||
        bytes > reinterpret_cast<uintptr_t>(end) - at) {
        AddPiece(bytes + alignment);
        at = Aligned(next, alignment);
    }
    auto* room = reinterpret_cast<char*>(at);
    next = room + bytes;
    ASAN_UNPOISON_MEMORY_REGION(room, bytes);
    holds.fetch_add(1, std::memory_order_relaxed);
    return room;
}

void TArena::Release([[maybe_unused]] void* room, [[maybe_unused]] size_t bytes) {
    // Whatever uses the room after this is a fault, which the address checker then reports.
    ASAN_POISON_MEMORY_REGION(room, bytes);
    Drop();
}

size_t TArena::Capacity() const {
    size_t total = 0;
    for (const TPiece& piece : pieces) {
        total += piece.Size;
    }
    return total;
}

void TArena::AddPiece(size_t atLeast) {
    const size_t grown =
        pieces.empty() ? firstPiece : std::min(pieces.back().Size * 2, LargestPieceSize);
    const size_t wanted = std::max(grown, atLeast);
    pieces.reserve(pieces.size() + 1);
    auto [memory, size] = KeptPieces().Take(wanted);
    if (memory == nullptr) {
        size = wanted;
        memory = host::MapMemory(size);
        if (memory == nullptr) {
            throw std::bad_alloc();
        }
        ASAN_POISON_MEMORY_REGION(memory, size);
    }
    pieces.push_back({memory, size});
    next = memory;
    end = memory + size;
}
