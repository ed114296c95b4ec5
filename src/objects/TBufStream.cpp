/*
 * Connects the memory stream to files. A reading stream gets its whole input in the constructor,
 * while a writing one passes full pieces from Put through WritePiece to one file save. Close adds
 * the bytes left in the buffer and finishes that save. Failures on either path become the stream's
 * status.
 */
#include "objects/TBufStream.h"

#include "host/FileSave.h"

namespace {

// What is written before it goes to the file: small enough to stay in memory already touched.
constexpr size_t PieceSize = size_t{1} << 20;

} // namespace

TBufStream::TBufStream(const TStreamRegistry& registry, std::string fileName, TStreamMode mode)
    : TStream(registry), fileName(std::move(fileName)), mode(mode) {
    if (mode != stOpen) {
        WriteInPieces(PieceSize);
        return;
    }
    std::string bytes;
    switch (host::ReadFileContents(this->fileName, bytes)) {
    case host::FileStatus::Ok:
        SetInput(std::move(bytes));
        break;
    case host::FileStatus::ReadFailed:
        Error(stAccessError);
        break;
    default:
        Error(stOpenError);
        break;
    }
}

// Defined here, where TFileSave is complete, because unique_ptr must delete it and the header only
// declares it.
TBufStream::~TBufStream() = default;

void TBufStream::WritePiece(std::string_view piece) {
    if (mode != stCreate) {
        return;
    }
    // Output that stays below PieceSize never gets here, so Close then makes the save itself.
    if (!save) {
        save = std::make_unique<host::TFileSave>(fileName);
    }
    if (!save->Write(piece)) {
        Fail(save->Finish());
    }
}

void TBufStream::Fail(host::FileStatus status) {
    switch (status) {
    case host::FileStatus::Ok:
        break;
    case host::FileStatus::CannotCreate:
        Error(stOpenError);
        break;
    default:
        Error(stWriteError);
        break;
    }
}

void TBufStream::Close() {
    if (closed) {
        return;
    }
    closed = true;
    // After a failed piece the status is already set, so the save is not finished a second time.
    if (mode != stCreate || Status() != stOk) {
        return;
    }
    if (!save) {
        save = std::make_unique<host::TFileSave>(fileName);
    }
    save->Write(Bytes());
    Fail(save->Finish());
}
