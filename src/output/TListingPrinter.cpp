/*
 * Reduces a whole track to a TListedTrack and passes it to the Track that each form of printer
 * implements.
 */
#include "output/TListingPrinter.h"

#include "model/TRecord.h"
#include "model/TTrack.h"
#include "model/TTrackList.h"

void TListingPrinter::Track(const TTrack& track) {
    // Held to the end of the call, as the listed track carries only a raw pointer to the record.
    const std::shared_ptr<TRecord> record = track.Owner();
    int number = 0;
    if (record != nullptr && record->Tracks() != nullptr) {
        number = record->Tracks()->IndexOf(&track) + 1; // -1 when it is not there
    }
    Track(TListedTrack{track.Title(), track.Artist(), track.Time(), record.get(), number});
}
