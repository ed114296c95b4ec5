// A listing from the command line as a whole process: the tracks whose title holds "ROAD" in the
// largest catalogue the format holds (16,380 records of 70 tracks), written as CSV,
//   duvizo --list BENCH --tracks --title=ROAD --format=csv > file
// next to SQLite's own shell answering the same question from the same data, a database file
// holding the catalogue's tracks with the fields of the CSV (texts in UTF-8, times as M:SS):
//   sqlite3 -csv -header bench.db "select ... where upper(title) like '%ROAD%' order by title"
// Both start from files in the page cache and write their output to a file.
//
// The program is the duvizo beside this executable, or the one DUVIZO_PROGRAM names.
#include "BenchCatalogue.h"
#include "host/Cp437.h"
#include "model/CatalogueFile.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kIterations = 5;

std::string ProgramPath() {
    if (const char* named = std::getenv("DUVIZO_PROGRAM")) {
        return named;
    }
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "duvizo").string();
}

// Runs the command (looked for on PATH) with its standard output going to the file `output`
// (standard error is left as it is); its exit status, -1 when it could not be started or did
// not end normally. Spawned rather than forked: copying this large process's page tables
// would be timed with every run.
int Run(const std::vector<std::string>& command, const std::string& output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> arguments;
    for (const std::string& argument : command) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    pid_t child = 0;
    const int started =
        posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (started != 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

std::string Contents(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A play time as the CSV gives it: M:SS, empty for none.
std::string TimeText(TPlayTime time) {
    if (!PlayTimeKnown(time)) {
        return {};
    }
    const std::string seconds = std::to_string(time.Seconds);
    return std::to_string(time.Minutes) + ":" + (seconds.size() < 2 ? "0" : "") + seconds;
}

// The catalogue's tracks in an SQLite database file, one row per track with the CSV's fields.
void WriteSqliteCopy(const TMusicCollection& catalogue, const std::string& fileName) {
    sqlite3* db = nullptr;
    auto check = [&db](int status, int expected = SQLITE_OK) {
        if (status != expected) {
            throw std::runtime_error(sqlite3_errmsg(db));
        }
    };
    check(sqlite3_open(fileName.c_str(), &db));
    check(sqlite3_exec(db,
                       "create table tracks(title text, artist text, time text, "
                       "record_title text, record_artist text, medium text, number int); "
                       "begin",
                       nullptr, nullptr, nullptr));
    sqlite3_stmt* insert = nullptr;
    check(sqlite3_prepare_v2(db, "insert into tracks values (?, ?, ?, ?, ?, ?, ?)", -1, &insert,
                             nullptr));
    const char* media[] = {"LP", "Cassette", "CD", "Single", "EP", "Video"};
    for (const std::shared_ptr<TRecord>& record : catalogue.Records()) {
        const std::string recordTitle = host::Cp437ToUtf8(record->Title());
        const std::string recordArtist = host::Cp437ToUtf8(record->Artist());
        for (int n = 1; n <= record->TrackCount(); ++n) {
            const std::shared_ptr<TTrack> track = record->Track(n);
            const std::string texts[] = {host::Cp437ToUtf8(track->Title()),
                                         host::Cp437ToUtf8(track->Artist()),
                                         TimeText(track->Time()),
                                         recordTitle,
                                         recordArtist,
                                         media[record->Medium()]};
            for (int column = 0; column < 6; ++column) {
                check(sqlite3_bind_text(insert, column + 1, texts[column].c_str(), -1,
                                        SQLITE_TRANSIENT));
            }
            check(sqlite3_bind_int(insert, 7, n));
            check(sqlite3_step(insert), SQLITE_DONE);
            check(sqlite3_reset(insert));
        }
    }
    check(sqlite3_finalize(insert));
    check(sqlite3_exec(db, "commit", nullptr, nullptr, nullptr));
    sqlite3_close(db);
}

// The catalogue as BENCH.vud and its SQLite copy, in a directory of their own that is the
// working directory of both processes (so no duvizo.cfg or ARTISTI.COD of the user's counts).
class TListingFiles {
public:
    TListingFiles() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bench-XXXXXX").string();
        directory = ::mkdtemp(pattern.data());
        TBenchCatalogue sample(FullCatalogue);
        Tracks = sample.Catalogue->TrackCount();
        if (WriteCatalogueFile(*sample.Catalogue, directory + "/BENCH.vud") != 0) {
            throw std::runtime_error("the catalogue could not be written");
        }
        WriteSqliteCopy(*sample.Catalogue, directory + "/bench.db");
        std::filesystem::current_path(directory);
        // Both read once, so that both start from the page cache.
        benchmark::DoNotOptimize(Contents("BENCH.vud").size());
        benchmark::DoNotOptimize(Contents("bench.db").size());
    }
    ~TListingFiles() {
        std::error_code ignored;
        std::filesystem::current_path("/", ignored);
        std::filesystem::remove_all(directory, ignored);
    }
    TListingFiles(const TListingFiles&) = delete;
    TListingFiles& operator=(const TListingFiles&) = delete;

    int Tracks = 0;

private:
    std::string directory;
};

TListingFiles& Files() {
    static TListingFiles files;
    return files;
}

// Times the command and counts the rows of its CSV (without the header row).
void MeasureProcess(benchmark::State& state, const std::vector<std::string>& command) {
    const int tracks = Files().Tracks;
    const std::string output = "output.csv";
    for (auto _ : state) {
        if (Run(command, output) != 0) {
            state.SkipWithError(("\"" + command[0] + "\" failed").c_str());
            return;
        }
    }
    const std::string csv = Contents(output);
    int64_t rows = -1;
    for (const char c : csv) {
        rows += c == '\n' ? 1 : 0;
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["bytes"] = static_cast<double>(csv.size());
    state.counters["tracks"] = tracks;
}

void ListTracksProcess(benchmark::State& state) {
    const std::string program = ProgramPath();
    // A program that cannot list would only measure its refusal.
    if (Run({program, "--list", "--help"}, "/dev/null") != 0) {
        state.SkipWithError((program + " has no --list").c_str());
        return;
    }
    MeasureProcess(state, {program, "--list", "BENCH", "--tracks", "--title=ROAD", "--format=csv"});
}

void SqliteTracksProcess(benchmark::State& state) {
    MeasureProcess(state, {"sqlite3", "-csv", "-header", "bench.db",
                           "select title, artist, time, record_title, record_artist, medium, "
                           "number from tracks where upper(title) like '%ROAD%' order by title"});
}

} // namespace

BENCHMARK(ListTracksProcess)->Unit(benchmark::kMillisecond)->Iterations(kIterations)->UseRealTime();
BENCHMARK(SqliteTracksProcess)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kIterations)
    ->UseRealTime();

BENCHMARK_MAIN();
