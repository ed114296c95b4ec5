/*
 * Checks the list that keeps its items ordered by key, here the item's name. Search gives the
 * position where a key belongs, and the insertion tests show the results of that rule with
 * duplicates allowed and refused. IndexOf and Remove look for one particular object, even among
 * items with equal keys. Names prints each number after the name, so that equal names can be told
 * apart.
 */
#include "objects/TSortedCollection.h"

#include "TestItems.h"

#include <gtest/gtest.h>

namespace {

std::string Names(const TNamedList& list) {
    std::string names;
    for (const auto& item : list) {
        names += item->Name + std::to_string(item->Number) + " ";
    }
    return names;
}

TNamedList ListOf(std::initializer_list<const char*> names, bool duplicates) {
    TNamedList list(10, 5, duplicates);
    for (const char* name : names) {
        list.Insert(Item(name));
    }
    return list;
}

// The list is a c c e. "c" gives 1, the first of the two; "d" is absent and gives 3, where it
// would go; "f" gives 4, the count. The index is set whether or not the key is found.
TEST(TSortedCollectionTest, SearchFindsTheFirstPositionNotBeforeTheKey) {
    const TNamedList list = ListOf({"e", "c", "a", "c"}, true);
    struct Case {
        const char* key;
        int index;
        bool found;
    };
    for (const Case& c :
         {Case{"", 0, false}, Case{"a", 0, true}, Case{"b", 1, false}, Case{"c", 1, true},
          Case{"d", 3, false}, Case{"e", 3, true}, Case{"f", 4, false}}) {
        int index = -1;
        EXPECT_EQ(list.Search(c.key, index), c.found) << c.key;
        EXPECT_EQ(index, c.index) << c.key;
    }
    EXPECT_EQ(Names(list), "a0 c0 c0 e0 ");
}

TEST(TSortedCollectionTest, WithoutDuplicatesAnEqualItemIsNotInserted) {
    TNamedList list = ListOf({"b", "a"}, false);
    // Only the name is compared, so the different number does not help, and the item already in
    // the list stays.
    EXPECT_EQ(list.Insert(Item("a", 7)), TInsertResult::Duplicate);
    EXPECT_EQ(Names(list), "a0 b0 ");
    EXPECT_EQ(list.Insert(Item("c", 7)), TInsertResult::Inserted);
    EXPECT_EQ(Names(list), "a0 b0 c7 ");
}

// Equal items therefore stand newest first: m3, m2, m1.
TEST(TSortedCollectionTest, WithDuplicatesANewItemGoesBeforeEveryEqualOne) {
    TNamedList list = ListOf({"a", "z"}, true);
    for (int number = 1; number <= 3; ++number) {
        EXPECT_EQ(list.Insert(Item("m", number)), TInsertResult::Inserted);
    }
    EXPECT_EQ(Names(list), "a0 m3 m2 m1 z0 ");
}

TEST(TSortedCollectionTest, DuplicateIsReportedBeforeFull) {
    TNamedList list(1, 0);
    list.Insert(Item("a"));
    EXPECT_EQ(list.Insert(Item("a")), TInsertResult::Duplicate);
    EXPECT_EQ(list.Insert(Item("b")), TInsertResult::Full);
    EXPECT_EQ(Names(list), "a0 ");
}

TEST(TSortedCollectionTest, IndexOfFindsTheVeryItemAmongEqualOnes) {
    TNamedList list = ListOf({"a", "z"}, true);
    const auto first = Item("m", 1);
    const auto second = Item("m", 2);
    const auto third = Item("m", 3);
    list.Insert(first);
    list.Insert(second);
    list.Insert(third);
    EXPECT_EQ(list.IndexOf(first.get()), 3);
    EXPECT_EQ(list.IndexOf(third.get()), 1);
    // This new item equals the first in name and number but is another object.
    EXPECT_EQ(list.IndexOf(Item("m", 1).get()), -1);
    EXPECT_TRUE(list.Remove(second.get()));
    EXPECT_EQ(Names(list), "a0 m3 m1 z0 ");
}

TEST(TSortedCollectionTest, ItemWhoseKeyChangedCanStillBeRemoved) {
    TNamedList list = ListOf({"a", "c", "e"}, false);
    const auto moved = list.At(1);
    // The list is now a x e, out of order, so a search by key can't be relied on to find the item.
    moved->Name = "x";
    EXPECT_EQ(list.IndexOf(moved.get()), 1);
    EXPECT_TRUE(list.Remove(moved.get()));
    EXPECT_EQ(Names(list), "a0 e0 ");
}

} // namespace
