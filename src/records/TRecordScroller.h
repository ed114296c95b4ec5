#pragma once

#include "ui/TScroller.h"

#include <memory>
#include <string>

class TRecord;
struct TPreferences;

// The inside of a record view window: the record's title and artist as a heading, then its
// tracks, one line each, or two on a compilation whose track artists go on a line of their
// own, with the track numbers and the track artists as the preferences say (read at every
// draw) and the play times in one column. Tracks found by the last track search show as
// full-width bars in the selected colour. Lines always start at their first character.
class TRecordScroller : public TScroller {
public:
    TRecordScroller(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                    std::shared_ptr<TRecord> record, const TPreferences& preferences);

    void Draw() override;

    // 2 when each track of the record takes two lines (a compilation with its track artists on
    // lines of their own), otherwise 1.
    static int LinesPerTrack(const TRecord& record, const TPreferences& preferences);
    // The heading, the track lines and the blank lines around them.
    int ContentLines() const;
    // Sets the scroll limit from the record as it now is.
    void UpdateLimit();

    const std::shared_ptr<TRecord>& Record() const { return record; }

private:
    struct TContentLine {
        std::string Text;
        bool Found = false;
    };

    // Line n of the content (from 0), its tracks' times starting after textWidth characters.
    TContentLine ContentLine(int n, size_t textWidth) const;
    // The title line (kind 1) or artist line (kind 2) of track t (from 1).
    std::string TrackLineText(int t, int kind, size_t textWidth) const;
    // The width of the widest track text, number included, after which the times start.
    size_t TextWidth() const;
    // Columns taken by a track number and what follows it.
    size_t NumberWidth() const;
    bool ArtistsOnSameLine() const;

    std::shared_ptr<TRecord> record;
    const TPreferences& preferences;
};
