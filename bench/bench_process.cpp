// The whole program as a person starts it from a terminal with a catalogue named on the command
// line: started on a pseudo-terminal of 80 x 25, timed until the catalogue's information box
// shows and until the program has exited again (the box closed with Enter, then Alt-X), with
// its peak memory (VmHWM), beside `cat` of the same file to /dev/null. The page cache is warmed
// first; each figure is the median of the runs.
//
//   bench_process [--runs N] [--shape full|short|typical] [--catalogue FILE] [PROGRAM...]
//
// PROGRAM defaults to the duvizo beside this executable; name several (for instance an older
// build) to compare them in one run. Without --catalogue the catalogue of the shape is built
// (full: 16,380 records of 70 tracks, the largest the format holds; short: the same with track
// titles of at most 25 characters; typical: 2,000 records of 12 tracks).
#include "BenchCatalogue.h"
#include "PseudoTerminal.h"
#include "host/FileSave.h"
#include "model/CatalogueFile.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

constexpr auto RunTimeout = std::chrono::seconds(120);

struct TRun {
    double LoadedSeconds = 0; // start until the information box showed
    double ExitSeconds = 0;   // start until the program had exited
    long PeakKilobytes = 0;
    double UserSeconds = 0; // processor time in the program, and in the system for it
    double SystemSeconds = 0;
    long PageFaults = 0;
};

struct TOptions {
    int Runs = 5;
    TCatalogueShape Shape = FullCatalogue;
    std::string Catalogue;
    std::vector<std::string> Programs;
};

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "bench_process: %s\n", message.c_str());
    std::exit(1);
}

double Seconds(TClock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

std::string Beside(const std::string& leaf) {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / leaf).string();
}

TOptions ParseOptions(int argc, char** argv) {
    TOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--runs" && hasValue) {
            options.Runs = std::max(1, std::atoi(argv[++i]));
        } else if (argument == "--shape" && hasValue) {
            const std::string shape = argv[++i];
            if (shape == "full") {
                options.Shape = FullCatalogue;
            } else if (shape == "short") {
                options.Shape = FullCatalogueShortTitles;
            } else if (shape == "typical") {
                options.Shape = TypicalCatalogue;
            } else {
                Fail("unknown shape " + shape);
            }
        } else if (argument == "--catalogue" && hasValue) {
            options.Catalogue = argv[++i];
        } else if (argument.starts_with("--")) {
            Fail("usage: bench_process [--runs N] [--shape full|short|typical] "
                 "[--catalogue FILE] [PROGRAM...]");
        } else {
            options.Programs.push_back(std::filesystem::absolute(argument).string());
        }
    }
    if (options.Programs.empty()) {
        options.Programs.push_back(Beside("duvizo"));
    }
    return options;
}

// A directory of its own for each program: the catalogue as BENCH.vud and the artist code
// table beside it, so that the program neither creates the table nor reads anything left by
// another. Made empty, or as a copy of another.
class TRunDirectory {
public:
    TRunDirectory() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "duvizo-process-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            Fail("cannot make a directory");
        }
        path = pattern;
    }
    explicit TRunDirectory(const TRunDirectory& original) : TRunDirectory() {
        for (const char* leaf : {"BENCH.vud", "ARTISTI.COD"}) {
            std::filesystem::copy_file(original.path + "/" + leaf, path + "/" + leaf);
        }
    }
    ~TRunDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TRunDirectory& operator=(const TRunDirectory&) = delete;

    const std::string& Path() const { return path; }

private:
    std::string path;
};

double Seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

// Waits for the child and gives what it used: its peak memory, processor time and page faults.
TRun Reap(pid_t child) {
    int status = 0;
    rusage usage{};
    while (::wait4(child, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            Fail("wait4 failed");
        }
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        Fail("a measured program did not end normally");
    }
    TRun run;
    run.PeakKilobytes = usage.ru_maxrss;
    run.UserSeconds = Seconds(usage.ru_utime);
    run.SystemSeconds = Seconds(usage.ru_stime);
    run.PageFaults = usage.ru_minflt + usage.ru_majflt;
    return run;
}

TRun RunProgram(const std::string& program, const std::string& directory,
                const std::string& marker) {
    int terminal = -1;
    const TClock::time_point start = TClock::now();
    const pid_t child = StartOnTerminal(program, terminal, [&directory] {
        if (::chdir(directory.c_str()) != 0) {
            ::_exit(126);
        }
    });
    if (child < 0) {
        Fail("forkpty failed");
    }
    const TClock::time_point deadline = start + RunTimeout;
    std::string seen;
    if (!ReadTerminalUntil(terminal, marker, seen, deadline)) {
        ::kill(child, SIGKILL);
        Reap(child);
        Fail(program + " never showed \"" + marker + "\"");
    }
    const TClock::time_point loaded = TClock::now();
    // Enter closes the information box, Escape x is Alt-X.
    const char keys[] = "\r\033x";
    if (::write(terminal, keys, sizeof keys - 1) != static_cast<ssize_t>(sizeof keys - 1)) {
        Fail("cannot type into the terminal");
    }
    while (ReadTerminalUntil(terminal, "\x01never\x01", seen, deadline)) {
    }
    TRun run = Reap(child);
    const TClock::time_point end = TClock::now();
    ::close(terminal);
    run.LoadedSeconds = Seconds(loaded - start);
    run.ExitSeconds = Seconds(end - start);
    return run;
}

TRun RunCat(const std::string& file) {
    const TClock::time_point start = TClock::now();
    const pid_t child = ::fork();
    if (child < 0) {
        Fail("fork failed");
    }
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        if (null < 0 || ::dup2(null, STDOUT_FILENO) < 0) {
            ::_exit(126);
        }
        ::execlp("cat", "cat", file.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    TRun run = Reap(child);
    run.ExitSeconds = Seconds(TClock::now() - start);
    return run;
}

// Writes the catalogue (built or copied), its artist code table and the text its information
// box shows into the directory. This runs in a child process of its own: a child inherits its
// parent's resident size as the start of its peak, so the parent stays small for the figures
// of the programs it starts to be their own.
void Prepare(const TOptions& options, const std::string& directory) {
    std::string catalogueBytes;
    std::string artistCodeBytes;
    if (!options.Catalogue.empty()) {
        if (host::ReadFileContents(options.Catalogue, catalogueBytes) != host::FileStatus::Ok) {
            Fail("cannot read " + options.Catalogue);
        }
        EncodeArtistCodes(TArtistCodeTable(), artistCodeBytes);
    } else {
        const TBenchCatalogue sample(options.Shape);
        EncodeCatalogue(*sample.Catalogue, catalogueBytes);
        EncodeArtistCodes(sample.ArtistCodes, artistCodeBytes);
    }
    const TReadResult<TMusicCollection> read = DecodeCatalogue(catalogueBytes);
    if (read.Status != 0 || read.Object->RecordCount() == 0) {
        Fail("the catalogue cannot be read, or is empty");
    }
    const std::string marker = std::to_string(read.Object->RecordCount()) + " records, " +
                               std::to_string(read.Object->TrackCount()) + " tracks";
    const std::pair<const char*, const std::string*> files[] = {
        {"BENCH.vud", &catalogueBytes}, {"ARTISTI.COD", &artistCodeBytes}, {"marker", &marker}};
    for (const auto& [leaf, bytes] : files) {
        if (host::SaveFileContents(directory + "/" + leaf, *bytes) != host::FileStatus::Ok) {
            Fail("cannot write into " + directory);
        }
    }
}

void PrepareInChild(const TOptions& options, const std::string& directory) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        Fail("fork failed");
    }
    if (child == 0) {
        Prepare(options, directory);
        std::fflush(nullptr);
        ::_exit(0);
    }
    Reap(child);
}

std::string ReadMarker(const std::string& directory) {
    std::string marker;
    if (host::ReadFileContents(directory + "/marker", marker) != host::FileStatus::Ok) {
        Fail("the catalogue was not prepared");
    }
    return marker;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct TSummary {
    double Loaded = 0;
    double Exit = 0;
    double PeakMegabytes = 0;
    double User = 0;
    double System = 0;
    double PageFaults = 0;
};

TSummary Summarise(const std::vector<TRun>& runs) {
    std::vector<double> figures[6];
    for (const TRun& run : runs) {
        figures[0].push_back(run.LoadedSeconds);
        figures[1].push_back(run.ExitSeconds);
        figures[2].push_back(static_cast<double>(run.PeakKilobytes) * 1024 / 1e6);
        figures[3].push_back(run.UserSeconds);
        figures[4].push_back(run.SystemSeconds);
        figures[5].push_back(static_cast<double>(run.PageFaults));
    }
    return {Median(figures[0]), Median(figures[1]), Median(figures[2]),
            Median(figures[3]), Median(figures[4]), Median(figures[5])};
}

} // namespace

int main(int argc, char** argv) {
    const TOptions options = ParseOptions(argc, argv);
    const TRunDirectory prepared;
    PrepareInChild(options, prepared.Path());
    const std::string marker = ReadMarker(prepared.Path());
    const double fileMegabytes =
        static_cast<double>(std::filesystem::file_size(prepared.Path() + "/BENCH.vud")) / 1e6;
    std::printf("catalogue: %.2f MB, %s\n", fileMegabytes, marker.c_str());

    std::vector<std::unique_ptr<TRunDirectory>> directories;
    for (size_t p = 0; p < options.Programs.size(); ++p) {
        directories.push_back(std::make_unique<TRunDirectory>(prepared));
    }
    const std::string catFile = prepared.Path() + "/BENCH.vud";
    RunCat(catFile); // warms the page cache

    // The programs and cat take turns, so that a change in the machine's load meets them all.
    std::vector<TRun> catRuns;
    std::vector<std::vector<TRun>> programRuns(options.Programs.size());
    for (int run = 0; run < options.Runs; ++run) {
        catRuns.push_back(RunCat(catFile));
        for (size_t p = 0; p < options.Programs.size(); ++p) {
            programRuns[p].push_back(
                RunProgram(options.Programs[p], directories[p]->Path(), marker));
        }
    }

    const TSummary cat = Summarise(catRuns);
    std::printf("%-8s %10s %10s %7s %10s %7s %8s %8s %8s\n", "", "loaded", "exited", "x cat",
                "VmHWM", "x file", "user", "system", "faults");
    const auto print = [&](const char* name, const TSummary& figures, const std::string& what) {
        std::printf("%-8s %8.1fms %8.1fms %7.1f %8.1fMB %7.2f %6.1fms %6.1fms %8.0f  %s\n", name,
                    figures.Loaded * 1e3, figures.Exit * 1e3, figures.Exit / cat.Exit,
                    figures.PeakMegabytes, figures.PeakMegabytes / fileMegabytes,
                    figures.User * 1e3, figures.System * 1e3, figures.PageFaults, what.c_str());
    };
    print("cat", cat, "(its peak includes this program's own resident size at the start)");
    for (size_t p = 0; p < options.Programs.size(); ++p) {
        print("program", Summarise(programRuns[p]), options.Programs[p]);
    }
    return 0;
}
