// Searching the largest catalogue the format holds (16,380 records of 70 tracks), next to the
// same work done by SQLite on a copy of its tracks: a track title search sorted by title, every
// track sorted by title, and stepping through the records found in the search control window.
//
// The catalogue's titles are made of words, so that "ROAD" is in about one track title in
// twelve. A first search is measured as the user waits for it once the dialog is closed: from a
// catalogue just read (its keys not yet built) to the result window on the screen; SQLite is
// given its best: an in-memory database that sorts in memory.
#include "SearchCatalogue.h"
#include "host/Cp437.h"
#include "host/TPrinter.h"
#include "model/CatalogueFile.h"
#include "model/TArtistCodeTable.h"
#include "model/TModelContext.h"
#include "model/TMusicCollection.h"
#include "model/TPreferences.h"
#include "model/TRecord.h"
#include "model/TTrack.h"
#include "output/ListingFile.h"
#include "output/TrackListing.h"
#include "records/RecordViewCommands.h"
#include "search/ResultRouting.h"
#include "search/TFoundListWindow.h"
#include "query/TRecordResultSet.h"
#include "search/TSearchContext.h"
#include "search/TSearchControlWindow.h"
#include "query/TTrackResultSet.h"
#include "search/TTypeAhead.h"
#include "query/FoundEntries.h"
#include "search/ResultWindows.h"
#include "term/KeyCodes.h"
#include "term/THeadlessBackend.h"
#include "ui/TApplication.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kIterations = 5;

// The full catalogue, held as the program holds it after loading: read from its file, no key
// built and no search run yet. Every measured first search starts from a catalogue read anew,
// so that what a first search builds (keys, found flags) is inside the measured time, as it is
// for the user.
struct TCatalogueSample {
    TSearchCatalogue Built;
    TPreferences& Preferences = Built.Preferences;
    TModelContext& Context = Built.Context;
    std::string Bytes;
    std::shared_ptr<TMusicCollection> Catalogue;

    TCatalogueSample() {
        if (EncodeCatalogue(*Built.Catalogue, Bytes) != 0) {
            throw std::runtime_error("the catalogue could not be written");
        }
        Reload();
    }
    // The catalogue as a new session has it, read from the file's bytes.
    void Reload() {
        Catalogue.reset();
        if (!(Catalogue = DecodeCatalogue(Bytes).Object)) {
            throw std::runtime_error("the catalogue could not be read back");
        }
    }
};

TCatalogueSample& Sample() {
    static TCatalogueSample sample;
    return sample;
}

// The catalogue's tracks in an SQLite database in memory, their texts in UTF-8.
class TSqliteCopy {
public:
    explicit TSqliteCopy(const TMusicCollection& catalogue) {
        Check(sqlite3_open(":memory:", &db));
        Execute("pragma temp_store = memory");
        Execute("create table tracks(title text, artist text, record text, minutes int, "
                "seconds int)");
        Execute("begin");
        sqlite3_stmt* insert = Prepare("insert into tracks values (?, ?, ?, ?, ?)");
        for (const std::shared_ptr<TRecord>& record : catalogue.Records()) {
            const std::string recordTitle = host::Cp437ToUtf8(record->Title());
            for (const std::shared_ptr<TTrack>& track : *record->Tracks()) {
                const std::string title = host::Cp437ToUtf8(track->Title());
                const std::string artist = host::Cp437ToUtf8(track->Artist());
                Check(sqlite3_bind_text(insert, 1, title.c_str(), -1, SQLITE_TRANSIENT));
                Check(sqlite3_bind_text(insert, 2, artist.c_str(), -1, SQLITE_TRANSIENT));
                Check(sqlite3_bind_text(insert, 3, recordTitle.c_str(), -1, SQLITE_TRANSIENT));
                Check(sqlite3_bind_int(insert, 4, track->Time().Minutes));
                Check(sqlite3_bind_int(insert, 5, track->Time().Seconds));
                if (sqlite3_step(insert) != SQLITE_DONE) {
                    Fail();
                }
                Check(sqlite3_reset(insert));
            }
        }
        Check(sqlite3_finalize(insert));
        Execute("commit");
    }
    ~TSqliteCopy() { sqlite3_close(db); }
    TSqliteCopy(const TSqliteCopy&) = delete;
    TSqliteCopy& operator=(const TSqliteCopy&) = delete;

    // Steps through every row of the query, reading its first column; the rows counted.
    int64_t Rows(const char* sql) {
        int64_t rows = 0;
        EachRow(sql, [&rows](sqlite3_stmt* row) {
            benchmark::DoNotOptimize(sqlite3_column_text(row, 0));
            ++rows;
        });
        return rows;
    }

    // Steps through every row of the query, handing each to `row`.
    template <class Row>
    void EachRow(const char* sql, Row row) {
        sqlite3_stmt* query = Prepare(sql);
        int status = SQLITE_ROW;
        while ((status = sqlite3_step(query)) == SQLITE_ROW) {
            row(query);
        }
        sqlite3_finalize(query);
        if (status != SQLITE_DONE) {
            Fail();
        }
    }

private:
    sqlite3_stmt* Prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        Check(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr));
        return statement;
    }
    void Execute(const char* sql) { Check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr)); }
    void Check(int status) {
        if (status != SQLITE_OK) {
            Fail();
        }
    }
    [[noreturn]] void Fail() { throw std::runtime_error(sqlite3_errmsg(db)); }

    sqlite3* db = nullptr;
};

std::string Column(sqlite3_stmt* row, int column) {
    const unsigned char* text = sqlite3_column_text(row, column);
    return text == nullptr ? std::string() : reinterpret_cast<const char*>(text);
}

TSqliteCopy& Sqlite() {
    static TSqliteCopy copy(*Sample().Catalogue);
    return copy;
}

// The track query a user types, compiled: title "road".
TCompiledQuery RoadCriteria() {
    TQuery query;
    query.Title = "road";
    return *CompileQuery(query).Query;
}

// The two result sets of a track search, made as the search makes them.
struct TTrackSearch {
    TTrackSearch(const TMusicCollection& catalogue, const TPreferences& preferences)
        : Records(std::make_shared<TRecordResultSet>(preferences.SortKey, catalogue.RecordCount())),
          Tracks(std::make_shared<TTrackResultSet>(preferences.SortKey, catalogue.RecordCount())) {}

    std::shared_ptr<TRecordResultSet> Records;
    std::shared_ptr<TTrackResultSet> Tracks;
};

// What a search does once its dialog is closed: the tracks (and, with criteria, their records)
// collected, their found flags set, and both sets sorted.
TTrackSearch RunTrackSearch(TCatalogueSample& sample, const TCompiledQuery* criteria) {
    TTrackSearch search(*sample.Catalogue, sample.Preferences);
    CollectTracks(*sample.Catalogue, criteria, *search.Records, *search.Tracks);
    search.Records->Sort(sample.Preferences);
    search.Tracks->Sort(sample.Context);
    return search;
}

// Releases the sets outside the measured time: searching is measured, not freeing (ending a
// search is measured by bench_query).
void DiscardUntimed(benchmark::State& state, TTrackSearch& search) {
    state.PauseTiming();
    search.Tracks.reset();
    search.Records.reset();
    state.ResumeTiming();
}

void SqliteTrackTitleSearch(benchmark::State& state) {
    TSqliteCopy& sqlite = Sqlite();
    int64_t found = 0;
    for (auto _ : state) {
        found = sqlite.Rows("select title from tracks where upper(title) like '%ROAD%' "
                            "order by title");
    }
    state.counters["found"] = static_cast<double>(found);
}

void SqliteAllTracksSorted(benchmark::State& state) {
    TSqliteCopy& sqlite = Sqlite();
    int64_t found = 0;
    for (auto _ : state) {
        found = sqlite.Rows("select title from tracks order by title");
    }
    state.counters["found"] = static_cast<double>(found);
}

// A track search shown on a headless screen as the output mode says, as the program shows it
// once the search has run: the search control window (mode 0) or the "Tracks found" list
// (mode 1). The sample's output mode is that one while this lives.
class TShownSearch {
public:
    TShownSearch(TCatalogueSample& searched, uint8_t outputMode)
        : sample(searched), backend(80, 25), mode(searched.Preferences, outputMode) {
        app = std::make_unique<TApplication>(backend);
        app->InitViews();
        app->DrawView();
        app->FlushScreen();
    }
    // The search run and its results shown, as when the user closes the search dialog: the
    // sets made and sorted, routed to their window, and the screen drawn.
    void Show(const TCompiledQuery* criteria) {
        TTrackSearch search = RunTrackSearch(sample, criteria);
        FoundRecords = search.Records->Count();
        FoundTracks = search.Tracks->Count();
        recordResults = search.Records;
        trackResults = search.Tracks;
        TRecordViewContext view{sample.Preferences,
                                [](std::unique_ptr<TDialog>, TDataRecord*) { return cmCancel; },
                                [] { return false; },
                                {}};
        TSearchContext context{*sample.Catalogue, sample.Context, std::move(view),
                               printer,           recordResults,  trackResults,
                               recordQuery,       trackQuery,     [](TView*) {}};
        RouteTrackResults(criteria == nullptr, context);
        app->DrawView();
        app->FlushScreen();
    }
    ~TShownSearch() {
        // The search ends, its window closed, before the application goes.
        ClearSearch(recordResults, trackResults);
        app.reset();
    }
    TShownSearch(const TShownSearch&) = delete;
    TShownSearch& operator=(const TShownSearch&) = delete;

    int FoundRecords = 0;
    int FoundTracks = 0;

    // The result window of the kind asked for; throws when the search did not open it.
    template <class TWindowKind>
    TWindowKind& Window() const {
        TView* shown = outputModeWindow();
        if (auto* window = dynamic_cast<TWindowKind*>(shown)) {
            return *window;
        }
        throw std::runtime_error("the search did not open its window");
    }
    // Sends the command to the search control window, as its button does, and shows the screen.
    void Step(uint16_t command) {
        TEvent event = TEvent::Command(command);
        Window<TSearchControlWindow>().HandleEvent(event);
        app->FlushScreen();
    }
    // A key as the user presses it, and the screen shown; a pause before it when asked, so that
    // a typed character starts a fresh text.
    void Press(uint16_t keyCode, uint8_t charCode = 0, bool pause = false) {
        if (pause) {
            backend.AdvanceClock(TTypeAhead::kPauseMs);
        }
        TEvent event = TEvent::Key(keyCode, charCode);
        app->HandleEvent(event);
        app->FlushScreen();
    }

private:
    struct TOutputMode {
        TOutputMode(TPreferences& preferences, uint8_t mode) : preferences(preferences) {
            preferences.OutputMode = mode;
        }
        ~TOutputMode() { preferences.OutputMode = 0; }
        TPreferences& preferences;
    };
    TView* outputModeWindow() const {
        return FindResultWindow();
    }

    TCatalogueSample& sample;
    THeadlessBackend backend;
    TOutputMode mode;
    std::unique_ptr<TApplication> app;
    host::TPrinter printer;
    std::shared_ptr<TRecordResultSet> recordResults;
    std::shared_ptr<TTrackResultSet> trackResults;
    TRecordSearchData recordQuery;
    TTrackSearchData trackQuery;
};

// A first search as the user waits for it: from the catalogue just read to its results on the
// screen, shown as the output mode says. Reading the catalogue, making the application and
// freeing it all again are outside the measured time.
void FirstTrackSearch(benchmark::State& state, const TCompiledQuery* criteria, uint8_t mode) {
    TCatalogueSample& sample = Sample();
    int records = 0;
    int found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        sample.Reload();
        auto shown = std::make_unique<TShownSearch>(sample, mode);
        state.ResumeTiming();
        shown->Show(criteria);
        records = shown->FoundRecords;
        found = shown->FoundTracks;
        state.PauseTiming();
        shown.reset();
        state.ResumeTiming();
    }
    state.counters["found"] = found;
    state.counters["records"] = records;
    state.counters["tracks"] = sample.Catalogue->TrackCount();
}

// Title "road", browsed in the search control window.
void TrackTitleSearch(benchmark::State& state) {
    const TCompiledQuery criteria = RoadCriteria();
    FirstTrackSearch(state, &criteria, 0);
}

// All tracks by title, listed as "Tracks found".
void AllTracksSorted(benchmark::State& state) {
    FirstTrackSearch(state, nullptr, 1);
}

void NextFoundRecord(benchmark::State& state) {
    const TCompiledQuery criteria = RoadCriteria();
    TShownSearch browsed(Sample(), 0);
    browsed.Show(&criteria);
    const TSearchControlWindow& window = browsed.Window<TSearchControlWindow>();
    for (auto _ : state) {
        browsed.Step(cmNextFound);
        if (window.Current == window.Total) {
            state.PauseTiming();
            browsed.Step(cmFirstFound);
            state.ResumeTiming();
        }
    }
    state.counters["records"] = window.Total;
}

// Every track of the catalogue listed in a text file by title, as the text-file output mode
// writes it (the search, the lines, the file written and made durable), next to SQLite writing
// the same fields of every track ordered by title to a file.
// In a directory of its own, removed with the listing when the benchmarks end.
class TListingDirectory {
public:
    TListingDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bench-XXXXXX").string();
        directory = ::mkdtemp(pattern.data());
    }
    ~TListingDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }
    TListingDirectory(const TListingDirectory&) = delete;
    TListingDirectory& operator=(const TListingDirectory&) = delete;

    std::string File() const { return directory + "/output.txt"; }

private:
    std::string directory;
};

std::string ListingPath() {
    static const TListingDirectory directory;
    return directory.File();
}

void AllTracksListingFile(benchmark::State& state) {
    TCatalogueSample& sample = Sample();
    size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        sample.Reload();
        state.ResumeTiming();
        TTrackSearch search = RunTrackSearch(sample, nullptr);
        const std::vector<std::string> lines =
            TrackListingLines(skTitle, search.Tracks->Tracks(), sample.Preferences.Separator);
        if (WriteListingFile(ListingPath(), lines) != host::FileStatus::Ok) {
            state.SkipWithError("the listing could not be written");
        }
        bytes = std::filesystem::file_size(ListingPath());
        DiscardUntimed(state, search);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void SqliteAllTracksListingFile(benchmark::State& state) {
    TSqliteCopy& sqlite = Sqlite();
    const std::string separator = host::Cp437ToUtf8(Sample().Preferences.Separator);
    size_t bytes = 0;
    for (auto _ : state) {
        FILE* file = std::fopen(ListingPath().c_str(), "w");
        sqlite.EachRow("select title, artist, record, minutes, seconds from tracks order by title",
                       [&](sqlite3_stmt* row) {
                           std::string line = Column(row, 0) + separator + Column(row, 1) +
                                              separator + "in \"" + Column(row, 2) + "\"" +
                                              separator;
                           char time[16];
                           std::snprintf(time, sizeof time, "%2d:%02d", sqlite3_column_int(row, 3),
                                         sqlite3_column_int(row, 4));
                           line += time;
                           line += '\n';
                           std::fwrite(line.data(), 1, line.size(), file);
                       });
        std::fclose(file);
        bytes = std::filesystem::file_size(ListingPath());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

// One key in the list: Down, PgDn, End and Home in turn, or a typed letter (each a fresh text,
// the letters in turn, among them ones no title begins with).
void FoundListKey(benchmark::State& state) {
    TShownSearch listed(Sample(), 1);
    listed.Show(nullptr);
    listed.Window<TFoundListWindow>();
    const bool typing = state.range(0) == 1;
    const uint16_t moves[] = {keys::kbDown, keys::kbPgDn, keys::kbEnd, keys::kbHome};
    const char letters[] = "rsqxzab";
    size_t turn = 0;
    for (auto _ : state) {
        if (typing) {
            const char letter = letters[turn++ % (sizeof letters - 1)];
            listed.Press(static_cast<uint16_t>(letter), static_cast<uint8_t>(letter), true);
        } else {
            listed.Press(moves[turn++ % std::size(moves)]);
        }
    }
    state.counters["entries"] = Sample().Catalogue->TrackCount();
}

} // namespace

BENCHMARK(TrackTitleSearch)->Unit(benchmark::kMillisecond)->Iterations(kIterations);
BENCHMARK(SqliteTrackTitleSearch)->Unit(benchmark::kMillisecond)->Iterations(kIterations);
BENCHMARK(AllTracksSorted)->Unit(benchmark::kMillisecond)->Iterations(kIterations);
BENCHMARK(SqliteAllTracksSorted)->Unit(benchmark::kMillisecond)->Iterations(kIterations);
BENCHMARK(NextFoundRecord)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(AllTracksListingFile)->Unit(benchmark::kMillisecond)->Iterations(kIterations);
BENCHMARK(SqliteAllTracksListingFile)->Unit(benchmark::kMillisecond)->Iterations(kIterations);
BENCHMARK(FoundListKey)
    ->ArgName("typed")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

BENCHMARK_MAIN();
