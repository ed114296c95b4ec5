#pragma once

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>

// A fresh temporary directory for one test, removed with everything in it afterwards.
class TFileTestDirectory {
public:
    TFileTestDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "duvizo-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~TFileTestDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TFileTestDirectory(const TFileTestDirectory&) = delete;
    TFileTestDirectory& operator=(const TFileTestDirectory&) = delete;

    // The full name of `leaf` in the directory.
    std::string operator/(const std::string& leaf) const { return path + "/" + leaf; }

    void Write(const std::string& leaf, const std::string& bytes) const {
        std::ofstream(*this / leaf, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& leaf) const {
        std::ifstream file(*this / leaf, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    // The names of the entries, sorted, to show that no temporary file stayed behind.
    std::string Entries() const {
        std::set<std::string> sorted;
        for (const auto& entry : std::filesystem::directory_iterator(path)) {
            sorted.insert(entry.path().filename().string());
        }
        std::string names;
        for (const std::string& name : sorted) {
            names += names.empty() ? name : " " + name;
        }
        return names;
    }
    void SetMode(const std::string& leaf, mode_t mode) const {
        ::chmod((*this / leaf).c_str(), mode);
    }
    // A file of `size` bytes that holds no data on the disk (all of it reads as zeros), so
    // that a file far larger than any reader takes costs nothing.
    void WriteSparse(const std::string& leaf, uint64_t size) const {
        Write(leaf, "");
        std::filesystem::resize_file(*this / leaf, size);
    }

    const std::string& Path() const { return path; }

private:
    std::string path;
};

// While it lives, files may grow to `bytes` only: writing more fails as on a full disk.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t bytes) : previousHandler(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limited = previous;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~TFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    rlimit previous{};
    void (*previousHandler)(int);
};
