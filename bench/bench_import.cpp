// The import of a generated music folder of 20,000 small files, timed as a whole process:
// `duvizo --import` beside `beet import -A` (beets with copying, writing and auto-tagging off,
// its own fresh library and configuration) when beets is installed (script/bench-setup
// installs it), and beside the tag library alone reading the same files on one thread.
//
//   bench_import [--files N] [--cache DIR] [PROGRAM]
//
// The folder is made once in the cache directory (default: bench-import-cache beside this
// executable): one encoded second of sound copied N times, tagged as albums of 10 tracks.
#include "import/AudioTagReader.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <taglib/fileref.h>
#include <taglib/tpropertymap.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using TClock = std::chrono::steady_clock;

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

// The folder of `count` files, made unless it is there already.
fs::path MusicFolder(const fs::path& cache, int count) {
    const fs::path folder = cache / ("music-" + std::to_string(count));
    const fs::path complete = cache / ("music-" + std::to_string(count) + ".complete");
    if (fs::exists(complete)) {
        return folder;
    }
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string wav = (cache / "tone.wav").string();
    const std::string flac = (cache / "tone.flac").string();
    const std::string make = "sox -n -r 8000 -b 16 -e signed -c 1 " + Quoted(wav) +
                             " synth 1 sine 440 && flac -s -f " + Quoted(wav) + " -o " +
                             Quoted(flac);
    if (std::system(make.c_str()) != 0) {
        std::fprintf(stderr, "bench_import: cannot make the sound (sox, flac)\n");
        std::exit(1);
    }
    for (int n = 0; n < count; ++n) {
        const int album = n / 10;
        const fs::path dir =
            folder / ("Artist " + std::to_string(album % 500)) / ("Album " + std::to_string(album));
        fs::create_directories(dir);
        const fs::path file = dir / (std::to_string(n % 10 + 1) + ".flac");
        fs::copy_file(flac, file);
        TagLib::FileRef ref(file.c_str());
        TagLib::PropertyMap tags;
        tags.insert("TITLE", TagLib::String("Track " + std::to_string(n)));
        tags.insert("ARTIST", TagLib::String("Artist " + std::to_string(album % 500)));
        tags.insert("ALBUM", TagLib::String("Album " + std::to_string(album)));
        tags.insert("TRACKNUMBER", TagLib::String(std::to_string(n % 10 + 1)));
        tags.insert("DATE", TagLib::String("1970"));
        ref.file()->setProperties(tags);
        ref.save();
    }
    std::ofstream(complete) << count << "\n";
    return folder;
}

double Seconds(TClock::time_point since) {
    return std::chrono::duration<double>(TClock::now() - since).count();
}

// Runs the command in a fresh directory; the seconds it took, or a negative number.
double Timed(const std::string& command, const fs::path& directory) {
    fs::remove_all(directory);
    fs::create_directories(directory);
    const std::string line =
        "cd " + Quoted(directory.string()) + " && " + command + " >/dev/null 2>&1";
    const auto start = TClock::now();
    const int status = std::system(line.c_str());
    const double seconds = Seconds(start);
    return status == 0 || WEXITSTATUS(status) == 1 ? seconds : -1;
}

double TagLibAlone(const fs::path& folder, int& files) {
    files = 0;
    const auto start = TClock::now();
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().extension() == ".flac") {
            (void)ReadAudioTags(entry.path().string());
            ++files;
        }
    }
    return Seconds(start);
}

} // namespace

int main(int argc, char** argv) {
    int count = 20'000;
    fs::path self = fs::canonical("/proc/self/exe").parent_path();
    fs::path cache = self / "bench-import-cache";
    std::string program = (self / "duvizo").string();
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--files" && i + 1 < argc) {
            count = std::atoi(argv[++i]);
        } else if (argument == "--cache" && i + 1 < argc) {
            cache = argv[++i];
        } else {
            program = argument;
        }
    }
    fs::create_directories(cache);
    const fs::path folder = fs::absolute(MusicFolder(cache, count));
    const fs::path work = cache / "work";
    std::string warm = "find " + Quoted(folder.string()) + " -type f -exec cat {} + > /dev/null";
    (void)std::system(warm.c_str());

    int files = 0;
    const double alone = TagLibAlone(folder, files);
    std::printf("files: %d\n", files);
    std::printf("TagLib alone, one thread: %.3f s (%.1f us a file)\n", alone, alone * 1e6 / files);
    const double duvizo =
        Timed(Quoted(program) + " --import BENCH " + Quoted(folder.string()), work / "duvizo");
    std::printf("duvizo --import:          %.3f s (%.1f us a file)\n", duvizo,
                duvizo * 1e6 / files);
    if (std::system("command -v beet >/dev/null 2>&1") != 0) {
        std::printf("beet import -A:           not installed (script/bench-setup installs it)\n");
        return 0;
    }
    const fs::path beets = work / "beets";
    const std::string config = (cache / "beets-config.yaml").string();
    std::ofstream(config) << "directory: " << (work / "beets" / "library").string() << "\n"
                          << "library: " << (work / "beets" / "library.db").string() << "\n"
                          << "import:\n  copy: no\n  move: no\n  write: no\n  autotag: no\n"
                          << "  log:\nplugins: []\n";
    const double beet =
        Timed("HOME=" + Quoted(beets.string()) + " BEETSDIR=" + Quoted(beets.string()) +
                  " beet -c " + Quoted(config) + " import -A -q " + Quoted(folder.string()),
              beets);
    std::printf("beet import -A:           %.3f s (%.1f us a file)\n", beet, beet * 1e6 / files);
    if (beet > 0 && duvizo > 0) {
        std::printf("duvizo is %.1f times faster\n", beet / duvizo);
    }
    return 0;
}
