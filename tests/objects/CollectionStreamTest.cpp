/*
 * Checks the byte format of streamed lists and how damaged input is refused. One helper writes an
 * object through a stream, the other reads it back and checks the final status, both with the same
 * registry of type numbers. A good list must give the same bytes when written again. A bad one
 * must yield a null pointer and a read error, whether the fault lies in its header, its length,
 * its items or its nesting.
 */
#include "TestItems.h"
#include "objects/TCollection.h"

#include <gtest/gtest.h>

namespace {

std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int value : values) {
        bytes.push_back(static_cast<char>(value));
    }
    return bytes;
}

class CollectionStreamTest : public ::testing::Test {
protected:
    std::string Written(const TObject& object) const {
        TStream stream(registry);
        stream.Put(object);
        EXPECT_EQ(stream.Status(), stOk);
        return stream.TakeBytes();
    }

    // Reads one object and checks that it used every byte.
    template <class T>
    std::shared_ptr<T> Read(const std::string& bytes, int expectedStatus = stOk) const {
        TStream stream(registry, bytes);
        // Null if the stream fails, which the damage tests rely on.
        auto object = stream.GetAs<T>();
        EXPECT_EQ(stream.Status(), expectedStatus);
        // After an error the position says nothing useful, so leftover bytes are checked on
        // success alone.
        if (expectedStatus == stOk) {
            EXPECT_EQ(stream.Remaining(), 0u);
        }
        return object;
    }

    TStreamRegistry registry = TestRegistry();
};

// Two-byte values with the low byte first: type 202, count 0, limit 20, delta 5. The single byte
// for duplicates comes last, after any items.
TEST_F(CollectionStreamTest, EmptySortedListIsHeaderAndDuplicatesByte) {
    EXPECT_EQ(Written(TNamedList(20, 5)), Bytes({202, 0, 0, 0, 20, 0, 5, 0, 0}));
    EXPECT_EQ(Written(TNamedList(20, 5, true)), Bytes({202, 0, 0, 0, 20, 0, 5, 0, 1}));
}

TEST_F(CollectionStreamTest, PlainListWritesItsItemsInOrderAndAbsentOnesAsZero) {
    TItemList list(3, 1);
    list.Insert(Item("b", 2));
    list.Insert(nullptr);
    list.Insert(Item("a", 1));
    const std::string bytes = Written(list);
    // An item is its type 201, a length byte, the name and a one-byte number. The absent one is
    // just a type of 0, two bytes long.
    EXPECT_EQ(bytes, Bytes({50, 0, 3, 0, 3, 0, 1, 0, 201, 0, 1, 'b', 2, 0, 0, 201, 0, 1, 'a', 1}));

    const auto back = Read<TItemList>(bytes);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->Count(), 3);
    EXPECT_EQ(back->At(0)->Name, "b");
    EXPECT_EQ(back->At(1), nullptr);
    EXPECT_EQ(back->At(2)->Number, 1);
    EXPECT_EQ(Written(*back), bytes);
}

// Holds z before a, which insertion would never produce. The closing 1 is the duplicates flag,
// after both items.
TEST_F(CollectionStreamTest, LoadingKeepsLimitDeltaDuplicatesAndStoredOrder) {
    // Stored out of order: loading does not sort again.
    const std::string bytes =
        Bytes({202, 0, 2, 0, 9, 0, 4, 0, 201, 0, 1, 'z', 0, 201, 0, 1, 'a', 0, 1});
    const auto list = Read<TNamedList>(bytes);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Limit(), 9);
    EXPECT_EQ(list->Delta(), 4);
    EXPECT_TRUE(list->Duplicates());
    EXPECT_EQ(list->At(0)->Name, "z");
    EXPECT_EQ(list->At(1)->Name, "a");
    EXPECT_EQ(Written(*list), bytes);
}

TEST_F(CollectionStreamTest, DamagedHeadersFailTheStream) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    const std::string item = Bytes({201, 0, 1, 'a', 0});
    // Real items follow most headers, so the header alone is to blame. 0xFFFF reads as -1. The
    // largest limit is 0x3FFC, or 16,380, so 0x3FFD is one too many. In the last case 16,000 items
    // are announced but ten bytes follow, too few even if all were absent.
    const Case cases[] = {
        {"negative count", Bytes({50, 0, 0xFF, 0xFF, 5, 0, 1, 0})},
        {"count above limit", Bytes({50, 0, 2, 0, 1, 0, 1, 0}) + item + item},
        {"limit above maximum", Bytes({50, 0, 1, 0, 0xFD, 0x3F, 1, 0}) + item},
        {"negative delta", Bytes({50, 0, 1, 0, 1, 0, 0xFF, 0xFF}) + item},
        {"more items than bytes", Bytes({50, 0, 0x80, 0x3E, 0x80, 0x3E, 1, 0}) + item + item},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Read<TItemList>(c.bytes, stReadError), nullptr);
    }
    // The largest list the header may announce is still accepted.
    EXPECT_TRUE(Read<TItemList>(Bytes({50, 0, 0, 0, 0xFC, 0x3F, 0, 0})));
}

TEST_F(CollectionStreamTest, EveryTruncationOfAValidListFails) {
    TNamedList list(4, 2);
    list.Insert(Item("first", 1));
    list.Insert(Item("second", 2));
    const std::string bytes = Written(list);
    // The longest cut lacks just the duplicates byte and must fail like the others.
    for (size_t length = 0; length < bytes.size(); ++length) {
        TStream stream(registry, bytes.substr(0, length));
        EXPECT_EQ(stream.Get(), nullptr) << length;
        EXPECT_EQ(stream.Status(), stReadError) << length;
    }
}

TEST_F(CollectionStreamTest, ItemsOfAnotherClassOrAbsentInASortedListAreDamage) {
    // The inner list is well formed and of a registered type, but it is not an item.
    const std::string wrongClass = Bytes({50, 0, 1, 0, 1, 0, 0, 0, 50, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(Read<TItemList>(wrongClass, stReadError), nullptr);
    // The same two zero bytes are accepted in a plain list; a sorted one needs an item to take a
    // key from.
    const std::string absentSorted = Bytes({202, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(Read<TNamedList>(absentSorted, stReadError), nullptr);
}

// Lists of anything, so that lists can hold lists.
using TAnyList = TCollection<TObject>;

// Each level but the last is a list of limit 1 with one item, the next list; the last is empty. At
// eight bytes a level, the result is 8 * depth bytes long.
std::string NestedLists(int depth) {
    std::string bytes;
    for (int level = 1; level < depth; ++level) {
        bytes += Bytes({50, 0, 1, 0, 1, 0, 0, 0});
    }
    return bytes + Bytes({50, 0, 0, 0, 0, 0, 0, 0});
}

TEST_F(CollectionStreamTest, NestingIsBounded) {
    TStreamRegistry nesting;
    // Registers the list of anything under the type number that the nested bytes carry, so each
    // level can be read as an item of the one around it.
    nesting.Register<TAnyList>(CollectionStreamType);
    TStream deepest(nesting, NestedLists(TStream::MaxNesting));
    EXPECT_TRUE(deepest.Get());
    EXPECT_EQ(deepest.Status(), stOk);

    TStream tooDeep(nesting, NestedLists(TStream::MaxNesting + 1));
    EXPECT_EQ(tooDeep.Get(), nullptr);
    EXPECT_EQ(tooDeep.Status(), stReadError);

    // 800,000 bytes of valid headers. The read must stop at the limit instead of going one call
    // deeper per level until the stack runs out.
    TStream hostile(nesting, NestedLists(100000));
    EXPECT_EQ(hostile.Get(), nullptr);
    EXPECT_EQ(hostile.Status(), stReadError);
}

} // namespace
