/*
 * Composes a record view line by line while drawing and keeps no text between draws. Draw measures
 * the widest track once, then asks ContentLine for each visible row; ContentLine maps the row to
 * heading, blank or track, and TrackLineText builds the track lines. LinesPerTrack decides the
 * layout for measuring, mapping and the scroll limit alike, so these stay in step. UpdateLimit has
 * to be called again when the number of tracks or the artist layout changes, as drawing does not
 * refresh the limit.
 */
#include "records/TRecordScroller.h"

#include "model/TPlayTime.h"
#include "model/TPreferences.h"
#include "model/TRecord.h"

#include <algorithm>

namespace {

constexpr int kHorizontalLimit = 128;
constexpr int kHeadingLines = 4;   // a blank line, the title, the artist, a blank line
constexpr int kContentPadding = 5; // the heading and the blank last line
constexpr char kTriangle = 16;     // the right-pointing triangle before title and artist
constexpr std::string_view kIndent = "  ";

} // namespace

// The preferences are held by reference and must outlive the view.
TRecordScroller::TRecordScroller(const TRect& bounds, TScrollBar* hScrollBar,
                                 TScrollBar* vScrollBar, std::shared_ptr<TRecord> record,
                                 const TPreferences& preferences)
    : TScroller(bounds, hScrollBar, vScrollBar), record(std::move(record)),
      preferences(preferences) {
    GrowMode = gfGrowHiX | gfGrowHiY;
    Options |= ofFramed;
    UpdateLimit();
}

// On a compilation, CompilationArtists 2 gives the artists lines of their own and 1 puts them
// after the titles; with other values they are not shown.
int TRecordScroller::LinesPerTrack(const TRecord& record, const TPreferences& preferences) {
    return record.Compilation() && preferences.CompilationArtists == 2 ? 2 : 1;
}

// Twelve tracks take 17 lines, or 29 at two lines each.
int TRecordScroller::ContentLines() const {
    return record->TrackCount() * LinesPerTrack(*record, preferences) + kContentPadding;
}

void TRecordScroller::UpdateLimit() {
    SetLimit(kHorizontalLimit, ContentLines());
}

bool TRecordScroller::ArtistsOnSameLine() const {
    return record->Compilation() && preferences.CompilationArtists == 1;
}

// Room for "9. ", or for " 9. " once there are ten tracks or more.
size_t TRecordScroller::NumberWidth() const {
    if (!preferences.ShowTrackNumber) {
        return 0;
    }
    return record->TrackCount() > 9 ? 4 : 3;
}

size_t TRecordScroller::TextWidth() const {
    const bool twoLines = LinesPerTrack(*record, preferences) == 2;
    size_t width = 0;
    for (int t = 1; t <= record->TrackCount(); ++t) {
        const std::shared_ptr<TTrack> track = record->Track(t);
        size_t text = track->Title().size();
        // The 3 stands for the space and the two parentheses: a title of 10 and an artist of 5
        // characters take 18.
        if (ArtistsOnSameLine()) {
            text += track->Artist().size() + 3;
        } else if (twoLines) {
            text = std::max(text, track->Artist().size() + 2);
        }
        width = std::max(width, text);
    }
    return width + NumberWidth();
}

std::string TRecordScroller::TrackLineText(int t, int kind, size_t textWidth) const {
    const std::shared_ptr<TTrack> track = record->Track(t);
    std::string s;
    if (LinesPerTrack(*record, preferences) == 2) {
        s = kind == 1 ? track->Title() : "(" + track->Artist() + ")";
    } else {
        s = track->Title();
        if (ArtistsOnSameLine()) {
            s += " (" + track->Artist() + ")";
        }
    }
    if (kind == 1) {
        if (preferences.ShowTrackNumber) {
            std::string number = std::to_string(t);
            if (record->TrackCount() > 9 && number.size() < 2) {
                number.insert(0, 1, ' ');
            }
            s = number + ". " + s;
        }
        if (PlayTimeKnown(track->Time())) {
            // textWidth includes the number, so the padding comes after the number is added. With
            // a textWidth of 23, "1. " and a 12-character title are filled up from 15 to 23. The
            // test keeps resize from cutting a longer text.
            if (s.size() < textWidth) {
                s.resize(textWidth, ' ');
            }
            s += "  " + PlayTimeText(track->Time());
        }
    } else {
        s.insert(0, NumberWidth(), ' '); // the artist under the title
    }
    return std::string(kIndent) + s;
}

TRecordScroller::TContentLine TRecordScroller::ContentLine(int n, size_t textWidth) const {
    const std::string marker = std::string(kIndent) + kTriangle + " ";
    if (n == 1) {
        return {marker + record->Title()};
    }
    if (n == 2) {
        return {marker + record->Artist()};
    }
    const int perTrack = LinesPerTrack(*record, preferences);
    const int k = n - kHeadingLines + 1;
    if (k < 1 || k > record->TrackCount() * perTrack) {
        return {};
    }
    // At two lines per track, k = 3 and k = 4 both give track 2, the odd one its title and the
    // even one its artist.
    const int t = perTrack == 2 ? (k + 1) / 2 : k;
    const int kind = perTrack == 2 && k % 2 == 0 ? 2 : 1;
    return {TrackLineText(t, kind, textWidth), record->Track(t)->Found()};
}

void TRecordScroller::Draw() {
    const uint8_t normal = MapColor(kNormalColor);
    const uint8_t selected = MapColor(kSelectedColor);
    const size_t textWidth = TextWidth();
    for (int row = 0; row < Size.y; ++row) {
        const TContentLine line = ContentLine(Delta.y + row, textWidth);
        const uint8_t color = line.Found ? selected : normal;
        TDrawBuffer buffer;
        // Filling the row first carries a found track's colour across the full width, past the end
        // of its text.
        buffer.MoveChar(0, ' ', color, Size.x);
        buffer.MoveStr(0, std::string_view(line.Text).substr(0, static_cast<size_t>(Size.x)),
                       color);
        WriteLine(0, row, Size.x, 1, buffer);
    }
}
