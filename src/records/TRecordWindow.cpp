#include "records/TRecordWindow.h"

#include "model/TPlayTime.h"
#include "model/TPreferences.h"
#include "model/TRecord.h"
#include "records/RecordViewCommands.h"
#include "records/TRecordInfoDialog.h"
#include "records/TRecordScroller.h"
#include "ui/TDeskTop.h"
#include "ui/TProgram.h"
#include "ui/TScrollBar.h"

#include <algorithm>
#include <utility>

namespace {

constexpr TPoint kOrigin{1, 3};
constexpr int kMaxRight = 65;
constexpr int kMaxBottom = 24;
constexpr int kMaxBottomTall = 42;
// The bottom edge lies this far below the track lines' count: the top at line 3, two frame
// lines, and the heading and the blank last line of the content.
constexpr int kBottomBeyondTracks = 10;

// The columns the widest track needs: its text, the time column, the number column. Every
// time is placed after the widest track text, timed or not, so the time column counts after
// that text as soon as any track has a time.
size_t TracksWidth(const TRecord& record, const TPreferences& preferences) {
    const bool compilation = record.Compilation();
    size_t width = 0;
    bool timed = false;
    for (int t = 1; t <= record.TrackCount(); ++t) {
        const std::shared_ptr<TTrack> track = record.Track(t);
        const size_t title = track->Title().size();
        const size_t artist = track->Artist().size();
        size_t w = title + 7;
        if (compilation && preferences.CompilationArtists == 1) {
            w = artist + title + 10;
        } else if (compilation && preferences.CompilationArtists == 2) {
            w = std::max(title, artist + 2) + 7;
        }
        timed = timed || PlayTimeKnown(track->Time());
        width = std::max(width, w);
    }
    if (timed) {
        width += 6;
    }
    if (preferences.ShowTrackNumber) {
        width += record.TrackCount() > 9 ? 4 : 3;
    }
    return width;
}

// The window's bounds before it is centred vertically, kept within a desktop of `room`.
TRect WindowBounds(const TRecord& record, const TPreferences& preferences, bool tall, TPoint room) {
    const size_t width = std::max(
        {TracksWidth(record, preferences), record.Title().size() + 9, record.Artist().size() + 9});
    const int lines = record.TrackCount() * TRecordScroller::LinesPerTrack(record, preferences) +
                      kBottomBeyondTracks;
    int right = static_cast<int>(std::min<size_t>(kMaxRight, width));
    int bottom = std::min(tall ? kMaxBottomTall : kMaxBottom, lines);
    right = std::min(right, room.x);
    bottom = std::min(bottom, kOrigin.y + room.y);
    return TRect(kOrigin.x, kOrigin.y, right, bottom);
}

// The desktop's size; without one, only the window's own limits hold.
TPoint DesktopRoom() {
    const TProgram* program = TProgram::Application;
    if (program == nullptr || program->DeskTop == nullptr) {
        return {kMaxRight, kMaxBottomTall};
    }
    return program->DeskTop->Size;
}

} // namespace

TRecordWindow::TRecordWindow(std::shared_ptr<TRecord> record, std::string_view title,
                             TRecordViewContext context)
    : TWindow(WindowBounds(*record, context.Preferences,
                           context.ExtendedVideoMode && context.ExtendedVideoMode(), DesktopRoom()),
              title, wnNoNumber),
      record(std::move(record)), context(std::move(context)) {
    Options |= ofCenterY | ofTileable;
    TRect interior = GetExtent();
    interior.Grow(-1, -1);
    VScrollBar = StandardScrollBar(sbVertical | sbHandleKeyboard);
    scroller = Insert(std::make_unique<TRecordScroller>(interior, HScrollBar, VScrollBar,
                                                        this->record, this->context.Preferences));
}

const std::shared_ptr<TRecord>& TRecordWindow::Record() const {
    return record;
}

void TRecordWindow::RecordChanged() {
    scroller->UpdateLimit();
    scroller->DrawView();
}

void TRecordWindow::HandleEvent(TEvent& event) {
    if (event.what == evCommand || event.what == evBroadcast) {
        switch (event.message.command) {
        case cmEditRecord:
            if (context.EditRecord) {
                ClearEvent(event);
                context.EditRecord(record);
                RecordChanged();
            }
            break;
        case cmRecordInfo:
            if (context.ExecuteDialog) {
                ClearEvent(event);
                ShowRecordInfo(*record, context.ExecuteDialog);
            }
            break;
        default:
            break;
        }
    }
    TWindow::HandleEvent(event);
}

void TRecordWindow::Close() {
    if (Linked && Owner != nullptr) {
        message(Owner, evBroadcast, cmRecordWindowClosed, this);
    }
    TWindow::Close();
}
