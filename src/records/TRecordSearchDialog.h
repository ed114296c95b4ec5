#pragma once

#include "ui/TDataRecord.h"
#include "ui/TDialog.h"

#include <cstdint>
#include <string>

// The longest title and artist a search looks for.
inline constexpr int kSearchTextLen = 80;

// What the "Record search" dialog collects, with the values a new program starts with: the
// criteria that count (bit 0 title, bit 1 artist, bit 2 medium), the medium button position
// and the texts looked for.
struct TRecordSearchData {
    uint16_t Criteria = 1;
    uint16_t MediumIndex = 0;
    std::string Title;
    std::string Artist;

    friend bool operator==(const TRecordSearchData&, const TRecordSearchData&) = default;
};

// The dialog's data record: criteria and medium (2 bytes each), title and artist (81 bytes
// each).
TDataRecord RecordSearchRecord(const TRecordSearchData& data);
// The values of such a data record; fields it is too short for read as 0 or empty.
TRecordSearchData ReadRecordSearch(const TDataRecord& record);

// "Record search": criteria check boxes, the medium buttons and the title and artist looked
// for (both may be empty), at a fixed place on the desktop. The title line has the focus.
class TRecordSearchDialog : public TDialog {
public:
    TRecordSearchDialog();
};
