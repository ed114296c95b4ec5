/*
 * Lays out and builds a dialog with one line of controls per track, and packs and unpacks the data
 * record that goes with it. One layout, computed from the number of tracks, the compilation flag
 * and the screen mode, decides both the dialog's bounds and the place of each control. The
 * record's writer, its reader and the insertion of the data controls follow the same field order,
 * so a change to one of them must be made in all three.
 */
#include "records/TTrackListDialog.h"

#include "records/TNonEmptyLine.h"
#include "records/TNumberLine.h"
#include "ui/TButton.h"
#include "ui/TLabel.h"
#include "ui/TStaticText.h"
#include "ui/UiSettings.h"

#include <algorithm>
#include <cstdio>

namespace {

// Where the lines of controls go: how many lines a column has, how wide the texts are, and how
// far the right column stands from the left one.
struct TLayout {
    int Tracks;
    bool TwoColumns;
    int Rows;
    int TitleWidth;
    int ArtistWidth; // 0: no artist field
    int Shift;
};

TLayout LayoutFor(int tracks, bool compilation) {
    bool extended = (ScreenMode & smFont8x8) != 0;
    TLayout layout{};
    tracks = std::clamp(tracks, 0, kMaxTrackLines);
    layout.Tracks = tracks;
    // One column holds up to 37 tracks with the 8x8 font and up to 19 without it; 20 tracks then
    // become two columns of 10.
    layout.TwoColumns = tracks > 37 || (tracks >= 20 && !extended);
    // Rounded up, so that the left column takes the odd track: 25 tracks give 13 rows, 13 on the
    // left and 12 on the right.
    layout.Rows = layout.TwoColumns ? (tracks + 1) / 2 : tracks;
    if (layout.TwoColumns) {
        layout.TitleWidth = compilation ? 12 : 22;
        layout.ArtistWidth = compilation ? 10 : 0;
    } else {
        layout.TitleWidth = 40;
        layout.ArtistWidth = compilation ? 19 : 0;
    }
    // Both two-column layouts have 22 text columns in all, which makes this 38: the seconds on the
    // left end just before column 39, where the numbers on the right begin.
    layout.Shift = 16 + layout.TitleWidth + layout.ArtistWidth;
    return layout;
}

// Only a one-column list of plain tracks fits the narrow dialog.
TRect DialogBounds(const TLayout& layout, bool compilation) {
    bool narrow = !compilation && !layout.TwoColumns;
    // The height is Rows + 6: frame and blank row above the tracks, then a blank row, two rows of
    // buttons and the frame.
    return narrow ? TRect(11, 5, 70, layout.Rows + 11) : TRect(1, 5, 80, layout.Rows + 11);
}

// The bounds of the controls of one track's line; the artist's are used on compilations only.
struct TLinePlace {
    TRect Number, Title, Artist, Minutes, Colon, Seconds;
};

// Tracks run down the left column first. With 25 tracks in 13 rows, track 14 gets y = 14 + 1 - 13
// = 2, level with track 1. In a one-column layout Rows equals the number of tracks, so none goes
// to the right.
TLinePlace PlaceOf(const TLayout& layout, int track) {
    bool right = track > layout.Rows;
    int y = right ? track + 1 - layout.Rows : track + 1;
    int x = right ? layout.Shift : 0;
    int t = layout.TitleWidth;
    int a = layout.ArtistWidth;
    auto field = [x, y](int from, int to) { return TRect(x + from, y, x + to, y + 1); };
    return {field(1, 5),
            field(6, 6 + t),
            field(7 + t, 7 + t + a),
            field(8 + t + a, 12 + t + a),
            field(12 + t + a, 13 + t + a),
            field(13 + t + a, 17 + t + a)};
}

std::string NumberText(int track) {
    char text[16];
    std::snprintf(text, sizeof text, "%2d. ", track);
    return text;
}

} // namespace

TDataRecord TrackLinesRecord(const std::vector<TTrackLine>& lines, bool compilation) {
    TDataRecord record;
    TDataWriter writer(record);
    for (const TTrackLine& line : lines) {
        writer.WriteText(line.Title, kTrackTextLen);
        if (compilation) {
            writer.WriteText(line.Artist, kTrackTextLen);
        }
        writer.WriteLong(static_cast<uint32_t>(line.Minutes));
        writer.WriteLong(static_cast<uint32_t>(line.Seconds));
    }
    return record;
}

std::vector<TTrackLine> ReadTrackLines(const TDataRecord& record, int count, bool compilation) {
    TDataReader reader(record);
    // A negative count gives an empty list instead of a huge size after the cast.
    std::vector<TTrackLine> lines(static_cast<size_t>(std::max(count, 0)));
    for (TTrackLine& line : lines) {
        line.Title = reader.ReadText(kTrackTextLen);
        if (compilation) {
            line.Artist = reader.ReadText(kTrackTextLen);
        }
        line.Minutes = static_cast<int32_t>(reader.ReadLong());
        line.Seconds = static_cast<int32_t>(reader.ReadLong());
    }
    return lines;
}

TTrackListDialog::TTrackListDialog(int tracks, bool compilation, bool hasTracks)
    : TDialog(DialogBounds(LayoutFor(tracks, compilation), compilation), "Track list") {
    Options |= ofCentered;
    TLayout layout = LayoutFor(tracks, compilation);
    // From here on the clamped count is used, the one the layout was made for.
    tracks = layout.Tracks;

    // The data controls first, line by line: they make the data record and the Tab order.
    std::vector<TView*> titles;
    for (int track = 1; track <= tracks; ++track) {
        TLinePlace place = PlaceOf(layout, track);
        titles.push_back(Insert(std::make_unique<TNonEmptyLine>(place.Title, kTrackTextLen)));
        if (compilation) {
            Insert(std::make_unique<TNonEmptyLine>(place.Artist, kTrackTextLen));
        }
        Insert(std::make_unique<TSpacePadNumberLine>(place.Minutes, 2, 0, 59));
        Insert(std::make_unique<TZeroPadNumberLine>(place.Seconds, 2, 0, 59));
    }
    for (int track = 1; track <= tracks; ++track) {
        TLinePlace place = PlaceOf(layout, track);
        Insert(std::make_unique<TLabel>(place.Number, NumberText(track),
                                        titles[static_cast<size_t>(track - 1)]));
        Insert(std::make_unique<TStaticText>(place.Colon, ":"));
    }
    int rows = layout.Rows;
    Insert(std::make_unique<TButton>(TRect(15, rows + 3, 25, rows + 5), "OK", cmOK, bfDefault));
    Insert(
        std::make_unique<TButton>(TRect(28, rows + 3, 39, rows + 5), "Cancel", cmCancel, bfNormal));

    // With no tracks there is no title to select, and front() must not be called on an empty
    // vector.
    if (!hasTracks && !titles.empty()) {
        titles.front()->Select();
    }
}
