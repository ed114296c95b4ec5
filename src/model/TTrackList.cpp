/*
 * Keeps a record's tracks in one of two forms: a block whose items lie in the input's own bytes,
 * or a vector of separate pointers. Loading scans the items only to find where they end and keeps
 * the block when all of them pass; track objects and title offsets are made from the bytes when
 * first needed. Inserting or removing a single track goes through Detach, which swaps the block
 * for pointers that share its ownership. Link passes the record and artist on to the tracks, and
 * Store copies the bytes of a block unchanged since reading in one piece.
 */
#include "model/TTrackList.h"

#include "model/TStreamPass.h"
#include "model/TextFunctions.h"
#include "objects/TStream.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <typeinfo>
#include <utility>

namespace {

constexpr size_t TypeNumberSize = 2;
constexpr size_t TimeSize = 2; // minutes and seconds
// How far ahead of the item it reads the scan of a list's items asks for the bytes.
constexpr size_t kScanAhead = 2048;

// The type number that loads as a track, read in place; 0 when there is none.
uint16_t InPlaceTrackType(const TStreamRegistry& registry) {
    const uint16_t typeNumber = registry.TypeNumberOf(typeid(TTrack));
    // Checked in both directions: the number registered for TTrack must also load as TTrack.
    // Otherwise 0 is returned, which ScanInPlace accepts for no item, so everything is loaded
    // through the registry instead.
    const std::type_info* loads = registry.TypeOf(typeNumber);
    return loads != nullptr && *loads == typeid(TTrack) ? typeNumber : 0;
}

} // namespace

TTrackList::TTrackList(int limit, int delta) : TCollectionCore(limit, delta) {}

std::shared_ptr<TObject> TTrackList::Load(TStream& stream) {
    return MakeSharedIn<TTrackList>(ArenaOf(stream.Context<TStreamPass>()), stream);
}

TTrackList::TTrackList(TStream& stream) : TCollectionCore(0, 0) {
    const int count = LoadHeader(stream);
    if (count > 0) {
        LoadItems(stream, count);
    }
}

// Counts the leading items that can be read in place and sets `length` to the bytes they take. The
// stream does not move; the caller skips them. The scan ends at a null item, another type or an
// item that runs past the end. A track with a title of 4 and no artist takes 2 + 1 + 4 + 2 = 9
// bytes.
int TTrackList::ScanInPlace(const TStream& stream, int count, uint16_t trackType, bool withArtists,
                            size_t& length) {
    const auto* const bytes =
        reinterpret_cast<const uint8_t*>(stream.SharedInput().data() + stream.Position());
    const size_t available = stream.Remaining();
    // The most bytes one item can take: its type number, its title (and artist) of at most 255
    // characters after a length byte, and its time.
    const size_t widest = TypeNumberSize + (withArtists ? 2 : 1) * (1 + MaxTextLength) + TimeSize;
    // `at` is the start of an item and does not pass `available`, so the unsigned subtractions
    // below cannot wrap. With titles of up to 255 characters the widest item is 260 bytes, or 516
    // with artists; nearer the end than that, the second loop takes over.
    size_t at = 0;
    int found = 0;
    // While the widest item still fits in the bytes left, an item is read with no bound
    // checked on the way: each of its length bytes lies within them.
    while (found < count && available - at >= widest) {
        // Low byte first: the bytes 05 01 read as 261.
        const auto typeNumber = static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
        if (typeNumber == 0 || typeNumber != trackType) {
            length = at;
            return found;
        }
        // The bytes further on are asked for now: they are read for the first time, and
        // the processor's own fetching ahead stops at each page.
        __builtin_prefetch(bytes + at + kScanAhead);
        // The title (and the artist) as a length byte and the characters, then the time.
        size_t next = at + TypeNumberSize;
        next += 1 + bytes[next];
        if (withArtists) {
            next += 1 + bytes[next];
        }
        at = next + TimeSize;
        ++found;
    }
    // The items near the end of the bytes: every step checked.
    for (; found < count && available - at >= TypeNumberSize; ++found) {
        const auto typeNumber = static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
        if (typeNumber == 0 || typeNumber != trackType) {
            break;
        }
        size_t next = at + TypeNumberSize;
        // A length byte must itself lie within the input before it is read, so this is tested
        // ahead of each text.
        if (next >= available) {
            break;
        }
        next += 1 + bytes[next];
        if (withArtists) {
            if (next >= available) {
                break;
            }
            next += 1 + bytes[next];
        }
        next += TimeSize;
        if (next > available) {
            break;
        }
        // `at` moves on only past a whole item. One that is cut off stays uncounted, and LoadItems
        // meets it again through the stream.
        at = next;
    }
    length = at;
    return found;
}

void TTrackList::LoadItems(TStream& stream, int count) {
    const TStreamPass* pass = stream.Context<TStreamPass>();
    const bool compilation = pass != nullptr && pass->LoadingCompilation;
    const uint16_t trackType = InPlaceTrackType(stream.Registry());

    size_t length = 0;
    const int inPlace = ScanInPlace(stream, count, trackType, compilation, length);
    if (inPlace > 0 && stream.Nesting() >= TStream::MaxNesting) {
        // Tracks read in place count as objects inside the list.
        stream.Error(stReadError);
        // Leaves the list empty, before a block is made or the stream is moved.
        return;
    }
    auto loaded = MakeSharedIn<TBlock>(ArenaOf(pass));
    loaded->Count = static_cast<size_t>(inPlace);
    loaded->ArtistsWithTitles = compilation;
    loaded->ReadItems = {stream.SharedInput().data() + stream.Position(), length};
    loaded->ReadTrackType = trackType;
    loaded->ReadWithArtists = compilation;
    // ReadItems and the home's texts point into the input, so the block must share in owning it to
    // outlast the stream.
    loaded->Home.TextBytes = stream.SharedInput().Owner();
    loaded->Home.Texts = loaded->ReadItems.data();
    loaded->Home.Count = loaded->Count;
    // Moves past the scanned items only now, because ReadItems above is placed by the old
    // position.
    stream.Skip(length);
    if (inPlace == count) {
        block = std::move(loaded);
        return;
    }
    // An item that cannot be read in place, or damaged data: the tracks so far become pointers
    // into the block, and the rest are read one by one.
    if (inPlace > 0) {
        // Each pointer addresses one track but owns the whole block, so the block and its bytes
        // live until the last such pointer is gone.
        for (TTrack& track : loaded->Tracks()) {
            items.emplace_back(loaded, &track);
        }
    }
    // Stops at the first stream error, so a damaged list can end up with fewer than `count` items.
    for (int i = inPlace; i < count && stream.Status() == stOk; ++i) {
        const uint16_t typeNumber = stream.ReadUInt16();
        if (stream.Status() == stOk) {
            items.push_back(stream.GetAs<TTrack>(typeNumber));
        }
    }
}

// The first caller makes all the tracks and concurrent ones wait for it. The array is filled once,
// and the pointers handed out by At and Detach rely on its addresses staying put.
TTrackList::TTrackArray& TTrackList::TBlock::Tracks() {
    TMadeParts& parts = made.Get();
    std::call_once(parts.TracksMade, [&] { MakeTracks(parts.Tracks); });
    return parts.Tracks;
}

void TTrackList::TBlock::MakeTracks(TTrackArray& tracks) {
    tracks = TTrackArray(Count);
    Home.First = tracks.data();
    const auto* const bytes = reinterpret_cast<const uint8_t*>(ReadItems.data());
    ForEachItem([&](size_t, uint32_t title) {
        // With the title's length byte at 2 and 4 characters, the time is at 2 + 1 + 4 = 7; a
        // 3-character artist in between moves it to 11.
        const size_t time =
            title + 1 + bytes[title] + (ReadWithArtists ? 1 + bytes[title + 1 + bytes[title]] : 0);
        // ReadWithArtists above describes the bytes, which Link does not alter. ArtistsWithTitles
        // says whether those artists still count, and Link may have cleared it before the tracks
        // are made.
        tracks.Add(TTrack::TPasskey(), Home, title, bytes[time], bytes[time + 1],
                   ArtistsWithTitles);
    });
}

// Items differ in width, so finding one takes a walk from the start; the offsets are noted in a
// single walk and later lookups go straight to the title. No track objects are made for this.
const uint32_t* TTrackList::TBlock::TitleOffsets() {
    // The acquire pairs with the release below: whoever sees the pointer also sees the filled
    // offsets, and can skip call_once.
    if (const uint32_t* offsets = madeOffsets.load(std::memory_order_acquire)) {
        return offsets;
    }
    TMadeParts& parts = made.Get();
    std::call_once(parts.OffsetsPlaced, [&] {
        parts.TitleOffsets = std::make_unique<uint32_t[]>(Count);
        ForEachItem([&](size_t index, uint32_t title) { parts.TitleOffsets[index] = title; });
        madeOffsets.store(parts.TitleOffsets.get(), std::memory_order_release);
    });
    return parts.TitleOffsets.get();
}

TTrackList::TTrackText TTrackList::TBlock::TextAt(size_t index) {
    return TextFrom(TitleOffsets()[index]);
}

TTrackList::TTrackText TTrackList::TBlock::TextFrom(uint32_t titleOffset) const {
    return ItemText(ReadItems.data() + titleOffset, ReadWithArtists, ArtistsWithTitles,
                    TextOf(Home.Artist));
}

TTrackList::TInPlaceItems TTrackList::InPlaceItems() const {
    if (!block) {
        return {};
    }
    return {block->ReadItems.data(), block->ReadWithArtists, block->ArtistsWithTitles,
            block->Home.Artist, block->Home.TextBytes};
}

void TTrackList::SetFoundAt(int index, bool value) {
    if (index < 0 || index >= Count()) {
        throw std::out_of_range("track index out of range");
    }
    if (block) {
        block->Home.SetFoundAt(static_cast<size_t>(index), value);
        return;
    }
    const ItemPointer& item = items[static_cast<size_t>(index)];
    if (item == nullptr) {
        throw std::out_of_range("no track at this index");
    }
    item->SetFound(value);
}

TTrackList::TTrackText TTrackList::TextAt(int index) const {
    if (index < 0 || index >= Count()) {
        throw std::out_of_range("track index out of range");
    }
    if (block) {
        return block->TextAt(static_cast<size_t>(index));
    }
    const TTrack& track = TrackAt(index);
    return {track.Title(), track.Artist(), track.Time()};
}

// Outside Detach a set block means that `items` is empty, so just one of the two gives the count.
int TTrackList::Count() const {
    return static_cast<int>(block ? block->Count : items.size());
}

TTrackList::ItemPointer TTrackList::At(int index) const {
    if (!block) {
        // A negative index becomes a huge size_t here, so at() throws for it as for one past the
        // end. An empty place comes back as a null pointer.
        return items.at(static_cast<size_t>(index));
    }
    if (index < 0 || index >= Count()) {
        throw std::out_of_range("track index out of range");
    }
    // Shares ownership of the block, so the track stays valid after the list lets go of it.
    return {block, &block->Tracks()[static_cast<size_t>(index)]};
}

const TTrack& TTrackList::TrackAt(int index) const {
    if (index < 0 || index >= Count()) {
        throw std::out_of_range("track index out of range");
    }
    if (block) {
        return block->Tracks()[static_cast<size_t>(index)];
    }
    const ItemPointer& item = items[static_cast<size_t>(index)];
    // A reference has to name a track, so an empty place throws here, where At returns null.
    if (item == nullptr) {
        throw std::out_of_range("no track at this index");
    }
    return *item;
}

// Nothing is copied: the new pointers lead to the same track objects, so addresses obtained
// earlier still name the same tracks.
void TTrackList::Detach() {
    if (!block) {
        return;
    }
    items.reserve(block->Count);
    for (TTrack& track : block->Tracks()) {
        items.emplace_back(block, &track);
    }
    // Comes last, as the loop reads the block. Its memory stays for as long as one of the pointers
    // made above does.
    block.reset();
}

TInsertResult TTrackList::AtInsert(int index, ItemPointer item) {
    Detach();
    // An index out of range appends: in a list of 3, both -1 and 7 become 3.
    if (index < 0 || index > Count()) {
        index = Count();
    }
    if (!MakeRoom(Count())) {
        return TInsertResult::Full;
    }
    items.insert(items.begin() + index, std::move(item));
    return TInsertResult::Inserted;
}

// Asked for nullptr, this finds the first empty place among separate items, but nothing in a
// block, which has none.
int TTrackList::IndexOf(const TTrack* item) const {
    if (block) {
        const TTrack* first = block->Tracks().data();
        // `item` may point outside the block's array. The built-in < gives no dependable order for
        // unrelated pointers, whereas std::less does.
        const std::less<const TTrack*> before;
        if (item == nullptr || before(item, first) || !before(item, first + Count())) {
            return -1;
        }
        return static_cast<int>(item - first);
    }
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].get() == item) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

TTrackList::ItemPointer TTrackList::AtRemove(int index) {
    Detach();
    // at() throws on a bad index before anything is taken out. The pointer is moved out first, so
    // erasing its place does not release the track.
    ItemPointer item = std::move(items.at(static_cast<size_t>(index)));
    items.erase(items.begin() + index);
    return item;
}

bool TTrackList::Remove(const TTrack* item) {
    const int index = IndexOf(item);
    if (index < 0) {
        return false;
    }
    // An index found in a block still holds after AtRemove detaches it, because Detach keeps the
    // order.
    AtRemove(index);
    return true;
}

void TTrackList::RemoveAll() {
    block.reset();
    items.clear();
}

void TTrackList::Pack() {
    // A block has no empty places, so the separate items are all there is to pack.
    std::erase(items, nullptr);
}

void TTrackList::Link(const std::weak_ptr<TRecord>& owner, const TSharedText& artist,
                      bool compilation) {
    if (!block) {
        for (const ItemPointer& item : items) {
            if (item) {
                item->LinkTo(owner, artist, compilation);
            }
        }
        return;
    }
    // The block's tracks share their home: it is linked once.
    const TSharedText artistBefore = block->Home.Artist;
    // Noted before LinkHome overwrites the artist. `artistBefore` keeps the old text alive for the
    // comparison at the end.
    const bool artistsWithTitlesBefore = block->ArtistsWithTitles;
    TTrack::LinkHome(block->Home, owner, artist, compilation);
    if (!compilation && block->ArtistsWithTitles) {
        for (TTrack& track : block->Tracks()) {
            // Tracks already made carry their own copy of the flag, so clearing only the block's
            // would leave them reading the artist behind the title.
            track.artistWithTitle = false;
        }
        block->ArtistsWithTitles = false;
    }
    // The first link is not counted, nor is a new text object with the same characters; only a
    // later link that changes what the artists read as is.
    if (block->Linked && (block->ArtistsWithTitles != artistsWithTitlesBefore ||
                          TextOf(block->Home.Artist) != TextOf(artistBefore))) {
        relinks.fetch_add(1, std::memory_order_relaxed);
    }
    block->Linked = true;
}

// The bytes can be reused only if the artists in them still count, the caller wants the same
// layout, and the type number inside each item is the one now registered. Otherwise, or without a
// block, the view is empty and Store writes track by track.
std::string_view TTrackList::UnchangedItems(uint16_t trackType, bool withArtists) const {
    const bool unchanged = block && block->ArtistsWithTitles == block->ReadWithArtists &&
                           withArtists == block->ReadWithArtists &&
                           trackType == block->ReadTrackType && trackType != 0;
    return unchanged ? block->ReadItems : std::string_view();
}

void TTrackList::Store(TStream& stream) const {
    StoreHeader(stream);
    const uint16_t trackType = stream.Registry().TypeNumberOf(typeid(TTrack));
    const TStreamPass* pass = stream.Context<TStreamPass>();
    if (pass != nullptr) {
        // A list read and not changed since is written as it was read, in one piece.
        const std::string_view unchanged = UnchangedItems(trackType, pass->StoringCompilation);
        if (!unchanged.empty()) {
            stream.WriteBytes(unchanged);
            return;
        }
    }
    const auto storeTrack = [&](const TTrack* track) {
        if (track == nullptr) {
            // An empty place is a bare type number of 0 with no fields after it.
            stream.WriteUInt16(0);
            return;
        }
        if (trackType == 0) {
            stream.Error(stUnregisteredType);
            return;
        }
        // Written here because StoreFields starts at the title. Without a pass, each track asks
        // its own record whether the artist belongs in the file.
        stream.WriteUInt16(trackType);
        track->StoreFields(stream,
                           pass != nullptr ? pass->StoringCompilation : track->IsCompilation());
    };
    if (block) {
        for (const TTrack& track : block->Tracks()) {
            storeTrack(&track);
        }
        return;
    }
    for (const ItemPointer& item : items) {
        storeTrack(item.get());
    }
}

size_t TTrackList::StoredSize(bool withArtists) const {
    size_t size = TypeNumberSize + HeaderSize;
    // Unlike UnchangedItems this ignores the type number: it takes two bytes whatever its value,
    // so the size read is still right.
    if (block && block->ArtistsWithTitles == block->ReadWithArtists &&
        withArtists == block->ReadWithArtists) {
        return size + block->ReadItems.size();
    }
    if (!block) {
        // Empty places are stored as type numbers alone: three of them add 6 bytes.
        size +=
            static_cast<size_t>(std::count(items.begin(), items.end(), nullptr)) * TypeNumberSize;
    }
    ForEachTrack([&](const TTrack& track) { size += track.StoredSize(withArtists); });
    return size;
}

// The index must be between 0 and Count() - 1, as it is not checked here. An empty place gives
// nullptr.
const TObject* TTrackList::ItemObject(int index) const {
    if (block) {
        return &block->Tracks()[static_cast<size_t>(index)];
    }
    return items[static_cast<size_t>(index)].get();
}
