#pragma once

#include "ui/TDataRecord.h"
#include "ui/TDialog.h"

#include <cstdint>
#include <string>

// What the "Track search" dialog collects, with the values a new program starts with: as a
// record search (bit 3 of Criteria is the play time), and the play time comparison (0 less
// than, 1 equal, 2 greater than) with its minutes and seconds.
struct TTrackSearchData {
    uint16_t Criteria = 1;
    uint16_t MediumIndex = 0;
    std::string Title;
    std::string Artist;
    uint16_t Comparison = 0;
    int32_t Minutes = 3;
    int32_t Seconds = 0;

    friend bool operator==(const TTrackSearchData&, const TTrackSearchData&) = default;
};

// The dialog's data record: criteria and medium (2 bytes each), title and artist (81 bytes
// each), comparison (2 bytes), minutes and seconds (4 bytes each).
TDataRecord TrackSearchRecord(const TTrackSearchData& data);
// The values of such a data record; fields it is too short for read as 0 or empty.
TTrackSearchData ReadTrackSearch(const TDataRecord& record);

// "Track search": criteria check boxes, the medium buttons, the track title and artist looked
// for (both may be empty) and the play time compared with; at a fixed place on the desktop.
// The minutes and seconds are checked on OK whether or not the time counts. The title line
// has the focus.
class TTrackSearchDialog : public TDialog {
public:
    TTrackSearchDialog();
};
