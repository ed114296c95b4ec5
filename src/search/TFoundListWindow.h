#pragma once

#include "search/TAttachedRecordWindow.h"
#include "search/TSearchContext.h"
#include "ui/TDialog.h"

#include <cstdint>
#include <memory>

class TFoundListBox;
class TRecord;
class TRecordResultSet;
class TTrackResultSet;

// Sent by the found list's invisible default button: Enter on the list shows the focused entry.
inline constexpr uint16_t cmShowFocused = 164;

// TFoundListWindow::Kind.
inline constexpr uint8_t fkRecords = 0;
inline constexpr uint8_t fkTracks = 1;

// "Records found" or "Tracks found": the titles of a result set in a list, against the right
// edge of the desktop. Enter, Space or a double click shows the focused entry's record (for a
// track, the record holding it) in an attached record view window behind the list; that
// record, or the focused entry's before any was shown, can be edited, inspected, printed,
// deleted (records only: while a track list exists the delete command is disabled everywhere)
// or kept open on its own. It never closes itself: closing it (Esc too) or deleting its last
// record asks the application to end the search.
class TFoundListWindow : public TDialog {
public:
    TFoundListWindow(TRecordResultSet& results, TSearchContext context);
    TFoundListWindow(TTrackResultSet& results, TSearchContext context);
    // Destroys the attached record view window and enables the delete command again.
    ~TFoundListWindow() override;

    void HandleEvent(TEvent& event) override;
    void Close() override;

    // The record of the focused entry: the entry itself, or the record holding the track.
    std::shared_ptr<TRecord> FocusedRecord() const;
    // Shows CurrentRecord in a fresh attached record view window; nothing without one.
    void ShowRecord();
    TRecordWindow* RecordWindow() const { return recordWindow.Window(); }
    TFoundListBox* ListBox() const { return listBox; }

    const uint8_t Kind;
    // The record last shown, which the record commands act on; none before any was shown and
    // after a deletion. Moving the focus in the list does not change it.
    std::shared_ptr<TRecord> CurrentRecord;

private:
    TFoundListWindow(uint8_t kind, TRecordResultSet* records, TTrackResultSet* tracks,
                     TSearchContext context);
    void InsertList();
    void InsertButtons();
    // What the record commands act on: CurrentRecord, or else the focused entry's record.
    std::shared_ptr<TRecord> ChosenRecord() const;
    // Serves a record command; false for any other command.
    bool ServeCommand(uint16_t command);
    void ShowFocused();
    void EditChosen();
    void DeleteChosen();
    void EndSearch();

    TRecordResultSet* const records;
    TTrackResultSet* const tracks;
    TSearchContext context;
    TAttachedRecordWindow recordWindow;
    TFoundListBox* listBox = nullptr;
};
