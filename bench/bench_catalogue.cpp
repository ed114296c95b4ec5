// Loading, saving and key building for catalogues of realistic size: a full one (16,380
// records of 70 tracks) and a typical one (2,000 records of 12 tracks), next to the time it
// takes only to read the file's bytes (from the page cache).
#include "BenchText.h"
#include "host/FileContents.h"
#include "model/CatalogueFile.h"
#include "model/TArtistCodeTable.h"
#include "model/TModelContext.h"
#include "model/TMusicCollection.h"
#include "model/TPreferences.h"
#include "model/TRecord.h"
#include "model/TTrack.h"

#include <array>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <map>
#include <memory>
#include <stdlib.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct TShape {
    int Records;
    int TracksPerRecord;
};

constexpr std::array<TShape, 2> Shapes = {TShape{16380, 70}, TShape{2000, 12}};

// One catalogue of a shape, built through the model's own operations, and saved to a file.
struct TSample {
    TArtistCodeTable ArtistCodes;
    TPreferences Preferences;
    TModelContext Context{ArtistCodes, Preferences, nullptr};
    std::shared_ptr<TMusicCollection> Catalogue;
    std::string Bytes;
    std::string FileName;
    int Tracks = 0;

    explicit TSample(TShape shape, const std::string& directory) {
        Preferences.VerifyMode = 0;
        TTextGenerator generate(1234, CollectionWords);
        std::vector<std::string> artists;
        for (int i = 0; i < 1500; ++i) {
            artists.push_back(generate.Text(5, 30));
        }
        Catalogue = std::make_shared<TMusicCollection>("BENCH", "Benchmark catalogue");
        while (Catalogue->RecordCount() < shape.Records) {
            TRecordData data;
            data.Title = generate.Text(5, 40);
            data.Artist = artists[generate.Between(0, artists.size() - 1)];
            data.Medium = static_cast<uint8_t>(generate.Between(0, 5));
            data.Compilation = generate.Between(0, 9) == 0;
            data.Tracks = std::make_shared<TTrackList>(shape.TracksPerRecord, 1);
            for (int t = 0; t < shape.TracksPerRecord; ++t) {
                const std::string& artist = data.Compilation
                                                ? artists[generate.Between(0, artists.size() - 1)]
                                                : data.Artist;
                const TPlayTime time{static_cast<uint16_t>(generate.Between(1, 12)),
                                     static_cast<uint8_t>(generate.Between(0, 59))};
                data.Tracks->Insert(std::make_shared<TTrack>(generate.Text(5, 40), artist, time));
            }
            if (generate.Between(0, 4) == 0) {
                data.Notes = generate.Text(5, 60);
            }
            Catalogue->AddRecord(TRecord::Make(std::move(data), Context));
        }
        Tracks = Catalogue->TrackCount();
        EncodeCatalogue(*Catalogue, Bytes);
        FileName = directory + "/bench-" + std::to_string(shape.Records) + ".vud";
        WriteCatalogueFile(*Catalogue, FileName);
    }
};

// The samples, made once and removed at exit with their directory.
class TSamples {
public:
    ~TSamples() {
        std::error_code ignored;
        if (!directory.empty()) {
            std::filesystem::remove_all(directory, ignored);
        }
    }
    TSample& Of(int shape) {
        if (directory.empty()) {
            std::string pattern =
                (std::filesystem::temp_directory_path() / "duvizo-bench-XXXXXX").string();
            directory = ::mkdtemp(pattern.data());
        }
        auto& sample = samples[shape];
        if (!sample) {
            sample = std::make_unique<TSample>(Shapes.at(static_cast<size_t>(shape)), directory);
        }
        return *sample;
    }

private:
    std::string directory;
    std::map<int, std::unique_ptr<TSample>> samples;
};

TSample& Sample(const benchmark::State& state) {
    static TSamples samples;
    return samples.Of(static_cast<int>(state.range(0)));
}

void Report(benchmark::State& state, const TSample& sample) {
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(sample.Bytes.size()));
    state.counters["file_MB"] = static_cast<double>(sample.Bytes.size()) / 1e6;
    state.counters["tracks"] = sample.Tracks;
}

// Destroys a loaded catalogue outside the measured time: loading is measured, not freeing.
void DiscardUntimed(benchmark::State& state, std::shared_ptr<TMusicCollection>& catalogue) {
    benchmark::DoNotOptimize(catalogue.get());
    state.PauseTiming();
    catalogue.reset();
    state.ResumeTiming();
}

void ReadFileBytes(benchmark::State& state) {
    TSample& sample = Sample(state);
    for (auto _ : state) {
        std::string bytes;
        host::ReadFileContents(sample.FileName, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    Report(state, sample);
}

void LoadCatalogue(benchmark::State& state) {
    TSample& sample = Sample(state);
    for (auto _ : state) {
        auto loaded = ReadCatalogueFile(sample.FileName);
        if (loaded.Status != 0) {
            state.SkipWithError("load failed");
        }
        DiscardUntimed(state, loaded.Object);
    }
    Report(state, sample);
}

void DecodeCatalogueBytes(benchmark::State& state) {
    TSample& sample = Sample(state);
    for (auto _ : state) {
        auto decoded = DecodeCatalogue(sample.Bytes);
        DiscardUntimed(state, decoded.Object);
    }
    Report(state, sample);
}

void EncodeCatalogueBytes(benchmark::State& state) {
    TSample& sample = Sample(state);
    for (auto _ : state) {
        std::string bytes;
        EncodeCatalogue(*sample.Catalogue, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    Report(state, sample);
}

void SaveCatalogue(benchmark::State& state) {
    TSample& sample = Sample(state);
    for (auto _ : state) {
        if (WriteCatalogueFile(*sample.Catalogue, sample.FileName) != 0) {
            state.SkipWithError("save failed");
        }
    }
    Report(state, sample);
}

// Every record key and every track key built again from the titles and artists.
void BuildKeys(benchmark::State& state) {
    TSample& sample = Sample(state);
    for (auto _ : state) {
        for (const std::shared_ptr<TRecord>& record : sample.Catalogue->Records()) {
            benchmark::DoNotOptimize(TRecord::KeyFor(record->Title(), record->Artist(),
                                                     record->Medium(), sample.Context));
            for (const std::shared_ptr<TTrack>& track : *record->Tracks()) {
                benchmark::DoNotOptimize(TrackKeyOf(track->Title()));
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * (sample.Tracks + sample.Catalogue->RecordCount()));
    Report(state, sample);
}

void Shapes01(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("shape")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(ReadFileBytes)->Apply(Shapes01);
BENCHMARK(LoadCatalogue)->Apply(Shapes01);
BENCHMARK(DecodeCatalogueBytes)->Apply(Shapes01);
BENCHMARK(EncodeCatalogueBytes)->Apply(Shapes01);
BENCHMARK(SaveCatalogue)->Apply(Shapes01);
BENCHMARK(BuildKeys)->Apply(Shapes01);

BENCHMARK_MAIN();
