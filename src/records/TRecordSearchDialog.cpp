/*
 * Carries search criteria between a struct and the dialog's data record. RecordSearchRecord and
 * ReadRecordSearch handle the fields in one order, and the constructor inserts the controls in
 * that same order, so a change to one needs the same change in the others.
 */
#include "records/TRecordSearchDialog.h"

#include "records/TMediumButtons.h"
#include "ui/TButton.h"
#include "ui/TCheckBoxes.h"
#include "ui/TInputLine.h"
#include "ui/TLabel.h"

#include <memory>

TDataRecord RecordSearchRecord(const TRecordSearchData& data) {
    TDataRecord record;
    TDataWriter writer(record);
    writer.WriteWord(data.Criteria);
    writer.WriteWord(data.MediumIndex);
    // Writing and reading must use the same length, or the fields after the title would be read
    // from the wrong position.
    writer.WriteText(data.Title, kSearchTextLen);
    writer.WriteText(data.Artist, kSearchTextLen);
    return record;
}

TRecordSearchData ReadRecordSearch(const TDataRecord& record) {
    TDataReader reader(record);
    TRecordSearchData data;
    data.Criteria = reader.ReadWord();
    data.MediumIndex = reader.ReadWord();
    data.Title = reader.ReadText(kSearchTextLen);
    data.Artist = reader.ReadText(kSearchTextLen);
    return data;
}

TRecordSearchDialog::TRecordSearchDialog() : TDialog(TRect(20, 1, 60, 22), "Record search") {
    // A box's position is its bit in Criteria, so the order of these labels matters.
    Insert(std::make_unique<TCheckBoxes>(
        TRect(2, 2, 15, 7), std::vector<std::string>{"~T~itle", "~A~rtist", "~M~edium"}));
    Insert(std::make_unique<TMediumButtons>(TPoint{16, 2}));
    TView* title = Insert(std::make_unique<TInputLine>(TRect(2, 11, 32, 12), kSearchTextLen));
    TView* artist = Insert(std::make_unique<TInputLine>(TRect(2, 14, 32, 15), kSearchTextLen));
    Insert(std::make_unique<TLabel>(TRect(2, 10, 32, 11), "Tit~l~e to be found", title));
    Insert(std::make_unique<TLabel>(TRect(2, 13, 32, 14), "A~r~tist to be found", artist));
    Insert(std::make_unique<TButton>(TRect(15, 18, 25, 20), "OK", cmOK, bfDefault));
    Insert(std::make_unique<TButton>(TRect(27, 18, 38, 20), "Cancel", cmCancel, bfNormal));
    // Selecting comes last, so that the focus does not stay on "Cancel", the last control
    // inserted.
    title->Select();
}
