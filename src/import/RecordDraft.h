#pragma once

#include "model/Medium.h"
#include "model/TPlayTime.h"

#include <cstdint>
#include <string>
#include <vector>

// A record as an import makes it, before it goes into a catalogue: plain values, texts in
// CP437 already cut to fit.
struct TTrackDraft {
    std::string Title;
    std::string Artist;
    TPlayTime Time{0, 0};

    bool operator==(const TTrackDraft&) const = default;
};

struct TRecordDraft {
    std::string Title;
    std::string Artist;
    uint8_t Medium = mdCD;
    uint8_t Pieces = 1;
    bool Compilation = false;
    std::string Notes;
    std::string TextFile;
    std::vector<TTrackDraft> Tracks;

    bool operator==(const TRecordDraft&) const = default;
};
