#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

// Memory for the many small objects that one reading of a file makes (records, their track
// lists), taken one after the other from large pieces and given back only all at once, when the
// last object made in it is gone. Loading a large catalogue then makes no allocation of its own
// per object, its objects lie together in memory (in large pages), and nothing is freed object
// by object.
//
// An arena lives while it is held: by whoever opened it, and by every object made in it
// (MakeSharedIn). Taking memory is for one thread at a time (the one reading); objects may go
// in any thread.
class TArena {
public:
    // Lets go of an arena held.
    struct TDrop {
        void operator()(TArena* arena) const { arena->Drop(); }
    };
    using THold = std::unique_ptr<TArena, TDrop>;

    // A new arena whose first piece holds about `firstPiece` bytes (what the caller expects to
    // need, or a part of it), held by the caller.
    static THold Open(size_t firstPiece = 0);

    TArena(const TArena&) = delete;
    TArena& operator=(const TArena&) = delete;

    // Room for `bytes` at `alignment` (a power of two, at most a page), which holds the arena
    // until it is released; std::bad_alloc when the system has none.
    void* Allocate(size_t bytes, size_t alignment);
    // Marks the room as no longer used, and lets go of the arena's hold.
    void Release(void* room, size_t bytes);

    // What the pieces taken hold, in bytes.
    size_t Capacity() const;

private:
    struct TPiece {
        char* Memory = nullptr;
        size_t Size = 0;
    };

    explicit TArena(size_t firstPiece);
    ~TArena();
    void Drop();
    void AddPiece(size_t atLeast);

    std::atomic<size_t> holds{1};
    size_t firstPiece;
    std::vector<TPiece> pieces;
    char* next = nullptr;
    char* end = nullptr;
};

// An allocator that takes its memory from an arena, which each allocation holds.
template <class T>
class TArenaAllocator {
public:
    using value_type = T;

    explicit TArenaAllocator(TArena& arena) : arena(&arena) {}
    template <class U>
    TArenaAllocator(const TArenaAllocator<U>& other) : arena(&other.Arena()) {}

    T* allocate(size_t count) {
        return static_cast<T*>(arena->Allocate(count * sizeof(T), alignof(T)));
    }
    void deallocate(T* room, size_t count) noexcept { arena->Release(room, count * sizeof(T)); }

    TArena& Arena() const { return *arena; }

    template <class U>
    friend bool operator==(const TArenaAllocator& a, const TArenaAllocator<U>& b) {
        return &a.Arena() == &b.Arena();
    }

private:
    TArena* arena;
};

// A T made in `arena`, or on the heap when there is none.
template <class T, class... Arguments>
std::shared_ptr<T> MakeSharedIn(TArena* arena, Arguments&&... arguments) {
    if (arena == nullptr) {
        return std::make_shared<T>(std::forward<Arguments>(arguments)...);
    }
    return std::allocate_shared<T>(TArenaAllocator<T>(*arena),
                                   std::forward<Arguments>(arguments)...);
}
