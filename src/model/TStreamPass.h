#pragma once

#include "objects/TArena.h"

// State shared by the load and store routines while one catalogue is read or written, kept on
// the stream (TStream::SetContext) instead of in a global: whether the record being read or
// written is a compilation, whose tracks carry an artist of their own in the file; and the
// arena that the records and track lists read are made in, if any.
struct TStreamPass {
    bool LoadingCompilation = false;
    bool StoringCompilation = false;
    TArena* Arena = nullptr;
};

// The arena of the reading in progress on the stream; nullptr when there is none.
inline TArena* ArenaOf(const TStreamPass* pass) {
    return pass != nullptr ? pass->Arena : nullptr;
}
