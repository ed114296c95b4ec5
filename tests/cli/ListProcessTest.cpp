// "duvizo --list" as a whole process: the real program, started with its standard output and
// error on pipes, under the conditions a shell can give it (a memory limit, a reader that stops
// early).

#include "ListFixture.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <optional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

std::string ProgramPath() {
    const char* dir = std::getenv("DUVIZO_BIN_DIR");
    return std::string(dir != nullptr && *dir != '\0' ? dir : DUVIZO_TEST_BIN_DIR) + "/duvizo";
}

// How the program is started.
struct TStart {
    std::vector<std::string> Arguments;
    std::optional<rlim_t> AddressSpace; // a limit of the process's memory, in bytes
    bool PipeSignalIgnored = false;     // as a parent that ignores SIGPIPE leaves it
    std::optional<size_t> ReadAtMost;   // the reader of standard output stops after this much
};

struct TEnded {
    std::optional<int> Status; // the exit status, or nullopt when a signal ended the program
    int Signal = 0;
    std::string Out;
    std::string Err;
};

class ListProcessTest : public ListFixture {
protected:
    TEnded Start(const TStart& start) {
        std::vector<std::string> argv = {ProgramPath(), "--list"};
        argv.insert(argv.end(), start.Arguments.begin(), start.Arguments.end());
        std::vector<char*> pointers;
        for (std::string& argument : argv) {
            pointers.push_back(argument.data());
        }
        pointers.push_back(nullptr);
        const std::string errFile = dir / "err.txt";

        int output[2];
        if (::pipe(output) != 0) {
            ADD_FAILURE() << "no pipe";
            return {};
        }
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(output[0]);
            ::dup2(output[1], STDOUT_FILENO);
            const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(err, STDERR_FILENO);
            if (start.AddressSpace) {
                const rlimit limit{*start.AddressSpace, *start.AddressSpace};
                ::setrlimit(RLIMIT_AS, &limit);
            }
            if (start.PipeSignalIgnored) {
                std::signal(SIGPIPE, SIG_IGN);
            }
            ::execv(pointers[0], pointers.data());
            ::_exit(127);
        }
        ::close(output[1]);
        TEnded ended;
        char buffer[65536];
        for (;;) {
            const size_t wanted =
                start.ReadAtMost ? std::min(sizeof buffer, *start.ReadAtMost - ended.Out.size())
                                 : sizeof buffer;
            if (wanted == 0) {
                break;
            }
            const ssize_t count = ::read(output[0], buffer, wanted);
            if (count <= 0) {
                break;
            }
            ended.Out.append(buffer, static_cast<size_t>(count));
        }
        ::close(output[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (WIFEXITED(status)) {
            ended.Status = WEXITSTATUS(status);
        } else if (WIFSIGNALED(status)) {
            ended.Signal = WTERMSIG(status);
        }
        std::ifstream err(errFile, std::ios::binary);
        ended.Err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
        return ended;
    }

    // A catalogue whose listing of tracks takes some megabytes more than the program needs to
    // start, and fills a pipe many times over: 300 records of 70 tracks.
    void SaveLargeCatalogue() {
        for (int r = 0; r < 300; ++r) {
            std::vector<TTrackSpec> tracks;
            for (int t = 0; t < 70; ++t) {
                tracks.emplace_back("Track " + std::to_string(t) + " of a long play number " +
                                        std::to_string(r),
                                    3, 20);
            }
            Add(Record("Record number " + std::to_string(r), "Artist" + std::to_string(r % 50),
                       mdCD, tracks));
        }
        Save("BIG.vud");
    }
};

// However little memory the program is given, it ends by itself: with the listing, or with one
// message and status 2, never aborted by an exception that nothing caught.
TEST_F(ListProcessTest, OutOfMemoryEndsInOneMessageAndStatusTwo) {
    if (kSanitized) {
        GTEST_SKIP() << "the sanitizers reserve more address space than any limit here allows";
    }
    SaveLargeCatalogue();
    // The least address space in which the program starts at all (its shared libraries must be
    // mapped: a limit below that fails in the loader, before any code of ours runs).
    rlim_t starts = 8;
    while (starts < 1024 &&
           Start({{"--help"}, starts << 20, false, std::nullopt}).Status != std::optional(0)) {
        starts += 4;
    }
    ASSERT_LT(starts, 1024u) << "the program did not start in any limit tried";
    int refused = 0;
    int listed = 0;
    for (rlim_t megabytes = starts; megabytes <= starts + 40; megabytes += 4) {
        const TEnded ended =
            Start({{"--tracks", "--format=csv", "BIG"}, megabytes << 20, false, std::nullopt});
        ASSERT_TRUE(ended.Status) << megabytes << " MB: ended by signal " << ended.Signal << "\n"
                                  << ended.Err;
        if (*ended.Status == 0) {
            ++listed;
            EXPECT_EQ(ended.Err, "") << megabytes << " MB";
            continue;
        }
        ++refused;
        EXPECT_EQ(*ended.Status, 2) << megabytes << " MB\n" << ended.Err;
        EXPECT_EQ(std::count(ended.Err.begin(), ended.Err.end(), '\n'), 1) << megabytes << " MB\n"
                                                                           << ended.Err;
        EXPECT_TRUE(ended.Err.starts_with("duvizo: ")) << megabytes << " MB\n" << ended.Err;
    }
    EXPECT_GT(refused, 0) << "no limit was tight enough to matter";
    EXPECT_GT(listed, 0) << "no limit was loose enough to list";
}

// A reader that stops early (duvizo --list ... | head -1) ends the listing quietly, by SIGPIPE
// as other filters end, also when the parent left the signal ignored.
TEST_F(ListProcessTest, AReaderThatStopsEarlyEndsTheListingQuietly) {
    SaveLargeCatalogue();
    for (const bool ignored : {false, true}) {
        const TEnded ended = Start({{"--tracks", "BIG"}, std::nullopt, ignored, size_t{100}});
        EXPECT_EQ(ended.Out.substr(0, 6), "Track ") << ignored;
        EXPECT_FALSE(ended.Status) << "ignored: " << ignored << ", status " << *ended.Status;
        EXPECT_EQ(ended.Signal, SIGPIPE) << ignored;
        EXPECT_EQ(ended.Err, "") << ignored;
    }
}

// What reaches standard error cannot act on the terminal, whatever the options held.
TEST_F(ListProcessTest, HostileOptionValuesReachTheConsoleAsGlyphs) {
    const TEnded ended =
        Start({{"--medium=\x1B]0;PWNED\x07", "BIG"}, std::nullopt, false, std::nullopt});
    EXPECT_EQ(ended.Status, 2);
    EXPECT_EQ(ended.Err, "duvizo: --medium takes CD, LP, EP, SINGLE, CASSETTE or VIDEO, not "
                         "\"←]0;PWNED•\".\n"
                         "duvizo: try \"duvizo --list --help\" for the options.\n");
}

} // namespace
