#include "query/FoundEntries.h"

#include "host/ParallelRanges.h"
#include "model/TMusicCollection.h"
#include "model/TRecord.h"
#include "model/TRecordCollection.h"
#include "model/TTrack.h"
#include "query/QueryMatching.h"
#include "query/TRecordResultSet.h"
#include "query/TTrackResultSet.h"

#include <memory>
#include <vector>

namespace {

// Below this many records a catalogue is searched by one thread: starting more costs more than
// they save.
constexpr size_t kRecordsPerThread = 300;

// What one range of records gave: its tracks found and the records holding them, in order.
struct TFoundPart {
    std::vector<TTrackRef> Tracks;
    std::vector<uint32_t> Records;
};

// Flags every track of records [from, to) as found exactly when it matches, and keeps what
// matched. A record of another medium than the one wanted is passed over whole.
void MarkRange(const TRecordCollection& records, const TCompiledQuery& query, size_t from,
               size_t to, TFoundPart& part) {
    for (size_t r = from; r < to; ++r) {
        const TRecord& record = *records.At(static_cast<int>(r));
        if ((query.MediumWanted && record.Medium() != query.MediumCode) || !record.Tracks()) {
            continue;
        }
        // The tracks are read where they live and flagged by their places: a list read from a
        // file is searched without making its tracks.
        bool any = false;
        TTrackList& tracks = *record.Tracks();
        tracks.ForEachPlacedText(
            [&](int index, uint32_t title, const TTrackList::TTrackText& track) {
                if (TrackTextOfRecordMatches(record, track, query)) {
                    tracks.SetFoundAt(index, true);
                    part.Tracks.emplace_back(static_cast<uint32_t>(r), static_cast<uint32_t>(index),
                                             title);
                    any = true;
                }
            });
        if (any) {
            part.Records.push_back(static_cast<uint32_t>(r));
        }
    }
}

} // namespace

void CollectRecords(const TMusicCollection& catalogue, const TCompiledQuery* query,
                    TRecordResultSet& records) {
    TTrack::NewSearch();
    for (const std::shared_ptr<TRecord>& record : catalogue.Records()) {
        if (query == nullptr || RecordMatches(*record, *query)) {
            records.Insert(record);
        }
    }
}

void CollectTracks(const TMusicCollection& catalogue, const TCompiledQuery* query,
                   TRecordResultSet& records, TTrackResultSet& tracks) {
    // The flags of the last search stop counting at once; only the tracks found are touched.
    TTrack::NewSearch();
    tracks.TakeRecords(catalogue);
    const TRecordCollection& all = catalogue.Records();
    const auto count = static_cast<size_t>(all.Count());
    if (query == nullptr) {
        tracks.OfferEveryTrack();
        return;
    }
    // Matching is the whole cost of searching a large catalogue, and each track is looked at
    // on its own: the records are shared out among threads, each writing only its own tracks'
    // flags and its own part. The parts are offered in catalogue order.
    std::vector<TFoundPart> parts(RangeCount(count, kRecordsPerThread));
    ForEachRange(count, kRecordsPerThread, [&](size_t from, size_t to, size_t part) {
        MarkRange(all, *query, from, to, parts[part]);
    });
    for (const TFoundPart& part : parts) {
        // Offered even when the set leaves one out: it was flagged and counted.
        tracks.Offer(part.Tracks);
        for (const uint32_t r : part.Records) {
            records.Insert(all.At(static_cast<int>(r)));
        }
    }
}
