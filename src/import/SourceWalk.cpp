/*
 * Walks a source depth first and gathers its files and problems in the caller's TSourceFiles.
 * Paths are examined with stat, which follows links, and a folder or file is entered in Seen by
 * device and inode before it is taken; that ends link cycles. Seen belongs to the caller, so
 * several sources walked into the same object share it. A failed stat or opendir adds a problem,
 * and the walk goes on with the next entry.
 */
#include "import/SourceWalk.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <set>
#include <sys/stat.h>
#include <utility>

namespace {

// The text after the last dot, without it: "Cover.JPG" gives "jpg". A name with no dot, or with
// its only dot in front such as ".nfo", gives an empty text.
std::string LowerExtension(std::string_view fileName) {
    const size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos || dot == 0) {
        return {};
    }
    std::string extension(fileName.substr(dot + 1));
    for (char& c : extension) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return extension;
}

std::string Joined(const std::string& folder, const std::string& name) {
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

class TWalker {
public:
    explicit TWalker(TSourceFiles& found) : found(found) {}

    void Walk(const std::string& path) {
        struct stat status {};
        if (stat(path.c_str(), &status) != 0) {
            Problem(path, errno);
            return;
        }
        if (S_ISDIR(status.st_mode)) {
            Folder(path, status);
            return;
        }
        const size_t slash = path.rfind('/');
        // A bare name such as "song.ogg" gets the folder ".".
        const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        // A path given directly skips the extension and regular-file checks that Folder makes on
        // its entries, but not FirstVisit.
        File(folder, name, status);
    }

private:
    // Takes the error as a value, so that building the message cannot change it through errno.
    void Problem(const std::string& path, int error) {
        found.Problems.push_back(path + ": " + std::strerror(error));
    }

    // Asking also marks the entry as seen, so ask once per entry. The device is part of the key
    // because inode numbers are unique only within one.
    bool FirstVisit(const struct stat& status) {
        return found.Seen.insert({status.st_dev, status.st_ino}).second;
    }

    void File(const std::string& folder, const std::string& name, const struct stat& status) {
        if (FirstVisit(status)) {
            found.Files.push_back({folder, name, {}});
        }
    }

    void Folder(const std::string& path, const struct stat& status) {
        if (!FirstVisit(status)) {
            return; // reached before, through a link or another source
        }
        DIR* directory = opendir(path.c_str());
        if (directory == nullptr) {
            Problem(path, errno);
            return;
        }
        // The names are collected and the directory closed before going deeper, so nested folders
        // do not hold a descriptor open at each level. Sorting is by bytes: "10" comes before "2",
        // and "Z" before "a".
        std::vector<std::string> names;
        errno = 0;
        while (const dirent* entry = readdir(directory)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") {
                names.push_back(name);
            }
        }
        closedir(directory);
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            const std::string full = Joined(path, name);
            struct stat entryStatus {};
            // A dangling link fails here and is reported, whatever its extension; sockets, devices
            // and the like match neither branch below and are passed over.
            if (stat(full.c_str(), &entryStatus) != 0) {
                Problem(full, errno);
            } else if (S_ISDIR(entryStatus.st_mode)) {
                Folder(full, entryStatus);
            } else if (S_ISREG(entryStatus.st_mode) && !PlainlyNotAudio(name)) {
                File(path, name, entryStatus);
            }
        }
    }

    TSourceFiles& found;
};

} // namespace

bool PlainlyNotAudio(std::string_view fileName) {
    static constexpr std::array<std::string_view, 15> NoAudio = {
        "jpg", "jpeg", "png", "gif", "bmp",  "tif", "tiff", "webp",
        "txt", "cue",  "log", "m3u", "m3u8", "nfo", "pdf"};
    // An extension not listed, or none at all, counts as possible audio.
    const std::string extension = LowerExtension(fileName);
    return std::find(NoAudio.begin(), NoAudio.end(), extension) != NoAudio.end();
}

void WalkSource(const std::string& path, TSourceFiles& found) {
    TWalker(found).Walk(path);
}
