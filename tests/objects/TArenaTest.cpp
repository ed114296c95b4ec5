#include "objects/TArena.h"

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

TEST(TArenaTest, MemoryOfAnArenaThatWentServesTheNextOne) {
    constexpr size_t Piece = (size_t{3} << 20) + 4096; // a size no other test asks for
    const void* first = nullptr;
    {
        const TArena::THold arena = TArena::Open(Piece);
        first = MakeSharedIn<TCounted>(arena.get(), 1).get();
    }
    const TArena::THold next = TArena::Open(Piece);
    const std::shared_ptr<TCounted> made = MakeSharedIn<TCounted>(next.get(), 2);
    EXPECT_EQ(next->Capacity(), Piece);
    // The control block comes first in the piece; the object follows it at the same place.
    EXPECT_EQ(made.get(), first);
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
