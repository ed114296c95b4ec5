/*
 * Writes one track as a printed line, with the title and artist in the order asked for, then the
 * record and the play time.
 */
#include "output/TrackListing.h"

#include "model/TRecord.h"
#include "output/TPrintedLine.h"

void AddTrackLine(TOutputBuffer& out, const TTrack& track, bool artistFirst,
                  std::string_view separator) {
    const std::string_view title = track.Title();
    const std::string_view artist = track.Artist();
    TPrintedLine line(out);
    line += artistFirst ? artist : title;
    line += separator;
    line += artistFirst ? title : artist;
    line += separator;
    line += "in \"";
    // Holds the owner while its title is read; a track without one leaves the quotes empty.
    if (const std::shared_ptr<TRecord> record = track.Owner()) {
        line += std::string_view(record->Title());
    }
    line += '"';
    line += separator;
    line += PlayTimeText(track.Time());
    line.End();
}
