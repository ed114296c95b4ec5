#pragma once

// State shared by the load and store routines while one catalogue is read or written, kept on
// the stream (TStream::SetContext) instead of in a global: whether the record being read or
// written is a compilation, whose tracks carry an artist of their own in the file.
struct TStreamPass {
    bool LoadingCompilation = false;
    bool StoringCompilation = false;
};
