#include "objects/TArena.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Counts the objects alive, and checks on the way out that it was not written over.
struct TCounted {
    static inline int Alive = 0;
    explicit TCounted(int value) : Value(value), Check(~value) { ++Alive; }
    ~TCounted() {
        EXPECT_EQ(Check, ~Value);
        --Alive;
    }
    int Value;
    int Check;
    char Padding[40] = {};
};

TEST(TArenaTest, ObjectsOutliveTheHoldOfWhoeverOpenedTheArena) {
    std::vector<std::shared_ptr<TCounted>> made;
    {
        const TArena::THold arena = TArena::Open();
        for (int i = 0; i < 5000; ++i) { // several pieces' worth
            made.push_back(MakeSharedIn<TCounted>(arena.get(), i));
        }
    }
    ASSERT_EQ(TCounted::Alive, 5000);
    for (int i = 0; i < 5000; ++i) {
        EXPECT_EQ(made[static_cast<size_t>(i)]->Value, i);
    }
    made.erase(made.begin(), made.begin() + 4999);
    EXPECT_EQ(TCounted::Alive, 1);
    EXPECT_EQ(made.back()->Value, 4999);
    made.clear();
    EXPECT_EQ(TCounted::Alive, 0);

    // Without an arena the object is made on the heap.
    EXPECT_EQ(MakeSharedIn<TCounted>(nullptr, 7)->Value, 7);
}

TEST(TArenaTest, RoomIsAlignedApartAndFitsRequestsLargerThanAnyPiece) {
    const TArena::THold arena = TArena::Open(1);
    struct TRoom {
        char* Memory;
        size_t Size;
    };
    std::vector<TRoom> rooms;
    const size_t sizes[] = {1, 3, 64, 100 << 10, 24 << 20, 5, 70000};
    const size_t alignments[] = {1, 8, 64, 16, 4096, 2, 8};
    for (size_t i = 0; i < std::size(sizes); ++i) {
        auto* room = static_cast<char*>(arena->Allocate(sizes[i], alignments[i]));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(room) % alignments[i], 0U) << i;
        std::memset(room, static_cast<int>(i + 1), sizes[i]);
        rooms.push_back({room, sizes[i]});
    }
    EXPECT_GE(arena->Capacity(), size_t{24} << 20);
    for (size_t i = 0; i < rooms.size(); ++i) {
        const TRoom& room = rooms[i];
        EXPECT_EQ(room.Memory[0], static_cast<char>(i + 1)) << i;
        EXPECT_EQ(room.Memory[room.Size - 1], static_cast<char>(i + 1)) << i;
        arena->Release(room.Memory, room.Size);
    }
}

// While it lives, holds every piece that arenas gone before left for later ones (the pieces are
// kept for the whole process, up to 64 MB of them, each of at least 64 KB), so that a test sees
// only the pieces it leaves itself, whatever ran before it.
class TKeptPiecesTaken {
public:
    TKeptPiecesTaken() {
        constexpr int MostKept = (64 << 20) / (64 << 10);
        for (int i = 0; i <= MostKept; ++i) {
            TArena::THold arena = TArena::Open(); // the smallest first piece
            arena->Release(arena->Allocate(1, 1), 1);
            arenas.push_back(std::move(arena));
        }
    }

private:
    std::vector<TArena::THold> arenas;
};

TEST(TArenaTest, MemoryOfAnArenaThatWentServesTheNextOne) {
    const TKeptPiecesTaken earlierPieces;
    constexpr size_t Piece = (size_t{3} << 20) + 4096;
    constexpr size_t Bytes = 64;
    const void* first = nullptr;
    {
        const TArena::THold arena = TArena::Open(Piece);
        void* room = arena->Allocate(Bytes, 64);
        std::memset(room, 0x5A, Bytes);
        first = room;
        arena->Release(room, Bytes);
    }
    const TArena::THold next = TArena::Open(Piece);
    auto* room = static_cast<unsigned char*>(next->Allocate(Bytes, 64));
    EXPECT_EQ(next->Capacity(), Piece);
    EXPECT_EQ(room, first);
    // The very memory, as the first arena left it: not a new mapping at the same address.
    EXPECT_EQ(std::count(room, room + Bytes, 0x5A), static_cast<long>(Bytes));
    next->Release(room, Bytes);
}

#if defined(__SANITIZE_ADDRESS__)
// The room of an object that has gone is marked so: using it is reported as it is on the heap.
TEST(TArenaDeathTest, RoomOfAnObjectThatWentIsReportedWhenUsed) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const TArena::THold arena = TArena::Open();
    const TCounted* gone = MakeSharedIn<TCounted>(arena.get(), 3).get();
    EXPECT_DEATH(
        {
            const volatile int value = gone->Value;
            (void)value;
        },
        "use-after-poison");
}
#endif

} // namespace
