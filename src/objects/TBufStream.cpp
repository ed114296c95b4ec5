#include "objects/TBufStream.h"

#include "host/FileContents.h"

TBufStream::TBufStream(const TStreamRegistry& registry, std::string fileName, TStreamMode mode)
    : TStream(registry), fileName(std::move(fileName)), mode(mode) {
    if (mode != stOpen) {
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

void TBufStream::Close() {
    if (closed) {
        return;
    }
    closed = true;
    if (mode != stCreate || Status() != stOk) {
        return;
    }
    switch (host::SaveFileContents(fileName, Bytes())) {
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
