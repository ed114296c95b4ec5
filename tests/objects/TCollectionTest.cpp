/*
 * Checks the plain list: how its limit grows, what it refuses, and how items are placed, found and
 * dropped. Insertions report their outcome as a TInsertResult, and most tests then compare the
 * whole content through Names, which joins the item names in list order. Items are shared
 * pointers, so one item can stand in a list many times and absent items are allowed.
 */
#include "objects/TCollection.h"

#include "TestItems.h"

#include <gtest/gtest.h>

namespace {

std::string Names(const TItemList& list) {
    std::string names;
    for (const auto& item : list) {
        // An absent item shows as "-", so its position can be seen in the result.
        names += item ? item->Name : "-";
    }
    return names;
}

TEST(TCollectionTest, LimitGrowsByDeltaWhenAnInsertionFindsTheListFull) {
    TItemList list(2, 3);
    EXPECT_EQ(list.Insert(Item("a")), TInsertResult::Inserted);
    EXPECT_EQ(list.Insert(Item("b")), TInsertResult::Inserted);
    EXPECT_EQ(list.Limit(), 2);
    EXPECT_EQ(list.Insert(Item("c")), TInsertResult::Inserted);
    // The third item found the limit of 2 reached, and one step of 3 made it 5.
    EXPECT_EQ(list.Limit(), 5);
    EXPECT_EQ(list.Delta(), 3);
    EXPECT_EQ(Names(list), "abc");
}

TEST(TCollectionTest, FullListWithoutDeltaRefuses) {
    TItemList list(1, 0);
    EXPECT_EQ(list.Insert(Item("a")), TInsertResult::Inserted);
    EXPECT_EQ(list.Insert(Item("b")), TInsertResult::Full);
    EXPECT_EQ(list.AtInsert(0, Item("c")), TInsertResult::Full);
    EXPECT_EQ(Names(list), "a");
    EXPECT_EQ(list.Limit(), 1);

    // With limit and delta both 0 there is no room from the start and no way to get any.
    TItemList empty(0, 0);
    EXPECT_EQ(empty.Insert(Item("a")), TInsertResult::Full);
    EXPECT_EQ(empty.Count(), 0);
}

TEST(TCollectionTest, NoListHoldsMoreThanTheMaximum) {
    // A full step of 10 from here would pass the maximum by 8, so growth has to stop at the
    // maximum itself.
    TItemList list(MaxCollectionSize - 2, 10);
    const auto item = Item("x");
    for (int i = 0; i < MaxCollectionSize; ++i) {
        ASSERT_EQ(list.Insert(item), TInsertResult::Inserted) << i;
    }
    EXPECT_EQ(list.Limit(), MaxCollectionSize);
    EXPECT_EQ(list.Insert(item), TInsertResult::Full);
    EXPECT_EQ(list.Count(), MaxCollectionSize);
}

TEST(TCollectionTest, ConstructorKeepsLimitAndDeltaInRange) {
    EXPECT_EQ(TItemList(-4, -1).Limit(), 0);
    EXPECT_EQ(TItemList(-4, -1).Delta(), 0);
    EXPECT_EQ(TItemList(MaxCollectionSize + 1, 5).Limit(), MaxCollectionSize);
}

TEST(TCollectionTest, InsertAtPositionsAndRemoveByIndex) {
    TItemList list(10, 5);
    list.Insert(Item("b"));
    list.AtInsert(0, Item("a"));
    // Position 2 equals the count, so this appends; the next insertion at 2 pushes "d" on to 3.
    list.AtInsert(2, Item("d"));
    list.AtInsert(2, Item("c"));
    EXPECT_EQ(Names(list), "abcd");
    EXPECT_EQ(list.AtRemove(1)->Name, "b");
    EXPECT_EQ(Names(list), "acd");
    EXPECT_EQ(list.Limit(), 10);
    EXPECT_THROW(list.At(3), std::out_of_range);
}

// All three items have equal name and number; only the pointer tells them apart, so the stranger
// is not found.
TEST(TCollectionTest, IndexOfAndRemoveGoByIdentity) {
    TItemList list(10, 5);
    const auto first = Item("same", 1);
    const auto second = Item("same", 1);
    list.Insert(first);
    list.Insert(second);
    const auto stranger = Item("same", 1);
    EXPECT_EQ(list.IndexOf(second.get()), 1);
    EXPECT_EQ(list.IndexOf(stranger.get()), -1);
    EXPECT_FALSE(list.Remove(stranger.get()));
    EXPECT_TRUE(list.Remove(first.get()));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.At(0), second);
}

TEST(TCollectionTest, PackDropsAbsentItems) {
    TItemList list(10, 5);
    list.Insert(nullptr);
    list.Insert(Item("a"));
    list.Insert(nullptr);
    list.Insert(Item("b"));
    EXPECT_EQ(Names(list), "-a-b");
    list.Pack();
    EXPECT_EQ(Names(list), "ab");
}

} // namespace
