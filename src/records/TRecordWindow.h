#pragma once

#include "records/DialogRunner.h"
#include "ui/TWindow.h"

#include <functional>
#include <memory>
#include <string_view>

class TRecord;
class TRecordScroller;
struct TPreferences;

// What the record view window needs of the application above this layer.
struct TRecordViewContext {
    // CompilationArtists, ShowTrackNumber: read at sizing and at every draw.
    const TPreferences& Preferences;
    // Runs the info dialog.
    TDialogRunner ExecuteDialog;
    // The tall screen mode (windows up to line 42 instead of 24).
    std::function<bool()> ExtendedVideoMode;
    // Edits the record in the current catalogue (may be empty: then cmEditRecord is left to
    // others).
    std::function<void(const std::shared_ptr<TRecord>&)> EditRecord;
};

// One record on the desktop (a TRecordScroller with a vertical scroll bar), sized to the
// record: at most 64 columns wide and 21 lines high (39 in the tall screen mode), never more
// than the desktop holds; its left edge at column 1, centred vertically, tileable, without a
// window number. It serves cmEditRecord and cmRecordInfo for its record, as commands or
// broadcasts. While Linked (it belongs to a running search) closing it first tells the desktop
// with the broadcast cmRecordWindowClosed.
class TRecordWindow : public TWindow {
public:
    TRecordWindow(std::shared_ptr<TRecord> record, std::string_view title,
                  TRecordViewContext context);

    // cmEditRecord and cmRecordInfo, as commands or broadcasts.
    void HandleEvent(TEvent& event) override;
    // While Linked, first broadcasts cmRecordWindowClosed (info: this window) to the owner.
    void Close() override;

    // Shows the record again after it changed (interior redrawn, vertical limit set again from
    // the new number of tracks; the window keeps its size).
    void RecordChanged();
    const std::shared_ptr<TRecord>& Record() const;

    bool Linked = true;
    TScrollBar* HScrollBar = nullptr; // always none
    TScrollBar* VScrollBar = nullptr;

private:
    std::shared_ptr<TRecord> record;
    TRecordViewContext context;
    TRecordScroller* scroller = nullptr;
};
