// Loading, saving and key building for catalogues of realistic size: a full one (16,380
// records of 70 tracks), a typical one (2,000 records of 12 tracks) and the full one with
// shorter track titles (shapes 0, 1 and 2), next to the time it takes only to read the file's
// bytes (from the page cache, into memory already held, or mapped), and to copy the file with `cp`
// and flush the copy to the disk with `sync`. Saving and key building work on the catalogue
// as a session has it: read from its file.
#include "BenchCatalogue.h"
#include "model/CatalogueFile.h"

#include <array>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <spawn.h>
#include <stdlib.h>
#include <string>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr std::array<TCatalogueShape, 3> Shapes = {FullCatalogue, TypicalCatalogue,
                                                   FullCatalogueShortTitles};

// One catalogue of a shape, built through the model's own operations, saved to a file and read
// back from it.
struct TSample {
    TBenchCatalogue Built;
    std::shared_ptr<TMusicCollection> Catalogue;
    std::string Bytes;
    std::string FileName;
    int Tracks = 0;

    TSample(TCatalogueShape shape, const std::string& directory) : Built(shape) {
        EncodeCatalogue(*Built.Catalogue, Bytes);
        FileName = directory + "/bench-" + std::to_string(shape.Records) + ".vud";
        WriteCatalogueFile(*Built.Catalogue, FileName);
        Catalogue = ReadCatalogueFile(FileName).Object;
        Tracks = Catalogue->TrackCount();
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

// The file's bytes read as `cat` reads a file: one thread, one read after the other into memory
// the reader already has (a buffer of the file's size, kept from one read to the next). A
// buffer made anew for each read would be above the allocator's threshold and come from fresh
// pages, which the kernel must zero first: that would time the allocation, not the reading.
void ReadFileBytes(benchmark::State& state) {
    TSample& sample = Sample(state);
    std::string bytes(std::filesystem::file_size(sample.FileName), '\0');
    for (auto _ : state) {
        const int descriptor = ::open(sample.FileName.c_str(), O_RDONLY | O_CLOEXEC);
        size_t filled = 0;
        while (filled < bytes.size()) {
            const ssize_t count = ::read(descriptor, bytes.data() + filled, bytes.size() - filled);
            if (count <= 0) {
                state.SkipWithError("read failed");
                break;
            }
            filled += static_cast<size_t>(count);
        }
        ::close(descriptor);
        benchmark::DoNotOptimize(bytes.data());
    }
    Report(state, sample);
}

// The file's bytes mapped from the page cache and every page of them read: the other way to
// take the bytes without zeroing fresh memory.
void MapFileBytes(benchmark::State& state) {
    TSample& sample = Sample(state);
    const size_t size = std::filesystem::file_size(sample.FileName);
    const long page = ::sysconf(_SC_PAGESIZE);
    for (auto _ : state) {
        const int descriptor = ::open(sample.FileName.c_str(), O_RDONLY | O_CLOEXEC);
        void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
        ::close(descriptor);
        if (mapped == MAP_FAILED) {
            state.SkipWithError("mmap failed");
            break;
        }
        const auto* bytes = static_cast<const volatile unsigned char*>(mapped);
        unsigned sum = 0;
        for (size_t at = 0; at < size; at += static_cast<size_t>(page)) {
            sum += bytes[at];
        }
        benchmark::DoNotOptimize(sum);
        ::munmap(mapped, size);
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

// Runs a command to its end; false when it could not be run or failed.
bool RunCommand(std::vector<std::string> words) {
    std::vector<char*> arguments;
    for (std::string& word : words) {
        arguments.push_back(word.data());
    }
    arguments.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawnp(&child, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0) {
        return false;
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// What a save is measured against: `cp` of the catalogue file, then `sync` of the copy.
void CopyAndSyncFile(benchmark::State& state) {
    TSample& sample = Sample(state);
    const std::string copy = sample.FileName + ".copy";
    for (auto _ : state) {
        if (!RunCommand({"cp", sample.FileName, copy}) || !RunCommand({"sync", copy})) {
            state.SkipWithError("cp or sync failed");
        }
    }
    std::filesystem::remove(copy);
    Report(state, sample);
}

// Every record key and every track key built again from the titles and artists.
void BuildKeys(benchmark::State& state) {
    TSample& sample = Sample(state);
    for (auto _ : state) {
        for (const std::shared_ptr<TRecord>& record : sample.Catalogue->Records()) {
            benchmark::DoNotOptimize(TRecord::KeyFor(record->Title(), record->Artist(),
                                                     record->Medium(), sample.Built.Context));
            for (const std::shared_ptr<TTrack>& track : *record->Tracks()) {
                benchmark::DoNotOptimize(TrackKeyOf(track->Title()));
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * (sample.Tracks + sample.Catalogue->RecordCount()));
    Report(state, sample);
}

void EveryShape(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("shape")->DenseRange(0, Shapes.size() - 1)->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(ReadFileBytes)->Apply(EveryShape);
BENCHMARK(MapFileBytes)->Apply(EveryShape);
BENCHMARK(LoadCatalogue)->Apply(EveryShape);
BENCHMARK(DecodeCatalogueBytes)->Apply(EveryShape);
BENCHMARK(EncodeCatalogueBytes)->Apply(EveryShape);
BENCHMARK(SaveCatalogue)->Apply(EveryShape);
BENCHMARK(CopyAndSyncFile)->Apply(EveryShape);
BENCHMARK(BuildKeys)->Apply(EveryShape);

BENCHMARK_MAIN();
