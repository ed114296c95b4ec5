#pragma once

#include "model/TTrack.h"
#include "ui/TDialog.h"

#include <cstdint>
#include <memory>

class TRecord;
struct TRecordCommandContext;

// Sent by the record editor's "Track list" button.
inline constexpr uint16_t cmTrackList = 152;

// The "New record" and "Edit record" dialog: medium, number of tracks, pieces, compilation,
// title, artist, notes and external file, with the "Track list" button that builds the
// record's tracks. It never touches the catalogue: its values go to the entry data through the
// dialog runner, its track list to the command that ran it.
class TRecordEditor : public TDialog {
public:
    // record: the record to edit, or none for a new one. editedTracks holds the list the editor
    // starts with (the record's own tracks, none for a new record, or the list of a run whose
    // record was refused) and is where the editor keeps the list it holds, so that the command
    // finds it there once the runner has destroyed the dialog. Both must outlive the editor.
    TRecordEditor(const TRecord* record, TRecordCommandContext& context,
                  std::shared_ptr<TTrackList>& editedTracks);

    // Confirming is refused while there is no track list; "Track list" takes the values shown
    // (unchecked) into the entry data and runs the track list dialog.
    void HandleEvent(TEvent& event) override;

    // The edited record's own tracks (none for a new record); never changed by the editor.
    const std::shared_ptr<TTrackList>& RecordTracks() const { return recordTracks; }
    // The list the editor holds now: the one it started with until a track list run is
    // confirmed, then the list that run built.
    const std::shared_ptr<TTrackList>& EditedTracks() const { return editedTracks; }

private:
    void InsertControls(bool newRecord);
    void TakeTrackList();

    TRecordCommandContext& context;
    std::shared_ptr<TTrackList> recordTracks;
    std::shared_ptr<TTrackList>& editedTracks;
};
