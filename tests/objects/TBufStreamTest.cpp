/*
 * Checks saving and loading lists through a stream backed by a file in a test directory. Save puts
 * a sorted list into a stream opened with stCreate and closes it; LoadedNames opens the file, gets
 * the list back and joins its names, so a round trip shows content and order. Status is read after
 * Close, when the file takes its new content. Several failure tests also check that the older file
 * is unchanged.
 */
#include "objects/TBufStream.h"

#include "TestItems.h"
#include "host/FileTestDirectory.h"

#include <gtest/gtest.h>

namespace {

class TBufStreamTest : public ::testing::Test {
protected:
    // Saves a sorted list of the given names; returns the status after closing.
    int Save(const std::string& name, std::initializer_list<const char*> names) {
        TNamedList list(10, 5);
        for (const char* itemName : names) {
            list.Insert(Item(itemName));
        }
        TBufStream stream(registry, name, stCreate);
        stream.Put(list);
        stream.Close();
        return stream.Status();
    }

    std::string LoadedNames(const std::string& name, int& status) {
        TBufStream stream(registry, name, stOpen);
        const auto list = stream.GetAs<TNamedList>();
        stream.Close();
        status = stream.Status();
        std::string names;
        // GetAs gives null when loading fails, so the names stay empty and only the status tells
        // this from an empty list.
        if (list) {
            for (const auto& item : *list) {
                names += item->Name;
            }
        }
        return names;
    }

    TFileTestDirectory dir;
    TStreamRegistry registry = TestRegistry();
};

TEST_F(TBufStreamTest, SavedObjectLoadsBack) {
    EXPECT_EQ(Save(dir / "list.vud", {"b", "a", "c"}), stOk);
    int status = -99;
    EXPECT_EQ(LoadedNames(dir / "list.vud", status), "abc");
    EXPECT_EQ(status, stOk);
    EXPECT_EQ(dir.Entries(), "list.vud");
}

// Loading needs no write permission, and it finds a name written in another case.
TEST_F(TBufStreamTest, ReadOnlyFileInOtherCaseLoads) {
    ASSERT_EQ(Save(dir / "rock.vud", {"x"}), stOk);
    dir.SetMode("rock.vud", 0444);
    int status = -99;
    EXPECT_EQ(LoadedNames(dir / "ROCK.VUD", status), "x");
    EXPECT_EQ(status, stOk);
}

TEST_F(TBufStreamTest, MissingFileCannotBeOpened) {
    int status = 0;
    EXPECT_EQ(LoadedNames(dir / "missing.vud", status), "");
    EXPECT_EQ(status, stOpenError);
}

TEST_F(TBufStreamTest, ShortFileFailsToLoad) {
    // 0xCA 0x00 is 202, the type number of TNamedList, low byte first; the two bytes after it are
    // too few for the list's own data.
    dir.Write("short.vud", std::string("\xCA\x00\x01\x00", 4));
    int status = 0;
    EXPECT_EQ(LoadedNames(dir / "short.vud", status), "");
    EXPECT_EQ(status, stReadError);
}

TEST_F(TBufStreamTest, FileThatCannotBeCreatedFailsAndTheOldOneStays) {
    EXPECT_EQ(Save(dir / "missing/list.vud", {"a"}), stOpenError);
    dir.Write("locked.vud", "old");
    dir.SetMode("locked.vud", 0444);
    // The directory can be written, yet the read-only mode of the file itself is enough to refuse
    // the save.
    EXPECT_EQ(Save(dir / "locked.vud", {"a"}), stOpenError);
    EXPECT_EQ(dir.Read("locked.vud"), "old");
}

TEST_F(TBufStreamTest, WriteFailureIsReportedAndTheOldFileStays) {
    dir.Write("list.vud", "old");
    // The two names alone take 11 bytes, so writing runs into the limit of 4.
    const TFileSizeLimit limit(4);
    EXPECT_EQ(Save(dir / "list.vud", {"first", "second"}), stWriteError);
    EXPECT_EQ(dir.Read("list.vud"), "old");
}

TEST_F(TBufStreamTest, FailedPutLeavesTheOldFileUnchanged) {
    dir.Write("list.vud", "old");
    class TStranger : public TObject {};
    TBufStream stream(registry, dir / "list.vud", stCreate);
    // TStranger has no number in the registry, so Put fails the stream and Close then leaves the
    // file alone.
    stream.Put(TStranger());
    stream.Close();
    EXPECT_EQ(stream.Status(), stUnregisteredType);
    EXPECT_EQ(dir.Read("list.vud"), "old");
    EXPECT_EQ(dir.Entries(), "list.vud");
}

TEST_F(TBufStreamTest, NothingIsWrittenUntilClose) {
    {
        TBufStream stream(registry, dir / "list.vud", stCreate);
        stream.Put(TNamedList(1, 1));
        EXPECT_EQ(dir.Entries(), "");
    }
    EXPECT_EQ(dir.Entries(), "");
}

// Far more than the stream keeps in memory before writing to the file.
TEST_F(TBufStreamTest, ALargeSaveReplacesTheFileOnlyWhenClosed) {
    TNamedList list(6000, 1);
    // Each name has 6 digits and 240 letters, within the 255 characters a stored string can hold.
    // The numbers are all different, so no item is refused as a duplicate.
    for (int i = 0; i < 6000; ++i) {
        list.Insert(Item(std::to_string(100000 + i) + std::string(240, 'n')));
    }
    TStream memory(registry);
    memory.Put(list);
    dir.Write("list.vud", "old");
    {
        // Leaving the scope without Close gives up the save.
        TBufStream unclosed(registry, dir / "list.vud", stCreate);
        unclosed.Put(list);
        EXPECT_EQ(dir.Read("list.vud"), "old");
    }
    EXPECT_EQ(dir.Entries(), "list.vud");
    {
        const TFileSizeLimit limit(100000);
        TBufStream failing(registry, dir / "list.vud", stCreate);
        failing.Put(list);
        failing.Close();
        EXPECT_EQ(failing.Status(), stWriteError);
        EXPECT_EQ(dir.Read("list.vud"), "old");
        EXPECT_EQ(dir.Entries(), "list.vud");
    }
    TBufStream stream(registry, dir / "list.vud", stCreate);
    stream.Put(list);
    stream.Close();
    EXPECT_EQ(stream.Status(), stOk);
    EXPECT_EQ(dir.Read("list.vud"), memory.Bytes());
    EXPECT_EQ(dir.Entries(), "list.vud");
}

} // namespace
