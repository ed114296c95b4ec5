// The curses back end drawing into a file as if it were the terminal: the bytes one Flush sends
// and the time it takes, for a full-screen redraw and for one keystroke's update.
#include "term/TCursesBackend.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace {

// A screen like the program's: a desktop shade, windows with frames, text in several colours.
TScreenBuffer VariedScreen(int width, int height, int seed) {
    TScreenBuffer screen(width, height);
    static const uint8_t attrs[] = {0x1F, 0x1E, 0x70, 0x74, 0x30, 0x3F, 0x4F, 0x07, 0x2A, 0x9E};
    static const std::string text = "Attenzione! S\x8D \xC9\xCD\xBB\xBA\xB0\xB1\xB2\xDB "
                                    "Rock Pop Jazz 12:34 \x10\x11";
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            size_t i = static_cast<size_t>(x + y * 7 + seed);
            screen.At(x, y) = {static_cast<uint8_t>(text[i % text.size()]),
                               attrs[(x / 9 + y + seed) % std::size(attrs)]};
        }
    }
    return screen;
}

struct TBackendInFile {
    TBackendInFile(int width, int height) {
        setenv("COLUMNS", std::to_string(width).c_str(), 1);
        setenv("LINES", std::to_string(height).c_str(), 1);
        output = std::tmpfile();
        input = std::fopen("/dev/null", "r");
        TCursesBackend::TOptions options;
        options.Output = output;
        options.Input = input;
        options.TerminalType = "xterm-256color";
        options.Interactive = false;
        backend = std::make_unique<TCursesBackend>(options);
    }
    ~TBackendInFile() {
        backend.reset();
        std::fclose(output);
        std::fclose(input);
    }
    long BytesWritten() const {
        struct stat info {};
        fstat(fileno(output), &info);
        return static_cast<long>(info.st_size);
    }

    FILE* output = nullptr;
    FILE* input = nullptr;
    std::unique_ptr<TCursesBackend> backend;
};

// Every cell changes between the two screens, in character and colour.
void BM_FullRedraw(benchmark::State& state) {
    const int width = 80;
    const int height = static_cast<int>(state.range(0));
    TBackendInFile terminal(width, height);
    TScreenBuffer screens[2] = {VariedScreen(width, height, 0), VariedScreen(width, height, 1)};
    terminal.backend->Flush(screens[1]);
    long before = terminal.BytesWritten();
    int flushes = 0;
    for (auto _ : state) {
        terminal.backend->Flush(screens[flushes++ % 2]);
    }
    state.counters["bytes_per_flush"] =
        static_cast<double>(terminal.BytesWritten() - before) / flushes;
    state.counters["cells"] = width * height;
}
BENCHMARK(BM_FullRedraw)->Arg(25)->Arg(50);

// A character typed into an input line: the character, the cell after it and the cursor.
void BM_KeystrokeUpdate(benchmark::State& state) {
    const int width = 80;
    const int height = static_cast<int>(state.range(0));
    TBackendInFile terminal(width, height);
    TScreenBuffer screens[2] = {VariedScreen(width, height, 0), VariedScreen(width, height, 0)};
    screens[1].At(30, 10) = {'x', 0x1F};
    screens[1].At(31, 10) = {' ', 0x1F};
    screens[1].At(70, height - 1) = {'7', 0x70};
    terminal.backend->Flush(screens[0]);
    long before = terminal.BytesWritten();
    int flushes = 0;
    for (auto _ : state) {
        int which = flushes++ % 2;
        terminal.backend->SetCursor(31 - which, 10, TCursorShape::Underline);
        terminal.backend->Flush(screens[1 - which]);
    }
    state.counters["bytes_per_flush"] =
        static_cast<double>(terminal.BytesWritten() - before) / flushes;
}
BENCHMARK(BM_KeystrokeUpdate)->Arg(25)->Arg(50);

// Nothing changed: what a Flush costs when the framework redraws to the same picture.
void BM_UnchangedFlush(benchmark::State& state) {
    TBackendInFile terminal(80, 25);
    TScreenBuffer screen = VariedScreen(80, 25, 0);
    terminal.backend->Flush(screen);
    long before = terminal.BytesWritten();
    int flushes = 0;
    for (auto _ : state) {
        terminal.backend->Flush(screen);
        ++flushes;
    }
    state.counters["bytes_per_flush"] =
        static_cast<double>(terminal.BytesWritten() - before) / flushes;
}
BENCHMARK(BM_UnchangedFlush);

} // namespace

BENCHMARK_MAIN();
