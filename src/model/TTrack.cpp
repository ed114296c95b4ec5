/*
 * Builds single tracks, reads and writes them, and answers for their texts, keys and found flags.
 * A track is mostly a window on its home: the length byte at its text offset gives the title, and
 * the artist either follows the title's bytes or is the home's shared text. Strings and keys are
 * made for a whole home at once, so the first request pays for the neighbours too. Found flags
 * carry the number of the search that set them, so raising the global number outdates them without
 * visiting a home.
 */
#include "model/TTrack.h"

#include "model/TRecord.h"
#include "model/TStreamPass.h"
#include "model/TextFunctions.h"
#include "objects/TStream.h"

#include <algorithm>
#include <atomic>

namespace {

constexpr uint16_t MaxTrackMinutes = 255;
constexpr size_t TypeNumberSize = 2;
constexpr size_t TimeSize = 2;

// A home for a track made on its own, holding its title as a length byte and the characters.
std::unique_ptr<TTrackHome> OwnHome(std::string_view title, std::string_view artist) {
    auto home = std::make_unique<TTrackHome>();
    // A longer title is cut so that its size fits the single length byte; uncut, the size would
    // wrap and the title would read back short.
    const std::string_view cut = title.substr(0, MaxTextLength);
    std::string texts(1, static_cast<char>(cut.size()));
    texts += cut;
    // The string object is shared, not moved again: Texts points at its characters, and those of a
    // short string lie inside the object itself.
    auto bytes = std::make_shared<const std::string>(std::move(texts));
    home->Texts = bytes->data();
    home->TextBytes = std::move(bytes);
    home->Artist = MakeSharedText(artist);
    home->Count = 1;
    home->HeldByTrack = true;
    return home;
}

// The current search; the found flags of the tracks belong to it. Never 0, which no home has
// been flagged in. Counting wraps only after four thousand million searches.
std::atomic<uint32_t> currentSearch{1};

uint32_t CurrentSearch() {
    return currentSearch.load(std::memory_order_relaxed);
}

// The length byte and the characters of a text kept in place.
std::string_view TextAt(const char* text) {
    // Through uint8_t a length above 127 stays positive where char is signed: the byte 0xC8 gives
    // 200, not -56.
    return {text + 1, static_cast<uint8_t>(*text)};
}

} // namespace

std::string TrackKeyOf(std::string_view title) {
    std::string key;
    AppendTrackKey(key, title);
    return key;
}

void AppendTrackKey(std::string& to, std::string_view title) {
    // Only a closed part is dropped: "(Live) Blue" leaves " Blue", while "(Live Blue" stays whole.
    // The first ')' ends it, so "((a) b) c" leaves " b) c".
    if (title.starts_with('(')) {
        if (const size_t close = title.find(')'); close != std::string_view::npos) {
            title.remove_prefix(close + 1);
        }
    }
    AppendKeyText(to, title);
}

void TTrack::TReleaseHome::operator()(TTrackHome* home) const {
    // A list's home is a member of its block, not an allocation of its own, so deleting it here
    // would corrupt memory.
    if (home->HeldByTrack) {
        std::default_delete<TTrackHome>()(home);
    }
}

// Minutes are limited before the cast: 300 becomes 255, where a bare cast would wrap to 44.
TTrack::TTrack(std::string_view title, std::string_view artist, TPlayTime time)
    : home(OwnHome(title, artist).release()),
      minutes(static_cast<uint8_t>(std::min(time.Minutes, MaxTrackMinutes))),
      seconds(time.Seconds) {
    // Moving the track leaves this address behind, as the default move does not update First. That
    // is why the readers below take `this` instead when the home is held by its track.
    home->First = this;
}

// Fields are read in the order StoreFields writes them. Without a compilation pass the artist
// stays empty until LinkTo supplies the record's.
TTrack::TTrack(TStream& stream) {
    const std::string_view title = stream.ReadStringView();
    const TStreamPass* pass = stream.Context<TStreamPass>();
    const std::string_view artist =
        pass != nullptr && pass->LoadingCompilation ? stream.ReadStringView() : std::string_view();
    home.reset(OwnHome(title, artist).release());
    home->First = this;
    minutes = stream.ReadByte();
    seconds = stream.ReadByte();
}

TTrack::TTrack(TPasskey, TTrackHome& home, uint32_t textOffset, uint8_t minutes, uint8_t seconds,
               bool artistWithTitle)
    : home(&home), textOffset(textOffset), minutes(minutes), seconds(seconds),
      artistWithTitle(artistWithTitle) {}

std::string_view TTrack::ArtistText() const {
    if (artistWithTitle) {
        const std::string_view title = TitleText();
        // The artist's length byte stands right where the title ends: a title of 4 characters at
        // offset 0 fills bytes 0 to 4, so the artist starts at 5.
        return TextAt(title.data() + title.size());
    }
    return TextOf(home->Artist);
}

TTextView TTrack::Artist() const {
    if (artistWithTitle) {
        return TTextView(ArtistText(), this, &ArtistString);
    }
    // The shared artist is a std::string already, so the view can hand out that very object; only
    // an artist kept behind its title needs ArtistString to make one.
    return TTextView(TextOf(home->Artist));
}

const std::string& TTrack::HomeString(TTrackHome::TStrings& strings,
                                      std::string (*text)(const TTrack& track)) const {
    // A track's place is its distance from `first`, so the tracks of a shared home must lie side
    // by side in one array.
    const TTrack* first = home->HeldByTrack ? this : home->First;
    // Concurrent first callers wait while one fills the array. If that throws, the flag stays
    // unset and the next call tries again.
    std::call_once(strings.Made, [&] {
        strings.Texts = std::make_unique<std::string[]>(home->Count);
        for (size_t i = 0; i < home->Count; ++i) {
            strings.Texts[i] = text(first[i]);
        }
    });
    return strings.Texts[static_cast<size_t>(this - first)];
}

const std::string& TTrack::TitleString(const void* track) {
    const auto& self = *static_cast<const TTrack*>(track);
    return self.HomeString(self.home->Made.Get().Titles,
                           [](const TTrack& each) { return std::string(each.TitleText()); });
}

const std::string& TTrack::ArtistString(const void* track) {
    const auto& self = *static_cast<const TTrack*>(track);
    return self.HomeString(self.home->Made.Get().Artists,
                           [](const TTrack& each) { return std::string(each.ArtistText()); });
}

bool TTrackHome::FoundAt(size_t index) const {
    if (FoundIn != CurrentSearch()) {
        return false;
    }
    // Track 70 of a larger home is bit 6 of word 1.
    const uint64_t word = Count <= 64 ? FoundWord : FoundWords[index / 64];
    return ((word >> (index % 64)) & 1u) != 0;
}

void TTrackHome::SetFoundAt(size_t index, bool value) {
    const uint32_t search = CurrentSearch();
    if (FoundIn != search) {
        // The first flag set in this search: the flags from an earlier one no longer count.
        FoundWord = 0;
        if (Count > 64) {
            // Rounded up: 100 tracks need (100 + 63) / 64 = 2 words. A new array starts zeroed,
            // while one kept from an earlier search has to be cleared.
            const size_t words = (Count + 63) / 64;
            if (!FoundWords) {
                FoundWords = std::make_unique<uint64_t[]>(words);
            } else {
                std::fill_n(FoundWords.get(), words, 0);
            }
        }
        FoundIn = search;
    }
    uint64_t& word = Count <= 64 ? FoundWord : FoundWords[index / 64];
    const uint64_t bit = uint64_t{1} << (index % 64);
    word = value ? word | bit : word & ~bit;
}

size_t TTrack::PlaceInHome() const {
    return home->HeldByTrack ? 0 : static_cast<size_t>(this - home->First);
}

bool TTrack::Found() const {
    return home->FoundAt(PlaceInHome());
}

void TTrack::SetFound(bool value) {
    home->SetFoundAt(PlaceInHome(), value);
}

void TTrack::NewSearch() {
    uint32_t next = currentSearch.load(std::memory_order_relaxed) + 1;
    // Zero is skipped on wrapping because a fresh home has FoundIn 0: it would pass for flagged in
    // this search, and with more than 64 tracks FoundAt would read through a null FoundWords.
    currentSearch.store(next == 0 ? 1 : next, std::memory_order_relaxed);
}

const TSharedText& TTrack::SharedArtist() const {
    // The result is a reference, so the null text needs static storage.
    static const TSharedText none;
    return artistWithTitle ? none : home->Artist;
}

std::string_view TTrack::Key() const {
    const TTrack* first = home->HeldByTrack ? this : home->First;
    TTrackHome::TKeyTexts& keys = home->Made.Get().Keys;
    // Titles "Blue" and "(Live) Sky" give Bytes "BLUESKY" and Ends 4 and 7, so the second key
    // starts at 4 and has 3 characters. Views are cut only after the loop, since Bytes may move
    // while it grows.
    std::call_once(keys.Made, [&] {
        keys.Ends = std::make_unique<uint32_t[]>(home->Count);
        for (size_t i = 0; i < home->Count; ++i) {
            AppendTrackKey(keys.Bytes, first[i].TitleText());
            keys.Ends[i] = static_cast<uint32_t>(keys.Bytes.size());
        }
    });
    const auto i = static_cast<size_t>(this - first);
    const uint32_t begin = i == 0 ? 0 : keys.Ends[i - 1];
    return std::string_view(keys.Bytes).substr(begin, keys.Ends[i] - begin);
}

void TTrack::Store(TStream& stream) const {
    const TStreamPass* pass = stream.Context<TStreamPass>();
    StoreFields(stream, pass != nullptr ? pass->StoringCompilation : IsCompilation());
}

void TTrack::StoreFields(TStream& stream, bool withArtist) const {
    const std::string_view title = TitleText();
    // The title as kept is already in the stream form: length byte, then the characters; and
    // so is an artist that follows it.
    if (withArtist && artistWithTitle) {
        const std::string_view artist = ArtistText();
        // These braces hold a first and an end pointer, not a pointer and a size as below. One
        // write covers both texts because they are adjacent: a title of 4 and an artist of 3 make
        // 9 bytes.
        stream.WriteBytes({title.data() - 1, artist.data() + artist.size()});
    } else {
        stream.WriteBytes({title.data() - 1, title.size() + 1});
        if (withArtist) {
            stream.WriteString(TextOf(home->Artist));
        }
    }
    const char time[TimeSize] = {static_cast<char>(minutes), static_cast<char>(seconds)};
    stream.WriteBytes({time, TimeSize});
}

// Counts the type number too, which StoreFields leaves to its caller. A title of 10 with an artist
// of 6 takes 2 + 1 + 10 + 7 + 2 = 22 bytes.
size_t TTrack::StoredSize(bool withArtist) const {
    const size_t artist = withArtist ? 1 + ArtistText().size() : 0;
    return TypeNumberSize + 1 + TitleText().size() + artist + TimeSize;
}

void TTrack::LinkTo(const std::weak_ptr<TRecord>& owner, const TSharedText& recordArtist,
                    bool compilation) {
    LinkHome(*home, owner, recordArtist, compilation);
    // Once cleared, the flag is not set again by a later link: the artist bytes behind the title
    // stay ignored, and the home's text counts.
    artistWithTitle = artistWithTitle && compilation;
}

// Whether the text is the record's own is decided by pointer, not by characters: an artist that
// merely reads alike is already separate and stays as it is.
void TTrack::LinkHome(TTrackHome& home, const std::weak_ptr<TRecord>& owner,
                      const TSharedText& recordArtist, bool compilation) {
    home.Owner = owner;
    if (!compilation) {
        home.Artist = recordArtist;
    } else if (home.Artist && home.Artist == recordArtist) {
        // A compilation's tracks hold artist texts of their own.
        home.Artist = std::make_shared<const std::string>(*recordArtist);
    }
}

bool TTrack::IsCompilation() const {
    const std::shared_ptr<TRecord> record = Owner();
    return record && record->Compilation();
}

std::string TTrack::TrackLine(bool artistFirst, std::string_view separator) const {
    // Held to the end of the method, so the record cannot go away while its title is being
    // appended.
    const std::shared_ptr<TRecord> record = Owner();
    std::string line;
    line += artistFirst ? ArtistText() : TitleText();
    line += separator;
    line += artistFirst ? TitleText() : ArtistText();
    line += separator;
    line += "in \"";
    line += record ? std::string_view(record->Title()) : std::string_view();
    line += '"';
    line += separator;
    line += PlayTimeText(Time());
    return CutText(line);
}
