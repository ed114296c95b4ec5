#include "query/TTrackResultSet.h"

#include "host/ParallelRanges.h"
#include "model/SortOrders.h"
#include "model/TModelContext.h"
#include "model/TMusicCollection.h"
#include "model/TPreferences.h"
#include "model/TRecord.h"
#include "model/TTrack.h"
#include "query/TSortEntry.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

// Below this many entries one thread does all the work.
constexpr size_t kEntriesPerThread = 5000;

using TEntry = TSortEntry<TTrackSortValue>;

} // namespace

TTrackResultSet::TTrackResultSet(uint8_t sortKey, int room) : SortKey(sortKey) {
    records.reserve(static_cast<size_t>(std::max(room, 0)));
}

TTrackResultSet::~TTrackResultSet() = default;

const TTrack& TTrackResultSet::TrackOf(TTrackRef ref) const {
    return records[ref.Record].Tracks->TrackAt(static_cast<int>(ref.Track));
}

const TTrack& TTrackResultSet::TrackAt(size_t index) const {
    return TrackOf(refs[index]);
}

const TTrack* TTrackResultSet::At(int position) const {
    if (position < 1 || position > Count()) {
        throw std::out_of_range("no entry at this position of the results");
    }
    return &TrackAt(static_cast<size_t>(position - 1));
}

std::shared_ptr<TTrack> TTrackResultSet::SharedAt(int position) const {
    At(position); // the same check
    const TTrackRef ref = refs[static_cast<size_t>(position - 1)];
    return records[ref.Record].Tracks->At(static_cast<int>(ref.Track));
}

const std::shared_ptr<TRecord>& TTrackResultSet::RecordOf(int position) const {
    At(position);
    return records[refs[static_cast<size_t>(position - 1)].Record].Record;
}

uint32_t TTrackResultSet::PlaceOf(const std::shared_ptr<TRecord>& record) {
    // Tracks are mostly offered record by record: the last place is looked at first.
    for (size_t place = records.size(); place-- > 0;) {
        if (records[place].Record == record && records[place].Tracks == record->Tracks()) {
            return static_cast<uint32_t>(place);
        }
    }
    records.push_back({record, record->Tracks()});
    return static_cast<uint32_t>(records.size() - 1);
}

bool TTrackResultSet::Insert(const std::shared_ptr<TTrack>& track) {
    const std::shared_ptr<TRecord> owner = track->Owner();
    const int index = owner && owner->Tracks() ? owner->Tracks()->IndexOf(track.get()) : -1;
    if (index >= 0) {
        return Offer({PlaceOf(owner), static_cast<uint32_t>(index)});
    }
    // A track on no record's list: held in a list of its own.
    auto own = std::make_shared<TTrackList>(1, 1);
    own->Insert(track);
    records.push_back({owner, std::move(own)});
    return Offer({static_cast<uint32_t>(records.size() - 1), 0});
}

void TTrackResultSet::TakeRecords(const TMusicCollection& catalogue) {
    records.clear();
    records.reserve(static_cast<size_t>(catalogue.RecordCount()));
    for (const std::shared_ptr<TRecord>& record : catalogue.Records()) {
        records.push_back({record, record->Tracks()});
    }
}

bool TTrackResultSet::Offer(TTrackRef ref) {
    if (SortKey == skPlayTime && !PlayTimeKnown(TrackOf(ref).Time())) {
        return false;
    }
    refs.push_back(ref);
    return true;
}

void TTrackResultSet::Offer(const std::vector<TTrackRef>& found) {
    if (SortKey != skPlayTime) {
        refs.insert(refs.end(), found.begin(), found.end());
        return;
    }
    for (const TTrackRef ref : found) {
        Offer(ref);
    }
}

std::vector<std::string> TTrackResultSet::ArtistCodes(TModelContext& context) const {
    std::vector<std::string> codes(SortKey == skArtist ? refs.size() : 0);
    // The tracks of one record mostly share its artist: the last lookup is kept.
    std::string_view lastArtist;
    bool looked = false;
    for (size_t i = 0; i < codes.size(); ++i) {
        const std::string_view artist = TrackAt(i).Artist();
        if (looked && lastArtist == artist) {
            codes[i] = codes[i - 1];
        } else if (!artist.empty()) {
            codes[i] = ArtistCodeOf(context, artist);
        }
        lastArtist = artist;
        looked = true;
    }
    return codes;
}

void TTrackResultSet::Sort(TModelContext& context) {
    const std::vector<std::string> codes = ArtistCodes(context);
    // Under the artist key each text is the code, character 4 and the track key, all made in
    // one text before any value refers to it, so that nothing moves and nothing is allocated
    // per track. The other keys use the tracks' own keys.
    std::string joined;
    std::vector<uint32_t> joinedEnds(codes.size());
    for (size_t i = 0; i < codes.size(); ++i) {
        joined += codes[i];
        joined += '\4';
        joined += TrackAt(i).Key();
        joinedEnds[i] = static_cast<uint32_t>(joined.size());
    }
    std::vector<TEntry> sortEntries(refs.size());
    // Building the values builds the tracks' keys the first time they are sorted, which costs
    // more than the sort: it is shared out among threads, each entry made by one of them.
    ForEachRange(refs.size(), kEntriesPerThread, [&](size_t from, size_t to, size_t) {
        std::string unused;
        for (size_t i = from; i < to; ++i) {
            TEntry& entry = sortEntries[i];
            const TTrack& track = TrackAt(i);
            // The title key gives the track key alone; the medium is the one of the record the
            // track was found on, known without asking the track for its owner.
            entry.Value =
                TrackSortValue(track, SortKey == skPlayTime ? skPlayTime : skTitle, {}, unused);
            if (SortKey == skMedium) {
                const std::shared_ptr<TRecord>& record = records[refs[i].Record].Record;
                entry.Value.Number = record ? record->Medium() : 0;
            }
            if (!codes.empty()) {
                const uint32_t begin = i == 0 ? 0 : joinedEnds[i - 1];
                entry.Value.Text = std::string_view(joined).substr(begin, joinedEnds[i] - begin);
            }
            entry.Prefix = TTextPrefix(entry.Value.Text);
            entry.Offered = static_cast<uint32_t>(i);
        }
    });
    const int16_t direction = context.Preferences.SortDirection;
    SortInParallel(sortEntries, kEntriesPerThread, [direction](const TEntry& a, const TEntry& b) {
        const int order = Directed(a.Compare(b), direction);
        // Equal tracks: the one offered last comes first.
        return order != 0 ? order < 0 : a.Offered > b.Offered;
    });
    std::vector<TTrackRef> sorted;
    sorted.reserve(refs.size());
    for (const TEntry& entry : sortEntries) {
        sorted.push_back(refs[entry.Offered]);
    }
    refs = std::move(sorted);
}
