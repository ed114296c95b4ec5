/*
 * Checks reading whole files, reading only their start, saving and stamping, on real files in the
 * fixture's directory. A read fills either a string or a shared TFileBytes, whose bytes may be the
 * file's own mapped pages; the last two tests disturb such a mapping with a second process and
 * with a signal. Saves are judged by the contents, mode and links they leave and by the directory
 * listing, where a forgotten temporary file would show. Some outputs start as "stale", so that a
 * call which fails to clear them is noticed.
 */
#include "host/FileContents.h"

#include "host/FileSave.h"
#include "host/FileTestDirectory.h"
#include "host/ProcessTestTools.h"
#include "host/TLeasedMapping.h"

#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using host::FileStatus;

class FileContentsTest : public ::testing::Test {
protected:
    mode_t ModeOf(const std::string& leaf) const {
        struct stat info {};
        ::stat((dir / leaf).c_str(), &info);
        // Keeps the permission, set-id and sticky bits and drops the file type. As info starts
        // zeroed, a file that cannot be examined gives 0.
        return info.st_mode & 07777;
    }

    TFileTestDirectory dir;
};

// Bytes that repeat nowhere, so that a part read into the wrong place shows.
std::string Unrepeated(size_t size) {
    std::string bytes(size, '\0');
    // The sequence depends only on the size, so the same size gives the same bytes in every run.
    // Setting the lowest bit makes the seed odd: 70000 starts from 70001.
    uint32_t state = static_cast<uint32_t>(size) | 1;
    for (char& byte : bytes) {
        state = state * 1664525 + 1013904223;
        // The top byte is taken because the low bits of such a generator repeat after short
        // cycles; the state itself wraps at 32 bits.
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

// Small files, and large ones that are read in parts side by side (parts that end at the
// file's end or not).
TEST_F(FileContentsTest, ReadsEveryByteOfTheFile) {
    for (const size_t size : {size_t{70000}, size_t{16} << 20, (size_t{17} << 20) + 3}) {
        const std::string bytes = Unrepeated(size);
        dir.Write("big.vud", bytes);
        std::string read;
        EXPECT_EQ(host::ReadFileContents(dir / "big.vud", read), FileStatus::Ok);
        // Compared inside EXPECT_TRUE so that a failure prints the size and not megabytes of data.
        EXPECT_TRUE(read == bytes) << size;
    }
    std::string read;

    dir.Write("empty.vud", "");
    // Old text in the string shows that reading an empty file clears it rather than leaving it
    // alone.
    read = "stale";
    EXPECT_EQ(host::ReadFileContents(dir / "empty.vud", read), FileStatus::Ok);
    EXPECT_EQ(read, "");
}

// Sizes on both sides of the large pages the reader's own memory may come in.
TEST_F(FileContentsTest, BytesReadIntoTheirOwnMemoryAreACopyOfTheFile) {
    for (const size_t size :
         {size_t{0}, size_t{70000}, (size_t{3} << 20) + 5, (size_t{17} << 20) + 1}) {
        const std::string bytes = Unrepeated(size);
        dir.Write("cat.vud", bytes);
        std::shared_ptr<const host::TFileBytes> read;
        ASSERT_EQ(host::ReadFileContents(dir / "cat.vud", read), FileStatus::Ok);
        ASSERT_NE(read, nullptr);
        // The file cut short and rewritten in place by someone else: the bytes stay as read.
        dir.Write("cat.vud", "other");
        EXPECT_TRUE(read->View() == bytes) << size;
    }
}

TEST_F(FileContentsTest, ReadOnlyFileIsReadAndOtherCaseIsFound) {
    dir.Write("rock.vud", "data");
    dir.SetMode("rock.vud", 0444);
    std::string read;
    EXPECT_EQ(host::ReadFileContents(dir / "ROCK.VUD", read), FileStatus::Ok);
    EXPECT_EQ(read, "data");
}

TEST_F(FileContentsTest, MissingFileOrDirectoryCannotBeOpened) {
    std::filesystem::create_directory(dir / "folder");
    std::string read = "stale";
    EXPECT_EQ(host::ReadFileContents(dir / "missing.vud", read), FileStatus::CannotOpen);
    // The output is emptied on failure as well, so a caller cannot take earlier contents for the
    // file's.
    EXPECT_EQ(read, "");
    EXPECT_EQ(host::ReadFileContents(dir / "folder", read), FileStatus::CannotOpen);
}

TEST_F(FileContentsTest, SaveCreatesOrReplacesTheFileAndLeavesNoTemporaryFile) {
    EXPECT_EQ(host::SaveFileContents(dir / "new.vud", "first"), FileStatus::Ok);
    EXPECT_EQ(dir.Read("new.vud"), "first");
    // The explicit length keeps the zero byte in the middle, which a plain C string would treat as
    // its end.
    EXPECT_EQ(host::SaveFileContents(dir / "new.vud", std::string("a\0b", 3)), FileStatus::Ok);
    EXPECT_EQ(dir.Read("new.vud"), std::string("a\0b", 3));
    EXPECT_EQ(dir.Entries(), "new.vud");
}

TEST_F(FileContentsTest, SaveReplacesTheFileFoundInOtherCase) {
    dir.Write("artisti.cod", "old");
    EXPECT_EQ(host::SaveFileContents(dir / "ARTISTI.COD", "new"), FileStatus::Ok);
    // The name on disk keeps its own case; a save that took the given name literally would leave
    // two entries on a case-sensitive file system.
    EXPECT_EQ(dir.Entries(), "artisti.cod");
    EXPECT_EQ(dir.Read("artisti.cod"), "new");
}

TEST_F(FileContentsTest, SaveKeepsPermissionsAndFollowsSymbolicLinks) {
    dir.Write("real.vud", "old");
    dir.SetMode("real.vud", 0640);
    // Renaming a new file over the link would replace the link itself, and the new file would
    // bring its own mode. The save therefore has to work on the link's target and carry 0640 over.
    std::filesystem::create_symlink(dir / "real.vud", dir / "link.vud");
    EXPECT_EQ(host::SaveFileContents(dir / "link.vud", "new"), FileStatus::Ok);
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.vud"));
    EXPECT_EQ(dir.Read("real.vud"), "new");
    EXPECT_EQ(ModeOf("real.vud"), 0640u);
}

TEST_F(FileContentsTest, ReadOnlyFileIsNotReplaced) {
    dir.Write("locked.vud", "old");
    dir.SetMode("locked.vud", 0444);
    // Renaming over a file needs write permission on the directory, not on the file, so the
    // refusal does not come from the rename by itself.
    EXPECT_EQ(host::SaveFileContents(dir / "locked.vud", "new"), FileStatus::CannotCreate);
    EXPECT_EQ(dir.Read("locked.vud"), "old");
    EXPECT_EQ(dir.Entries(), "locked.vud");
}

TEST_F(FileContentsTest, OnlyRegularFilesAreReadOrReplaced) {
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    std::string read;
    // A plain blocking open of a pipe waits for a writer, and /dev/zero below never ends, so a
    // reader that did not look at the file type first would hang here or run on.
    EXPECT_EQ(host::ReadFileContents(dir / "pipe", read), FileStatus::CannotOpen);
    EXPECT_EQ(host::SaveFileContents(dir / "pipe", "x"), FileStatus::CannotCreate);
    EXPECT_EQ(host::ReadFileContents("/dev/zero", read), FileStatus::CannotOpen);
    EXPECT_EQ(dir.Entries(), "pipe");
}

TEST_F(FileContentsTest, SaveIntoMissingDirectoryCannotCreate) {
    EXPECT_EQ(host::SaveFileContents(dir / "missing/new.vud", "x"), FileStatus::CannotCreate);
    // A path that ends in a slash names no file to create, even though the directory exists.
    EXPECT_EQ(host::SaveFileContents(dir.Path() + "/", "x"), FileStatus::CannotCreate);
}

TEST_F(FileContentsTest, SaveOverADirectoryFailsAndRemovesTheTemporaryFile) {
    std::filesystem::create_directory(dir / "folder");
    dir.Write("folder/inside", "");
    // Which failure is reported is left open; what counts is that the folder stays and nothing is
    // left beside it.
    EXPECT_NE(host::SaveFileContents(dir / "folder", "x"), FileStatus::Ok);
    EXPECT_EQ(dir.Entries(), "folder");
}

TEST_F(FileContentsTest, WriteFailureLeavesTheOldFileAndNoTemporaryFile) {
    dir.Write("cat.vud", "old contents");
    FileStatus status = FileStatus::Ok;
    {
        // The block ends the limit before the checks below, because a limit on file size would
        // also apply to whatever the test program writes. The 4096 characters are well beyond 64.
        const TFileSizeLimit limit(64);
        status = host::SaveFileContents(dir / "cat.vud", std::string(4096, 'x'));
    }
    EXPECT_EQ(status, FileStatus::WriteFailed);
    EXPECT_EQ(dir.Read("cat.vud"), "old contents");
    EXPECT_EQ(dir.Entries(), "cat.vud");
}

// The shift is done in 64 bits, since 64 << 30 is 2 to the power of 36 and does not fit a 32-bit
// int.
constexpr uint64_t SixtyFourGigabytes = uint64_t{64} << 30;

TEST_F(FileContentsTest, FileAboveTheBoundIsRefusedWithoutBeingRead) {
    // Reading 64 GB would run out of memory long before it ended.
    dir.WriteSparse("huge.vud", SixtyFourGigabytes);
    std::string read = "stale";
    std::string reason;
    EXPECT_EQ(host::ReadFileContents(dir / "huge.vud", read, 1000, &reason), FileStatus::TooLarge);
    EXPECT_EQ(read, "");
    EXPECT_EQ(reason, "File too large");

    dir.Write("bound.vud", std::string(1000, 'b'));
    // The bound is inclusive: 1000 bytes pass with a bound of 1000 and are refused with 999.
    EXPECT_EQ(host::ReadFileContents(dir / "bound.vud", read, 1000), FileStatus::Ok);
    EXPECT_EQ(read.size(), 1000u);
    EXPECT_EQ(host::ReadFileContents(dir / "bound.vud", read, 999), FileStatus::TooLarge);

    std::shared_ptr<const host::TFileBytes> bytes;
    EXPECT_EQ(host::ReadFileContents(dir / "huge.vud", bytes, 1000, &reason), FileStatus::TooLarge);
    EXPECT_EQ(bytes, nullptr);
    EXPECT_EQ(host::ReadFileContents(dir / "bound.vud", bytes, 999), FileStatus::TooLarge);
    EXPECT_EQ(bytes, nullptr);
    ASSERT_EQ(host::ReadFileContents(dir / "bound.vud", bytes, 1000), FileStatus::Ok);
    EXPECT_EQ(bytes->View(), std::string(1000, 'b'));
}

TEST_F(FileContentsTest, ReadingTheStartReadsNoMore) {
    dir.WriteSparse("huge.cfg", SixtyFourGigabytes);
    std::string read;
    EXPECT_EQ(host::ReadFileStart(dir / "huge.cfg", read, 18), FileStatus::Ok);
    // The unwritten part of a sparse file reads as zero bytes.
    EXPECT_EQ(read, std::string(18, '\0'));

    dir.Write("short.cfg", "abc");
    // A file shorter than the amount asked for is no error; the string simply holds what there is.
    EXPECT_EQ(host::ReadFileStart(dir / "short.cfg", read, 18), FileStatus::Ok);
    EXPECT_EQ(read, "abc");
    EXPECT_EQ(host::ReadFileStart(dir / "missing.cfg", read, 18), FileStatus::CannotOpen);
}

TEST_F(FileContentsTest, AFileThatCannotBeReadGivesTheSystemsReason) {
    dir.Write("locked.cod", "codes");
    // Mode 0 denies everyone but root. The directory is opened to others right after, so that the
    // refusal comes from the file and not from the path to it.
    dir.SetMode("locked.cod", 0);
    ::chmod(dir.Path().c_str(), 0755);
    const std::string name = dir / "locked.cod";
    // Run without privileges because root would read the file in spite of its mode. Status and
    // reason come back as one string, with 1 meaning that the status was CannotOpen.
    EXPECT_EQ(RunUnprivileged([&name] {
                  std::string bytes;
                  std::string reason;
                  const FileStatus status = host::ReadFileContents(name, bytes, 100, &reason);
                  return std::to_string(status == FileStatus::CannotOpen) + " " + reason;
              }),
              "1 Permission denied");

    std::string bytes;
    std::string reason = "stale";
    EXPECT_EQ(host::ReadFileContents(dir / "missing.cod", bytes, 100, &reason),
              FileStatus::CannotOpen);
    // A missing file is reported without a reason, and text from an earlier call is cleared.
    EXPECT_EQ(reason, "");
}

// Temporary files of every kind beside cat.vud; the save removes only the leftovers of saves of
// cat.vud that no save holds.
TEST_F(FileContentsTest, SaveRemovesOnlyItsOwnLeftoverTemporaryFiles) {
    dir.Write("cat.vud", "old");
    // A leftover is a dot, the file's name, a dot and exactly six letters or digits. The first two
    // names fit and are removed; held00 fits but is locked. The others have five or seven
    // characters, an extra part, another file's name, no leading dot or a hyphen.
    for (const char* leaf : {".cat.vud.Ab3xYz", ".cat.vud.000000", ".cat.vud.held00",
                             ".cat.vud.Ab3xY", ".cat.vud.Ab3xYz7", ".cat.vud.save.Ab3xYz",
                             ".dog.vud.Ab3xYz", "cat.vud.Ab3xYz", ".cat.vud.Ab-xYz"}) {
        dir.Write(leaf, "partial");
    }
    // A save of another program still writing its temporary file holds a lock on it.
    const int held = ::open((dir / ".cat.vud.held00").c_str(), O_RDONLY);
    // A flock lock belongs to the open file, not to the process, so a lock taken here conflicts
    // with the save's own attempt although both run in one process. The descriptor has to stay
    // open until the save is over.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    EXPECT_EQ(host::SaveFileContents(dir / "cat.vud", "new"), FileStatus::Ok);
    ::close(held);

    EXPECT_EQ(dir.Read("cat.vud"), "new");
    EXPECT_EQ(dir.Entries(), ".cat.vud.Ab-xYz .cat.vud.Ab3xY .cat.vud.Ab3xYz7 .cat.vud.held00 "
                             ".cat.vud.save.Ab3xYz .dog.vud.Ab3xYz cat.vud cat.vud.Ab3xYz");
}

TEST_F(FileContentsTest, StampFollowsTheFileASaveReplaces) {
    EXPECT_FALSE(host::FileStampOf(dir / "rock.vud"));
    dir.Write("rock.vud", "first");
    std::filesystem::create_symlink(dir / "rock.vud", dir / "link.vud");
    const std::optional<host::TFileStamp> stamp = host::FileStampOf(dir / "ROCK.VUD");
    ASSERT_TRUE(stamp);
    EXPECT_EQ(stamp->Size, 5u);
    // Equal although one name differs in case and the other is a link: both lead to the same file,
    // and the stamp holds the path found.
    EXPECT_EQ(host::FileStampOf(dir / "link.vud"), stamp);

    ASSERT_EQ(host::SaveFileContents(dir / "rock.vud", "second"), FileStatus::Ok);
    const std::optional<host::TFileStamp> after = host::FileStampOf(dir / "rock.vud");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->Path, stamp->Path);
    // The path is unchanged, but the size alone already differs, 5 bytes against 6.
    EXPECT_NE(after, stamp);
}

} // namespace

namespace {

// A large file's bytes are its own pages, mapped: when another program cuts the file short or
// writes into it, they are copied first, so they stay as read and reading them never faults.
TEST_F(FileContentsTest, MappedBytesStayAsReadWhenAnotherProgramCutsOrRewritesTheFile) {
    // Large enough to be mapped where leases are given, and not a whole number of pages, so the
    // last page is only partly filled.
    const size_t size = (size_t{5} << 20) + 7;
    for (const bool cut : {true, false}) {
        const std::string bytes = Unrepeated(size);
        dir.Write("cat.vud", bytes);
        std::shared_ptr<const host::TFileBytes> read;
        ASSERT_EQ(host::ReadFileContents(dir / "cat.vud", read), FileStatus::Ok);
        if (!read->InFile()) {
            GTEST_SKIP() << "the file system gives no lease: the bytes were read, not mapped";
        }
        const std::string path = dir / "cat.vud";
        // Changing the file blocks until the lease holder reacts, and the holder is this process,
        // so a child makes the change. It leaves by _exit, which skips the exit handlers and
        // destructors it inherited from the test program.
        const pid_t child = ::fork();
        if (child == 0) {
            // Either waits until the lease has been given back.
            bool done = false;
            if (cut) {
                done = ::truncate(path.c_str(), 0) == 0;
            } else {
                const int file = ::open(path.c_str(), O_WRONLY);
                done = file >= 0 && ::pwrite(file, "other", 5, 0) == 5 && ::close(file) == 0;
            }
            ::_exit(done ? 0 : 1);
        }
        int status = 0;
        // The lease signal may arrive during this wait; a wait cut short by it would return -1 and
        // fail here.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cut;
        // The bytes have moved out of the file into memory of their own, which is why View still
        // matches after the change.
        EXPECT_FALSE(read->InFile()) << cut;
        EXPECT_TRUE(read->View() == bytes) << cut;
        // Shows that the child's change did reach the file: nothing is left after the cut, and the
        // first five bytes are new after the rewrite.
        EXPECT_EQ(dir.Read("cat.vud").substr(0, 5), cut ? "" : "other");
    }
}

} // namespace

namespace {

volatile sig_atomic_t SignalsSeen = 0;
extern "C" void CountSignal(int) {
    SignalsSeen = SignalsSeen + 1;
}

// The signal that tells of a lease break is, for any other use (a program sending it), the
// business of the handler it had before: the terminal's, which ends the program.
TEST_F(FileContentsTest, TheLeaseSignalSentByAProgramReachesTheHandlerItHadBefore) {
    const int signal = host::TLeasedMapping::BreakSignal();
    struct sigaction count {};
    struct sigaction before {};
    count.sa_handler = CountSignal;
    sigemptyset(&count.sa_mask);
    // Installed before the file is read, so that this is the handler in place when the mapping is
    // set up.
    ASSERT_EQ(::sigaction(signal, &count, &before), 0);
    dir.Write("cat.vud", Unrepeated(size_t{3} << 20));
    std::shared_ptr<const host::TFileBytes> read;
    ASSERT_EQ(host::ReadFileContents(dir / "cat.vud", read), FileStatus::Ok);
    if (!read->InFile()) {
        ::sigaction(signal, &before, nullptr);
        GTEST_SKIP() << "the file system gives no lease: the bytes were read, not mapped";
    }
    // A signal that a process sends itself is delivered before kill returns, provided it is not
    // blocked and no other thread can take it, so the count can be checked at once.
    SignalsSeen = 0;
    ::kill(::getpid(), signal);
    EXPECT_EQ(SignalsSeen, 1);
    EXPECT_TRUE(read->InFile()) << "a signal sent by a program broke the lease";
    // The mapping is released first, while the handling of its signal still stands; only then does
    // the action from before the test return.
    read.reset();
    ::sigaction(signal, &before, nullptr);
}

} // namespace
