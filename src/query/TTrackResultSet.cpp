#include "query/TTrackResultSet.h"

#include "host/ParallelRanges.h"
#include "model/SortOrders.h"
#include "model/TModelContext.h"
#include "model/TMusicCollection.h"
#include "model/TPreferences.h"
#include "model/TRecord.h"
#include "model/TTrack.h"
#include "query/TrackSort.h"

#include <algorithm>
#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace {

// Below this many titles one thread packs their prefixes.
constexpr size_t kHeadsPerThread = 20000;

// From this many entries on, the memory a sort worked in is handed back to the system.
constexpr size_t kLargeSort = 100000;

// Hands the free memory of every allocator arena back to the system. A large sort works in
// megabytes freed by the threads that used them; left in their arenas, a session holding every
// track of a catalogue would keep them as long as it runs.
void ReturnFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace

TTrackResultSet::TTrackResultSet(uint8_t sortKey, int room) : SortKey(sortKey) {
    records.reserve(static_cast<size_t>(std::max(room, 0)));
}

TTrackResultSet::~TTrackResultSet() = default;

const TTrack& TTrackResultSet::TrackOf(TTrackRef ref) const {
    return records[ref.Record].Tracks->TrackAt(static_cast<int>(ref.Track()));
}

const TTrack& TTrackResultSet::TrackAt(size_t index) const {
    return TrackOf(refs[index]);
}

TTrackList::TTrackText TTrackResultSet::TextOf(TTrackRef ref) const {
    const TReadPlace& place = places[ref.Record];
    // Read in the bytes as the set took them, unless the record's list was linked again since
    // with other artists (its record edited).
    if (ref.Placed() && place.Items != nullptr && place.Relinks == TTrackList::Relinks())
        [[likely]] {
        return TTrackList::ItemText(place.Items + ref.Title(), place.WithArtists,
                                    place.ArtistsWithTitles, {place.Artist, place.ArtistLength});
    }
    return records[ref.Record].Tracks->TextAt(static_cast<int>(ref.Track()));
}

TTrackList::TTrackText TTrackResultSet::TextAt(int position) const {
    if (position < 1 || position > Count()) {
        throw std::out_of_range("no entry at this position of the results");
    }
    return TextOf(refs[static_cast<size_t>(position - 1)]);
}

TTrackResultSet::TEntryText TTrackResultSet::EntryAt(int position) const {
    if (position < 1 || position > Count()) {
        throw std::out_of_range("no entry at this position of the results");
    }
    const TTrackRef ref = refs[static_cast<size_t>(position - 1)];
    return {TextOf(ref), places[ref.Record].Record, ref.Track()};
}

void TTrackResultSet::PrefetchAt(int position) const {
    if (position >= 1 && position <= Count()) {
        const TTrackRef ref = refs[static_cast<size_t>(position - 1)];
        const TReadPlace& place = places[ref.Record];
        if (ref.Placed() && place.Items != nullptr) {
            __builtin_prefetch(place.Items + ref.Title());
            __builtin_prefetch(place.Artist);
        } else {
            __builtin_prefetch(records[ref.Record].Tracks.get());
        }
        __builtin_prefetch(place.Record);
    }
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
    return records[ref.Record].Tracks->At(static_cast<int>(ref.Track()));
}

const std::shared_ptr<TRecord>& TTrackResultSet::RecordOf(int position) const {
    if (position < 1 || position > Count()) {
        throw std::out_of_range("no entry at this position of the results");
    }
    return records[refs[static_cast<size_t>(position - 1)].Record].Record;
}

uint32_t TTrackResultSet::PlaceOf(const std::shared_ptr<TRecord>& record) {
    // Tracks are mostly offered record by record: the last place is looked at first.
    for (size_t place = records.size(); place-- > 0;) {
        if (records[place].Record == record && records[place].Tracks == record->Tracks()) {
            return static_cast<uint32_t>(place);
        }
    }
    return Hold(record, record->Tracks());
}

uint32_t TTrackResultSet::Hold(std::shared_ptr<TRecord> record,
                               std::shared_ptr<TTrackList> tracks) {
    TTrackList::TInPlaceItems items = tracks ? tracks->InPlaceItems() : TTrackList::TInPlaceItems();
    const std::string& artist = ::TextOf(items.Artist);
    places.push_back({items.Items, artist.data(), TTrackList::Relinks(),
                      static_cast<uint8_t>(std::min<size_t>(artist.size(), UINT8_MAX)),
                      items.WithArtists, items.ArtistsWithTitles, record.get()});
    records.push_back(
        {std::move(record), std::move(tracks), std::move(items.Bytes), std::move(items.Artist)});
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
    return Offer({Hold(owner, std::move(own)), 0});
}

void TTrackResultSet::TakeRecords(const TMusicCollection& catalogue) {
    records.clear();
    places.clear();
    records.reserve(static_cast<size_t>(catalogue.RecordCount()));
    places.reserve(static_cast<size_t>(catalogue.RecordCount()));
    for (const std::shared_ptr<TRecord>& record : catalogue.Records()) {
        Hold(record, record->Tracks());
    }
}

bool TTrackResultSet::Offer(TTrackRef ref) {
    return Offer(ref, SortKey == skPlayTime ? TextOf(ref).Time : TPlayTime());
}

bool TTrackResultSet::Offer(TTrackRef ref, TPlayTime time) {
    if (SortKey == skPlayTime && !PlayTimeKnown(time)) {
        return false;
    }
    titleHeads.reset();
    refs.push_back(ref);
    return true;
}

void TTrackResultSet::OfferEveryTrack() {
    // Each record's first place among the references: the lists are walked side by side (a
    // walk reads every item of a catalogue once), each range writing its own records' part.
    const size_t before = refs.size();
    std::vector<size_t> starts(records.size() + 1);
    size_t total = before;
    for (size_t r = 0; r < records.size(); ++r) {
        starts[r] = total;
        total += records[r].Tracks ? static_cast<size_t>(records[r].Tracks->Count()) : 0;
    }
    starts[records.size()] = total;
    titleHeads.reset();
    refs.resize(total);
    // A track the play time key leaves out is marked, and the marks taken out after.
    const bool timed = SortKey == skPlayTime;
    constexpr uint32_t kLeftOut = UINT32_MAX;
    constexpr size_t kRecordsPerThread = 300;
    ForEachRange(records.size(), kRecordsPerThread, [&](size_t from, size_t to, size_t) {
        for (size_t r = from; r < to; ++r) {
            const auto record = static_cast<uint32_t>(r);
            TTrackRef* out = refs.data() + starts[r];
            const TTrackList* tracks = records[r].Tracks.get();
            const auto keep = [&](TTrackRef ref, TPlayTime time) {
                *out++ = timed && !PlayTimeKnown(time) ? TTrackRef(kLeftOut, 0) : ref;
            };
            if (places[r].Items != nullptr) {
                // Read in place: each track with its title's place, found on the way.
                tracks->ForEachPlacedText(
                    [&](int t, uint32_t title, const TTrackList::TTrackText& text) {
                        keep({record, static_cast<uint32_t>(t), title}, text.Time);
                    });
                continue;
            }
            const int count = tracks ? tracks->Count() : 0;
            for (int t = 0; t < count; ++t) {
                const TTrackRef ref(record, static_cast<uint32_t>(t));
                keep(ref, timed ? TextOf(ref).Time : TPlayTime());
            }
        }
    });
    if (timed) {
        refs.erase(std::remove_if(refs.begin() + static_cast<long>(before), refs.end(),
                                  [](TTrackRef ref) { return ref.Record == kLeftOut; }),
                   refs.end());
    }
}

void TTrackResultSet::Offer(const std::vector<TTrackRef>& found) {
    if (SortKey != skPlayTime) {
        titleHeads.reset();
        refs.insert(refs.end(), found.begin(), found.end());
        return;
    }
    for (const TTrackRef ref : found) {
        Offer(ref);
    }
}

std::unordered_map<std::string_view, std::string>
TTrackResultSet::ArtistLeads(TModelContext& context) const {
    std::unordered_map<std::string_view, std::string> leads;
    if (SortKey != skArtist) {
        return leads;
    }
    // The tracks of one record mostly share its artist: the last one is not looked for again.
    std::string_view lastArtist;
    for (size_t i = 0; i < refs.size(); ++i) {
        const std::string_view artist = TextOf(refs[i]).Artist;
        if (i > 0 && artist == lastArtist) {
            continue;
        }
        lastArtist = artist;
        if (!leads.contains(artist)) {
            std::string lead = artist.empty() ? std::string() : ArtistCodeOf(context, artist);
            lead += '\4';
            leads.emplace(artist, std::move(lead));
        }
    }
    return leads;
}

void TTrackResultSet::Order(TModelContext& context, TSortMemory memory) {
    const std::unordered_map<std::string_view, std::string> leads = ArtistLeads(context);
    const TTrackSortKeyOf keyOf = [&](uint32_t offered) {
        const TTrackRef ref = refs[offered];
        const TTrackList::TTrackText track = TextOf(ref);
        TTrackSortKey key{0, {}, track.Title};
        if (SortKey == skPlayTime) {
            key.Number = static_cast<uint16_t>(PlayTimeSeconds(track.Time));
        } else if (SortKey == skMedium) {
            // The medium of the record the track was found on.
            const std::shared_ptr<TRecord>& record = records[ref.Record].Record;
            key.Number = record ? record->Medium() : 0;
        } else if (SortKey == skArtist) {
            key.Lead = leads.find(track.Artist)->second;
        }
        return key;
    };
    // What names a track's texts, then the texts, asked for ahead of reading them.
    const TTrackSortPrefetch prefetch = [&](uint32_t offered, bool texts) {
        if (!texts) {
            __builtin_prefetch(&refs[offered]);
            return;
        }
        const TTrackRef ref = refs[offered];
        const TReadPlace& place = places[ref.Record];
        if (ref.Placed() && place.Items != nullptr) {
            __builtin_prefetch(place.Items + ref.Title());
        }
    };
    TTrackSortSizes sizes;
    if (memory == TSortMemory::Ample) {
        sizes.KeptMost = refs.size();
    }
    std::vector<uint32_t> order =
        SortedOffers(refs.size(), keyOf, prefetch, context.Preferences.SortDirection, sizes);
    // The sort's scratch, freed by the threads that used it, goes back before the arranging
    // takes more: a large set's peak is then the references, the order and one word a track.
    if (refs.size() >= kLargeSort) {
        ReturnFreeMemory();
    }
    if (!ArrangeInRecordRuns(order)) {
        // A reference's first word is its record's place, below the records' count.
        ArrangeSideBySide(refs, order, static_cast<uint32_t>(records.size()));
    }
    // The titles' prefixes are packed when the found list asks for them: a listing never does.
    titleHeads = std::make_shared<const std::vector<uint64_t>>();
}

const TPrefixIndex::THeads& TTrackResultSet::TitleHeads() const {
    if (titleHeads != nullptr && titleHeads->size() != refs.size()) {
        auto heads = std::make_shared<std::vector<uint64_t>>(refs.size());
        ForEachRange(refs.size(), kHeadsPerThread, [&](size_t from, size_t to, size_t) {
            // The titles lie all over the catalogue: each is asked for a few tracks ahead,
            // so that their reads overlap.
            constexpr size_t kAhead = 16;
            for (size_t i = from; i < to; ++i) {
                if (i + kAhead < to) {
                    PrefetchAt(static_cast<int>(i + kAhead + 1));
                }
                (*heads)[i] = TPrefixIndex::PackedPrefix(TextOf(refs[i]).Title);
            }
        });
        titleHeads = std::move(heads);
    }
    return titleHeads;
}

bool TTrackResultSet::ArrangeInRecordRuns(std::vector<uint32_t>& order) {
    // Where each run of references to one record begins in the order offered, and its record.
    std::vector<uint32_t> runStarts;
    std::vector<uint32_t> runRecords;
    for (size_t i = 0; i < refs.size(); ++i) {
        if (i > 0 && refs[i].Record == refs[i - 1].Record) {
            continue;
        }
        if (i > 0 && refs[i].Record < refs[i - 1].Record) {
            return false;
        }
        runStarts.push_back(static_cast<uint32_t>(i));
        runRecords.push_back(refs[i].Record);
    }
    const auto recordOf = [&](uint32_t offered) {
        const auto run = std::upper_bound(runStarts.begin(), runStarts.end(), offered) - 1;
        return runRecords[static_cast<size_t>(run - runStarts.begin())];
    };
    // A reference's first word is its record's place, which its offering place now gives: only
    // the second words are gathered, into the order itself, while each reference's first word
    // is written. No first word is read meanwhile, and no second word written.
    static_assert(sizeof(TTrackRef) == 2 * sizeof(uint32_t) &&
                  std::is_trivially_copyable_v<TTrackRef>);
    constexpr size_t kLeastPerThread = 20000;
    auto* const bytes = reinterpret_cast<char*>(refs.data());
    ForEachRange(refs.size(), kLeastPerThread, [&](size_t from, size_t to, size_t) {
        for (size_t k = from; k < to; ++k) {
            const uint32_t offered = order[k];
            const uint32_t record = recordOf(offered);
            std::memcpy(&order[k], bytes + offered * sizeof(TTrackRef) + sizeof(uint32_t),
                        sizeof(uint32_t));
            std::memcpy(bytes + k * sizeof(TTrackRef), &record, sizeof(uint32_t));
        }
    });
    ForEachRange(refs.size(), kLeastPerThread, [&](size_t from, size_t to, size_t) {
        for (size_t k = from; k < to; ++k) {
            std::memcpy(bytes + k * sizeof(TTrackRef) + sizeof(uint32_t), &order[k],
                        sizeof(uint32_t));
        }
    });
    return true;
}

void TTrackResultSet::Sort(TModelContext& context, TSortMemory memory) {
    Order(context, memory);
    if (refs.size() >= kLargeSort) {
        ReturnFreeMemory();
    }
}
