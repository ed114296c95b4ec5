#pragma once

#include "model/TModelContext.h"
#include "model/TTrack.h"
#include "records/DialogRunner.h"

#include <functional>
#include <memory>

class TMusicCollection;
class TRecord;
struct TRecordEntryData;

// What entering and editing records needs of the application, which sits above this layer and
// hands its services in.
struct TRecordCommandContext {
    // Builds the records' keys: the artist code table and the verification of new codes.
    TModelContext Model;
    // The editor's values, kept from one use of the editor to the next.
    TRecordEntryData& EntryData;
    TDialogRunner ExecuteDialog;
    // Whether the screen is in its tall mode, which takes track lists of more than 40 tracks.
    std::function<bool()> ExtendedVideoMode;
};

// The record editor's "Track list" button: runs the track list dialog for the number of tracks,
// the compilation flag and the artist in the entry data, its lines filled from editedTracks
// (none: blank lines). The new list when the dialog was confirmed; none when a message refused
// the number of tracks or the dialog was cancelled.
std::shared_ptr<TTrackList> OpenTrackList(TRecordCommandContext& context,
                                          const std::shared_ptr<TTrackList>& editedTracks);

// cmNewRecord: runs the "New record" editor and adds the record it delivers to the catalogue.
// A full catalogue is refused with a message before the editor opens. A record whose key is
// already there is refused with a message and the editor opens again with what was typed,
// track list included; cancelling it leaves the catalogue as it was.
void NewRecordCommand(TMusicCollection& catalogue, TRecordCommandContext& context);

// Runs the "Edit record" editor on a record of the catalogue and gives the record what it
// delivers. A change onto the key of another record is refused with a message and the editor
// opens again with what was typed, track list included; cancelling it leaves the record as it
// was. A record no longer in the catalogue is only reported.
void EditRecord(TMusicCollection& catalogue, const std::shared_ptr<TRecord>& record,
                TRecordCommandContext& context);
