#pragma once

#include "objects/TStream.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace host {
class TFileSave;
enum class FileStatus;
} // namespace host

// How a file stream is opened.
enum TStreamMode : uint16_t {
    stCreate = 0x3C00, // a new file replaces any existing one when the stream is closed
    stOpen = 0x3D02,   // an existing file is read
};

// An object stream on a file. Opening with stOpen reads the whole file (opened read-only, the
// name matched case-insensitively when it does not exist as given); a file that cannot be read
// gives status -2 (-1 when reading fails half-way). With stCreate everything written is kept
// in a temporary file beside the old one (in pieces, as the objects are written) until Close,
// which renames it over the old one: the save is atomic, so on failure the old file stays as
// it was (status -2 when the file cannot be created, -4 when writing fails).
class TBufStream : public TStream {
public:
    TBufStream(const TStreamRegistry& registry, std::string fileName, TStreamMode mode);
    TBufStream(const TStreamRegistry&& registry, std::string fileName, TStreamMode mode) = delete;
    ~TBufStream() override;

    // Saves what was written (stCreate) unless the stream has already failed. Closing again
    // does nothing. The destructor does not save: a stream that is never closed writes nothing.
    void Close();

    const std::string& FileName() const { return fileName; }

private:
    void WritePiece(std::string_view piece) override;
    // The status a failed save gives the stream.
    void Fail(host::FileStatus status);

    std::string fileName;
    std::unique_ptr<host::TFileSave> save; // once the first piece has been written
    TStreamMode mode;
    bool closed = false;
};
