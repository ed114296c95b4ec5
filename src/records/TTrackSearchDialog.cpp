/*
 * Builds the dialog that asks which track to look for, and converts its values to and from a data
 * record. The writer, the reader and the insertion of the data controls keep one order: criteria,
 * medium, title, artist, comparison, minutes, seconds. Moving a field means moving it in all
 * three.
 */
#include "records/TTrackSearchDialog.h"

#include "records/TMediumButtons.h"
#include "records/TNumberLine.h"
#include "records/TRecordSearchDialog.h"
#include "ui/TButton.h"
#include "ui/TCheckBoxes.h"
#include "ui/TInputLine.h"
#include "ui/TLabel.h"
#include "ui/TRadioButtons.h"
#include "ui/TStaticText.h"

#include <memory>

TDataRecord TrackSearchRecord(const TTrackSearchData& data) {
    TDataRecord record;
    TDataWriter writer(record);
    writer.WriteWord(data.Criteria);
    writer.WriteWord(data.MediumIndex);
    writer.WriteText(data.Title, kSearchTextLen);
    writer.WriteText(data.Artist, kSearchTextLen);
    writer.WriteWord(data.Comparison);
    writer.WriteLong(static_cast<uint32_t>(data.Minutes));
    writer.WriteLong(static_cast<uint32_t>(data.Seconds));
    return record;
}

TTrackSearchData ReadTrackSearch(const TDataRecord& record) {
    TDataReader reader(record);
    TTrackSearchData data;
    data.Criteria = reader.ReadWord();
    data.MediumIndex = reader.ReadWord();
    data.Title = reader.ReadText(kSearchTextLen);
    data.Artist = reader.ReadText(kSearchTextLen);
    data.Comparison = reader.ReadWord();
    // Reverses the unsigned cast made when writing, so a negative value would also come back
    // unchanged.
    data.Minutes = static_cast<int32_t>(reader.ReadLong());
    data.Seconds = static_cast<int32_t>(reader.ReadLong());
    return data;
}

TTrackSearchDialog::TTrackSearchDialog() : TDialog(TRect(20, 1, 60, 23), "Track search") {
    // Each box's position is its bit in Criteria (1, 2, 4, 8), so the order must match the
    // condition constants of the search code.
    Insert(std::make_unique<TCheckBoxes>(
        TRect(2, 2, 15, 7), std::vector<std::string>{"~T~itle", "~A~rtist", "~M~edium", "T~i~me"}));
    Insert(std::make_unique<TMediumButtons>(TPoint{16, 2}));
    TView* title = Insert(std::make_unique<TInputLine>(TRect(2, 10, 32, 11), kSearchTextLen));
    TView* artist = Insert(std::make_unique<TInputLine>(TRect(2, 13, 32, 14), kSearchTextLen));
    // The positions 0, 1 and 2 become Comparison, which ComparisonOf turns into shorter, equal and
    // longer.
    TView* comparison = Insert(std::make_unique<TRadioButtons>(
        TRect(10, 15, 18, 18), std::vector<std::string>{"~<~", "~=~", "~>~"}));
    Insert(std::make_unique<TSpacePadNumberLine>(TRect(19, 15, 23, 16), 2, 0, 59));
    Insert(std::make_unique<TZeroPadNumberLine>(TRect(24, 15, 28, 16), 2, 0, 59));
    // Labels come after the controls because they need pointers to them.
    Insert(std::make_unique<TLabel>(TRect(2, 15, 9, 16), "Tim~e~", comparison));
    Insert(std::make_unique<TLabel>(TRect(2, 9, 32, 10), "Trac~k~ to be found", title));
    Insert(std::make_unique<TLabel>(TRect(2, 12, 32, 13), "A~r~tist to be found", artist));
    Insert(std::make_unique<TStaticText>(TRect(23, 15, 24, 16), ":"));
    Insert(std::make_unique<TButton>(TRect(11, 19, 21, 21), "OK", cmOK, bfDefault));
    Insert(std::make_unique<TButton>(TRect(23, 19, 34, 21), "Cancel", cmCancel, bfNormal));
    // Puts the focus on the title although the check boxes were inserted first.
    title->Select();
}
