// What a user waits for, as whole processes side by side with the same data: the largest
// catalogue the format holds (16,380 records of 70 tracks; "ROAD" in about 98,500 track titles,
// the artist "Rossi" on about 1,080 records) as BENCH.vud, and the same records
// and tracks in an SQLite database, both made once before anything is timed and read once so
// that both sides start from the page cache. Each row runs its commands in turn (reference,
// program, baseline, reference, ...) after one warm-up run each, so that a change in the
// machine's load meets every side; each figure is the median of the runs, and each ratio the
// median of the ratios of the runs taken together.
//
//   bench_query [--runs N] [--cpu N] [--no-pinned] [--only-pinned] [--keep DIR]
//               [--baseline PROGRAM] [PROGRAM]
//
// PROGRAM defaults to the duvizo beside this executable; --baseline adds another build (for
// instance today's) measured in the same runs. The table is printed twice: free to use every
// processor, then with every measured process (both sides) pinned to one processor (--cpu,
// by default the last this process may use).
//
// Figures: wall time from start to end (or, in the program on a pseudo-terminal, from the key
// to the text on the screen); processor time, user and system, of the process as its parent
// reaps it; peak memory (the process's largest resident size) as a multiple of the catalogue
// file's size; and for the program holding every track found, VmRSS and VmHWM read from /proc.
#include "PseudoTerminal.h"
#include "SearchCatalogue.h"
#include "host/Cp437.h"
#include "host/FileContents.h"
#include "host/FileSave.h"
#include "model/CatalogueFile.h"
#include "model/PreferencesFile.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

constexpr auto StepTimeout = std::chrono::seconds(120);
// How long the program's terminal must stay silent for untimed keys to count as handled.
constexpr auto SettleTime = std::chrono::milliseconds(150);
constexpr const char* Catalogue = "BENCH.vud";
constexpr const char* Database = "bench.db";

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "bench_query: %s\n", message.c_str());
    std::exit(1);
}

double Seconds(TClock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

double Seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

// The figures of one run by name: "wall" and "cpu" in seconds, "peak", "rss" and "hwm" in
// megabytes, "end" in seconds.
using TFigures = std::map<std::string, double>;

// ---------------------------------------------------------------------------------------
// The data, made in a child process: the parent stays small, since a child's peak memory
// starts from what its parent held.

// A play time as the program's CSV gives it: M:SS, empty for none.
std::string TimeText(TPlayTime time) {
    if (!PlayTimeKnown(time)) {
        return {};
    }
    const std::string seconds = std::to_string(time.Seconds);
    return std::to_string(time.Minutes) + ":" + (seconds.size() < 2 ? "0" : "") + seconds;
}

// An SQLite database with one row per record and per track, the fields as the program lists
// them (texts in UTF-8), and the index a user would give the tracks' record.
class TSqliteWriter {
public:
    explicit TSqliteWriter(const std::string& fileName) {
        std::filesystem::remove(fileName);
        Check(sqlite3_open(fileName.c_str(), &db));
        Execute("create table records(id int primary key, title text, artist text, medium text, "
                "compilation int, tracks int);"
                "create table tracks(record int, title text, artist text, time text, "
                "record_title text, record_artist text, medium text, number int);"
                "begin");
    }
    ~TSqliteWriter() { sqlite3_close(db); }
    TSqliteWriter(const TSqliteWriter&) = delete;
    TSqliteWriter& operator=(const TSqliteWriter&) = delete;

    void Write(const TMusicCollection& catalogue) {
        sqlite3_stmt* records = Prepare("insert into records values (?, ?, ?, ?, ?, ?)");
        sqlite3_stmt* tracks = Prepare("insert into tracks values (?, ?, ?, ?, ?, ?, ?, ?)");
        const char* media[] = {"LP", "Cassette", "CD", "Single", "EP", "Video"};
        int id = 0;
        for (const std::shared_ptr<TRecord>& record : catalogue.Records()) {
            ++id;
            const std::string title = host::Cp437ToUtf8(record->Title());
            const std::string artist = host::Cp437ToUtf8(record->Artist());
            const std::string medium = media[record->Medium()];
            Insert(records, {id}, {title, artist, medium},
                   {record->Compilation() ? 1 : 0, record->TrackCount()});
            for (int n = 1; n <= record->TrackCount(); ++n) {
                const std::shared_ptr<TTrack> track = record->Track(n);
                Insert(tracks, {id},
                       {host::Cp437ToUtf8(track->Title()), host::Cp437ToUtf8(track->Artist()),
                        TimeText(track->Time()), title, artist, medium},
                       {n});
            }
        }
        Check(sqlite3_finalize(records));
        Check(sqlite3_finalize(tracks));
        Execute("commit; create index tracks_record on tracks(record); analyze");
    }

private:
    // Binds the numbers before and after the texts, in the order of the columns.
    void Insert(sqlite3_stmt* insert, std::vector<int> first, std::vector<std::string> texts,
                std::vector<int> last) {
        int column = 0;
        for (const int number : first) {
            Check(sqlite3_bind_int(insert, ++column, number));
        }
        for (const std::string& text : texts) {
            Check(sqlite3_bind_text(insert, ++column, text.c_str(), -1, SQLITE_TRANSIENT));
        }
        for (const int number : last) {
            Check(sqlite3_bind_int(insert, ++column, number));
        }
        if (sqlite3_step(insert) != SQLITE_DONE) {
            Fail(sqlite3_errmsg(db));
        }
        Check(sqlite3_reset(insert));
    }
    sqlite3_stmt* Prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        Check(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr));
        return statement;
    }
    void Execute(const char* sql) { Check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr)); }
    void Check(int status) {
        if (status != SQLITE_OK) {
            Fail(sqlite3_errmsg(db));
        }
    }

    sqlite3* db = nullptr;
};

// The catalogue, its artist code table, preferences that show search results as a list, the
// SQLite copy, and the text the catalogue's information box shows (file "marker").
void PrepareData() {
    const TSearchCatalogue sample(15);
    if (WriteCatalogueFile(*sample.Catalogue, Catalogue) != 0 ||
        WriteArtistCodesFile(sample.ArtistCodes, "ARTISTI.COD") != 0) {
        Fail("cannot write the catalogue");
    }
    TPreferences preferences;
    preferences.OutputMode = 1;
    if (!WritePreferencesFile("duvizo.cfg", preferences)) {
        Fail("cannot write the preferences");
    }
    const TReadResult<TMusicCollection> read = ReadCatalogueFile(Catalogue);
    if (read.Status != 0) {
        Fail("the catalogue cannot be read back");
    }
    TSqliteWriter(Database).Write(*read.Object);
    const std::string marker = std::to_string(read.Object->RecordCount()) + " records, " +
                               std::to_string(read.Object->TrackCount()) + " tracks";
    if (host::SaveFileContents("marker", marker) != host::FileStatus::Ok) {
        Fail("cannot write the marker");
    }
}

void PrepareInChild() {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        Fail("fork failed");
    }
    if (child == 0) {
        PrepareData();
        std::fflush(nullptr);
        ::_exit(0);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        Fail("the data could not be made");
    }
}

std::string FileText(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// ---------------------------------------------------------------------------------------
// Running processes.

// In the child: keeps it to one processor when `cpu` is one.
void PinTo(int cpu) {
    if (cpu < 0) {
        return;
    }
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    if (::sched_setaffinity(0, sizeof set, &set) != 0) {
        ::_exit(125);
    }
}

// Waits for the child: its processor time and peak memory.
TFigures Reap(pid_t child, bool mustSucceed = true) {
    int status = 0;
    rusage usage{};
    while (::wait4(child, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            Fail("wait4 failed");
        }
    }
    if (mustSucceed && (!WIFEXITED(status) || WEXITSTATUS(status) != 0)) {
        Fail("a measured process did not end normally");
    }
    return {{"cpu", Seconds(usage.ru_utime) + Seconds(usage.ru_stime)},
            {"peak", static_cast<double>(usage.ru_maxrss) * 1024 / 1e6}};
}

std::vector<char*> ArgumentList(const std::vector<std::string>& command) {
    std::vector<char*> arguments;
    for (const std::string& argument : command) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    return arguments;
}

// Runs the command (looked for on PATH) with its standard output going to `output`.
TFigures RunCommand(const std::vector<std::string>& command, const std::string& output, int cpu) {
    std::vector<char*> arguments = ArgumentList(command);
    const TClock::time_point start = TClock::now();
    const pid_t child = ::fork();
    if (child < 0) {
        Fail("fork failed");
    }
    if (child == 0) {
        PinTo(cpu);
        const int file = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (file < 0 || ::dup2(file, STDOUT_FILENO) < 0) {
            ::_exit(126);
        }
        ::execvp(arguments[0], arguments.data());
        ::_exit(127);
    }
    TFigures figures = Reap(child);
    figures["wall"] = Seconds(TClock::now() - start);
    return figures;
}

// The program on a pseudo-terminal of 80 x 25, driven by keys; the time from a key to a text
// on the screen is read from what it writes to its terminal.
class TTerminalSession {
public:
    TTerminalSession(const std::string& program, int cpu) {
        started = TClock::now();
        typed = started;
        child = StartOnTerminal(program, terminal, [cpu] { PinTo(cpu); });
        if (child < 0) {
            Fail("forkpty failed");
        }
    }
    ~TTerminalSession() {
        if (child > 0) {
            ::kill(child, SIGKILL);
            Reap(child, false);
        }
        ::close(terminal);
    }
    TTerminalSession(const TTerminalSession&) = delete;
    TTerminalSession& operator=(const TTerminalSession&) = delete;

    // Types the keys; only what the program writes after them counts.
    void Type(const std::string& keys) {
        seen.clear();
        typed = TClock::now();
        if (::write(terminal, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
            Fail("cannot type into the terminal");
        }
    }
    // Seconds from the last keys (or the start) until `text` was written.
    double WaitFor(const std::string& text) {
        if (!ReadUntil(text)) {
            Fail("the program never showed \"" + text + "\"");
        }
        return Seconds(TClock::now() - typed);
    }
    // Reads until the program has written nothing for a while: the keys typed are handled.
    void Settle() {
        TClock::time_point last = TClock::now();
        while (TClock::now() - last < SettleTime) {
            pollfd ready{terminal, POLLIN, 0};
            if (::poll(&ready, 1, static_cast<int>(SettleTime.count())) > 0) {
                char buffer[65536];
                if (::read(terminal, buffer, sizeof buffer) <= 0) {
                    Fail("the program ended");
                }
                last = TClock::now();
            }
        }
    }
    // VmRSS and VmHWM of the program now, in megabytes.
    TFigures Memory() const {
        TFigures figures;
        std::ifstream status("/proc/" + std::to_string(child) + "/status");
        std::string line;
        while (std::getline(status, line)) {
            for (const auto& [field, name] : {std::pair{"VmRSS:", "rss"}, {"VmHWM:", "hwm"}}) {
                if (line.starts_with(field)) {
                    figures[name] = std::atof(line.c_str() + std::strlen(field)) * 1024 / 1e6;
                }
            }
        }
        return figures;
    }
    // Types the keys that end the program and waits for it: its figures for the whole session.
    TFigures Quit(const std::string& keys) {
        Type(keys);
        while (ReadUntil("\x01never\x01")) {
        }
        TFigures figures = Reap(child);
        child = -1;
        figures["wall"] = Seconds(TClock::now() - started);
        return figures;
    }

private:
    // True once `text` has appeared in what the program wrote since the last keys; false at
    // the end of its output or when the time is up.
    bool ReadUntil(const std::string& text) {
        return ReadTerminalUntil(terminal, text, seen, TClock::now() + StepTimeout);
    }

    pid_t child = -1;
    int terminal = -1;
    TClock::time_point started;
    TClock::time_point typed;
    std::string seen;
};

// Keys as an xterm sends them.
const std::string Enter = "\r";
const std::string F8 = "\033[19~";
const std::string AltS = "\033s";
const std::string AltX = "\033x";

// ---------------------------------------------------------------------------------------
// The rows.

struct TSide {
    std::string Name;
    std::function<TFigures(int cpu)> Measure;
};

struct TRow {
    std::string Title;
    std::string WallLabel;
    std::vector<TSide> References;
    std::function<TFigures(const std::string& program, int cpu)> Program;
    int RunsFactor = 1; // rows that take well under a second run this many times as often
};

constexpr int QuickRuns = 3;

struct TSetting {
    std::vector<std::string> Programs; // the program measured, then the baseline
    std::string Loaded;                // what the information box shows once loaded
};

std::vector<std::string> ListCommand(const std::string& program, std::vector<std::string> more) {
    std::vector<std::string> command = {program, "--list", "BENCH"};
    command.insert(command.end(), more.begin(), more.end());
    return command;
}

TSide Sqlite(const std::string& sql, std::vector<std::string> modes = {}) {
    std::vector<std::string> command = {"sqlite3"};
    command.insert(command.end(), modes.begin(), modes.end());
    command.push_back(Database);
    command.push_back(sql);
    return {"sqlite3", [command](int cpu) { return RunCommand(command, "reference.out", cpu); }};
}

TSide Cat() {
    return {"cat", [](int cpu) { return RunCommand({"cat", Catalogue}, "/dev/null", cpu); }};
}

std::function<TFigures(const std::string&, int)> Listing(std::vector<std::string> options) {
    return [options](const std::string& program, int cpu) {
        return RunCommand(ListCommand(program, options), "program.out", cpu);
    };
}

const std::string TrackColumns = "title, artist, time, record_title, record_artist, medium, number";

// The first record search after loading: title "road", Enter to "Records found".
TFigures FirstRecordSearch(const std::string& program, int cpu, const std::string& loaded) {
    TTerminalSession session(program, cpu);
    session.WaitFor(loaded);
    session.Type(Enter + F8);
    session.WaitFor("Record search");
    session.Type("road");
    session.Settle();
    session.Type(Enter);
    return {{"wall", session.WaitFor("Records found")}};
}

// All tracks by title, Enter to "Tracks found"; the memory while the list holds every track;
// then End of search, until the next key (F8) opens its dialog.
TFigures AllTracksThenEnd(const std::string& program, int cpu, const std::string& loaded) {
    TTerminalSession session(program, cpu);
    session.WaitFor(loaded);
    session.Type(Enter + AltS);
    session.WaitFor("All track");
    session.Settle();
    session.Type("s");
    TFigures figures = {{"wall", session.WaitFor("Tracks found")}};
    session.Settle();
    figures.merge(session.Memory());
    session.Type(AltS);
    session.WaitFor("nd of search");
    session.Settle();
    session.Type("e" + F8);
    figures["end"] = session.WaitFor("Record search");
    return figures;
}

// Start, until the information box shows, and quit: Enter closes the box, Alt-X ends.
TFigures StartAndQuit(const std::string& program, int cpu, const std::string& loaded) {
    TTerminalSession session(program, cpu);
    const double shown = session.WaitFor(loaded);
    TFigures figures = session.Quit(Enter + AltX);
    figures["loaded"] = shown;
    return figures;
}

std::vector<TRow> Rows(const TSetting& setting) {
    const std::string loaded = setting.Loaded;
    const auto terminal =
        [loaded](TFigures (*measure)(const std::string&, int, const std::string&)) {
            return [measure, loaded](const std::string& program, int cpu) {
                return measure(program, cpu, loaded);
            };
        };
    return {
        {"--list --tracks --title=ROAD --format=csv  against sqlite3 -csv, ORDER BY title",
         "wall",
         {Sqlite("select " + TrackColumns +
                     " from tracks where upper(title) like '%ROAD%' order by title",
                 {"-csv", "-header"})},
         Listing({"--tracks", "--title=ROAD", "--format=csv"})},
        {"--list --tracks --format=csv, every track  against sqlite3 -csv",
         "wall",
         {Sqlite("select " + TrackColumns + " from tracks order by title", {"-csv", "-header"})},
         Listing({"--tracks", "--format=csv"})},
        {"--list --tracks --format=json, every track  against sqlite3 -json",
         "wall",
         {Sqlite("select " + TrackColumns + " from tracks order by title", {"-json"})},
         Listing({"--tracks", "--format=json"})},
        {"--list --artist=ROSSI (records)  against cat of the file, and sqlite3",
         "wall",
         {Cat(), Sqlite("select title, artist, medium, tracks from records where "
                        "upper(artist) like '%ROSSI%' order by title")},
         Listing({"--artist=ROSSI"}),
         QuickRuns},
        {"First record search after loading (title \"road\")  against sqlite3 as a whole process",
         "Enter to \"Records found\"",
         {Sqlite("select title, artist, medium from records where upper(title) like '%ROAD%' "
                 "order by title")},
         terminal(FirstRecordSearch),
         QuickRuns},
        {"All tracks by title; then End of search  against sqlite3 \"select title from tracks "
         "order by title\"",
         "Enter to \"Tracks found\"",
         {Sqlite("select title from tracks order by title")},
         terminal(AllTracksThenEnd)},
        {"Start, loaded, quit  against cat of the file",
         "start to exit",
         {Cat()},
         terminal(StartAndQuit),
         QuickRuns},
    };
}

// ---------------------------------------------------------------------------------------
// Figures.

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

using TRuns = std::vector<TFigures>;

double MedianOf(const TRuns& runs, const std::string& name) {
    std::vector<double> values;
    for (const TFigures& figures : runs) {
        values.push_back(figures.at(name));
    }
    return Median(values);
}

// The median of the runs' ratios: what the program's run took against its reference's.
double PairedRatio(const TRuns& program, const TRuns& reference, const std::string& name) {
    std::vector<double> ratios;
    for (size_t run = 0; run < program.size(); ++run) {
        ratios.push_back(program[run].at(name) / reference[run].at(name));
    }
    return Median(ratios);
}

std::string Duration(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, seconds < 1 ? "%.1f ms" : "%.3f s",
                  seconds < 1 ? seconds * 1e3 : seconds);
    return text;
}

// "2.7x faster" or "1.3x slower" for a ratio of times.
std::string Faster(double ratio) {
    char text[32];
    std::snprintf(text, sizeof text, ratio <= 1 ? "%.2fx faster" : "%.2fx slower",
                  ratio <= 1 ? 1 / ratio : ratio);
    return text;
}

std::string Memory(double megabytes, double fileMegabytes) {
    char text[48];
    std::snprintf(text, sizeof text, "%.1f MB (%.2fx the file)", megabytes,
                  megabytes / fileMegabytes);
    return text;
}

struct TReport {
    double FileMegabytes = 0;
};

void PrintReference(const std::string& name, const TRuns& runs, const TReport& report) {
    std::printf("  %-10s wall %s, cpu %s, peak %s\n", name.c_str(),
                Duration(MedianOf(runs, "wall")).c_str(), Duration(MedianOf(runs, "cpu")).c_str(),
                Memory(MedianOf(runs, "peak"), report.FileMegabytes).c_str());
}

void PrintProgram(const std::string& name, const TRow& row, const TRuns& runs,
                  const std::vector<TRuns>& references, const TReport& report) {
    std::printf("  %-10s %s %s", name.c_str(), row.WallLabel.c_str(),
                Duration(MedianOf(runs, "wall")).c_str());
    for (size_t r = 0; r < references.size(); ++r) {
        std::printf(", %s than %s", Faster(PairedRatio(runs, references[r], "wall")).c_str(),
                    row.References[r].Name.c_str());
    }
    std::printf("\n");
    const TFigures& any = runs.front();
    if (any.count("cpu")) {
        std::printf("  %-10s cpu %s", "", Duration(MedianOf(runs, "cpu")).c_str());
        for (size_t r = 0; r < references.size(); ++r) {
            std::printf(" (%.2fx %s's)", PairedRatio(runs, references[r], "cpu"),
                        row.References[r].Name.c_str());
        }
        std::printf(", peak %s\n", Memory(MedianOf(runs, "peak"), report.FileMegabytes).c_str());
    }
    if (any.count("loaded")) {
        std::printf("  %-10s start to loaded %s\n", "", Duration(MedianOf(runs, "loaded")).c_str());
    }
    if (any.count("rss")) {
        std::printf("  %-10s holding every track: VmRSS %s, VmHWM %s\n", "",
                    Memory(MedianOf(runs, "rss"), report.FileMegabytes).c_str(),
                    Memory(MedianOf(runs, "hwm"), report.FileMegabytes).c_str());
    }
    if (any.count("end")) {
        std::printf("  %-10s End of search holding every track, to the next dialog: %s\n", "",
                    Duration(MedianOf(runs, "end")).c_str());
    }
}

// Runs the row: a warm-up run of each side, then the sides in turn, `runs` times.
void MeasureRow(const TRow& row, const TSetting& setting, int runs, int cpu,
                const TReport& report) {
    std::vector<TRuns> references(row.References.size());
    std::vector<TRuns> programs(setting.Programs.size());
    for (int run = -1; run < runs; ++run) {
        for (size_t r = 0; r < row.References.size(); ++r) {
            TFigures figures = row.References[r].Measure(cpu);
            if (run >= 0) {
                references[r].push_back(std::move(figures));
            }
        }
        for (size_t p = 0; p < setting.Programs.size(); ++p) {
            TFigures figures = row.Program(setting.Programs[p], cpu);
            if (run >= 0) {
                programs[p].push_back(std::move(figures));
            }
        }
    }
    std::printf("%s\n", row.Title.c_str());
    for (size_t r = 0; r < row.References.size(); ++r) {
        PrintReference(row.References[r].Name, references[r], report);
    }
    for (size_t p = 0; p < setting.Programs.size(); ++p) {
        PrintProgram(p == 0 ? "program" : "baseline", row, programs[p], references, report);
    }
    std::fflush(stdout);
}

// Lines of the file, less its header line when it has one.
long Lines(const std::string& name, bool header) {
    const std::string text = FileText(name);
    return static_cast<long>(std::count(text.begin(), text.end(), '\n')) - (header ? 1 : 0);
}

// What the listings find, from one run of each side: the data's shape, and a check that both
// sides do the same work.
void PrintCounts(const TSetting& setting) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> checks = {
        {{"--tracks", "--title=ROAD", "--format=csv"},
         "select count(*) from tracks where upper(title) like '%ROAD%'"},
        {{"--tracks", "--format=csv"}, "select count(*) from tracks"},
    };
    for (const auto& [options, sql] : checks) {
        RunCommand(ListCommand(setting.Programs[0], options), "program.out", -1);
        RunCommand({"sqlite3", Database, sql}, "reference.out", -1);
        std::printf("rows: program %ld, sqlite3 %s", Lines("program.out", true),
                    FileText("reference.out").c_str());
    }
    RunCommand(ListCommand(setting.Programs[0], {"--artist=ROSSI"}), "program.out", -1);
    RunCommand({"sqlite3", Database,
                "select count(*) from records where upper(artist) like "
                "'%ROSSI%'"},
               "reference.out", -1);
    std::printf("--artist=ROSSI records: program %ld, sqlite3 %s", Lines("program.out", false),
                FileText("reference.out").c_str());
}

struct TOptions {
    int Runs = 5;
    int Cpu = -1;
    bool Free = true;
    bool Pinned = true;
    std::string Keep;
    std::vector<std::string> Programs;
};

std::string Beside(const std::string& leaf) {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / leaf).string();
}

// The last processor this process may use.
int LastCpu() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) != 0) {
        Fail("sched_getaffinity failed");
    }
    for (int cpu = CPU_SETSIZE - 1; cpu >= 0; --cpu) {
        if (CPU_ISSET(cpu, &set)) {
            return cpu;
        }
    }
    Fail("no processor");
}

TOptions ParseOptions(int argc, char** argv) {
    TOptions options;
    std::string baseline;
    std::string program;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--runs" && hasValue) {
            options.Runs = std::max(1, std::atoi(argv[++i]));
        } else if (argument == "--cpu" && hasValue) {
            options.Cpu = std::atoi(argv[++i]);
        } else if (argument == "--no-pinned") {
            options.Pinned = false;
        } else if (argument == "--only-pinned") {
            options.Free = false;
        } else if (argument == "--keep" && hasValue) {
            options.Keep = std::filesystem::absolute(argv[++i]).string();
        } else if (argument == "--baseline" && hasValue) {
            baseline = std::filesystem::absolute(argv[++i]).string();
        } else if (argument.starts_with("-") || !program.empty()) {
            Fail("usage: bench_query [--runs N] [--cpu N] [--no-pinned] [--only-pinned] "
                 "[--keep DIR] [--baseline PROGRAM] [PROGRAM]");
        } else {
            program = std::filesystem::absolute(argument).string();
        }
    }
    options.Programs.push_back(program.empty() ? Beside("duvizo") : program);
    if (!baseline.empty()) {
        options.Programs.push_back(baseline);
    }
    if (options.Cpu < 0) {
        options.Cpu = LastCpu();
    }
    return options;
}

// The directory the data lives in, the working directory of every process measured: made
// anew and removed at the end, or one named by --keep that keeps the data between runs.
class TDataDirectory {
public:
    explicit TDataDirectory(const std::string& kept) : path(kept), remove(kept.empty()) {
        if (remove) {
            std::string pattern =
                (std::filesystem::temp_directory_path() / "duvizo-query-XXXXXX").string();
            if (::mkdtemp(pattern.data()) == nullptr) {
                Fail("cannot make a directory");
            }
            path = pattern;
        }
        std::filesystem::create_directories(path);
        std::filesystem::current_path(path);
    }
    ~TDataDirectory() {
        std::error_code ignored;
        std::filesystem::current_path("/", ignored);
        if (remove) {
            std::filesystem::remove_all(path, ignored);
        }
    }
    TDataDirectory(const TDataDirectory&) = delete;
    TDataDirectory& operator=(const TDataDirectory&) = delete;

private:
    std::string path;
    bool remove;
};

void PrintMachine(const TOptions& options, const TReport& report, const std::string& loaded) {
    double load[3] = {};
    ::getloadavg(load, 3);
    std::printf("catalogue: %.2f MB, %s; database %.2f MB\n", report.FileMegabytes, loaded.c_str(),
                static_cast<double>(std::filesystem::file_size(Database)) / 1e6);
    std::printf("machine: %ld processors, load average %.1f %.1f %.1f; %d paired runs per row "
                "(%d for the quick ones) after a warm-up; medians\n",
                ::sysconf(_SC_NPROCESSORS_ONLN), load[0], load[1], load[2], options.Runs,
                options.Runs * QuickRuns);
    for (size_t p = 0; p < options.Programs.size(); ++p) {
        std::printf("%s: %s\n", p == 0 ? "program" : "baseline", options.Programs[p].c_str());
    }
}

} // namespace

int main(int argc, char** argv) {
    const TOptions options = ParseOptions(argc, argv);
    const TDataDirectory directory(options.Keep);
    if (!std::filesystem::exists("marker") || !std::filesystem::exists(Database)) {
        PrepareInChild();
    }
    // Both files read once, so that every side starts from the page cache.
    for (const char* file : {Catalogue, Database}) {
        RunCommand({"cat", file}, "/dev/null", -1);
    }
    const TSetting setting{options.Programs, FileText("marker")};
    TReport report;
    report.FileMegabytes = static_cast<double>(std::filesystem::file_size(Catalogue)) / 1e6;
    PrintMachine(options, report, setting.Loaded);
    PrintCounts(setting);

    const std::vector<TRow> rows = Rows(setting);
    for (const int cpu : {-1, options.Cpu}) {
        if ((cpu < 0 && !options.Free) || (cpu >= 0 && !options.Pinned)) {
            continue;
        }
        std::printf("\n== %s\n",
                    cpu < 0 ? "free to use every processor"
                            : ("every process pinned to processor " + std::to_string(cpu)).c_str());
        for (const TRow& row : rows) {
            MeasureRow(row, setting, options.Runs * row.RunsFactor, cpu, report);
        }
    }
    return 0;
}
