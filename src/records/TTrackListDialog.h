#pragma once

#include "ui/TDataRecord.h"
#include "ui/TDialog.h"

#include <cstdint>
#include <string>
#include <vector>

// The most tracks the track list dialog shows.
inline constexpr int kMaxTrackLines = 70;
// The longest title and artist a track line takes.
inline constexpr int kTrackTextLen = 80;

// One line of the track list dialog: the track's title, its artist (used on compilations only)
// and its play time.
struct TTrackLine {
    std::string Title;
    std::string Artist;
    int32_t Minutes = 0;
    int32_t Seconds = 0;

    friend bool operator==(const TTrackLine&, const TTrackLine&) = default;
};

// The dialog's data record for these lines, line 1 first: the title (81 bytes), on
// compilations the artist (81 bytes), the minutes and the seconds (4 bytes each).
TDataRecord TrackLinesRecord(const std::vector<TTrackLine>& lines, bool compilation);
// The first `count` lines of such a data record; lines the record is too short for are blank.
std::vector<TTrackLine> ReadTrackLines(const TDataRecord& record, int count, bool compilation);

// The modal "Track list" dialog: one line of controls per track (number, title, on
// compilations the artist, minutes and seconds), in one column or, when the screen is too
// short for them, two. Centred on the desktop, even when taller than it. Focus: the first
// title when hasTracks is false, otherwise the "Cancel" button.
class TTrackListDialog : public TDialog {
public:
    // tracks: 0..kMaxTrackLines lines.
    TTrackListDialog(int tracks, bool compilation, bool hasTracks);
};
