/*
 * Formats a record as text, sizes a dialog to it and can hand over to a text window. InfoBounds
 * and InfoText test the same conditions, notes and a known play time, so a line added to one needs
 * a matching change in the other. "File" puts the window on the desktop while the dialog is still
 * running, then ends the dialog; ShowRecordInfo learns of the window through the TextWindowOpened
 * callback and selects it once run has returned.
 */
#include "records/TRecordInfoDialog.h"

#include "model/Medium.h"
#include "model/TPlayTime.h"
#include "model/TRecord.h"
#include "records/RecordViewCommands.h"
#include "records/TTextWindow.h"
#include "ui/TButton.h"
#include "ui/TDeskTop.h"
#include "ui/TProgram.h"
#include "ui/TStaticText.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr size_t kMinWidth = 40;
constexpr size_t kMaxWidth = 80;
constexpr size_t kMaxText = 255;
constexpr size_t kMaxFileName = 79;
const TRect kTextWindowBounds(5, 3, 60, 22);

TRect InfoBounds(const TRecord& record) {
    // A title line needs 8 columns for its label and 4 for the margins; 14 leaves 2 spare. A
    // 30-character title gives a width of 44, while 20 characters give 34, which is raised to 40.
    size_t width = std::max(record.Title().size(), record.Artist().size()) + 14;
    if (!record.Notes().empty()) {
        width = std::max(width, record.Notes().size() + 11);
    }
    const auto w = static_cast<int>(std::clamp<size_t>(width, kMinWidth, kMaxWidth));
    // Without notes there are 6 lines of text, on rows 2 to 7, and the buttons start on row 9 of
    // 12. Notes add a row and an unknown play time removes one, which keeps the blank row above
    // the buttons.
    int h = record.Notes().empty() ? 12 : 13;
    if (!PlayTimeKnown(record.TotalTime())) {
        --h;
    }
    return TRect(0, 0, w, h);
}

std::string InfoText(const TRecord& record) {
    const std::string lineBreak(1, kLineBreak);
    const bool severalPieces = record.Pieces() > 1;
    std::string text = "Title:  " + record.Title() + lineBreak;
    text += "Artist: " + record.Artist() + lineBreak;
    text += "Medium: ";
    if (severalPieces) {
        text += std::to_string(record.Pieces()) + " ";
    }
    text += MediumAbbreviation(record.Medium());
    if (severalPieces) {
        text += "s";
    }
    text += lineBreak + lineBreak;
    text += "Number of tracks: " + std::to_string(record.TrackCount()) + lineBreak;
    const TPlayTime total = record.TotalTime();
    if (PlayTimeKnown(total)) {
        text += "Total play time: " + PlayTimeText(total) + lineBreak;
    }
    if (!record.Notes().empty()) {
        text += "Notes: " + record.Notes();
    }
    // The notes come last, so they are what the limit cuts first.
    text.resize(std::min(text.size(), kMaxText));
    return text;
}

} // namespace

// Only a reference to the record is kept, so the record must outlive the dialog.
TRecordInfoDialog::TRecordInfoDialog(const TRecord& record)
    : TDialog(InfoBounds(record), "Info"), Record(record) {
    Options |= ofCentered;
    TRect textBounds = GetExtent();
    textBounds.Grow(-2, -2);
    Insert(std::make_unique<TStaticText>(textBounds, InfoText(record)));
    const int top = Size.y - 3;
    const int bottom = Size.y - 1;
    if (!record.TextFile().empty()) {
        Insert(std::make_unique<TButton>(TRect(10, top, 20, bottom), "OK", cmOK, bfDefault));
        Insert(std::make_unique<TButton>(TRect(23, top, 33, bottom), "File", cmShowTextFile,
                                         bfNormal));
    } else {
        auto ok = std::make_unique<TButton>(TRect(0, top, 10, bottom), "OK", cmOK, bfDefault);
        ok->Options |= ofCenterX; // placed in the middle of the dialog's width when inserted
        Insert(std::move(ok));
    }
}

void TRecordInfoDialog::HandleEvent(TEvent& event) {
    if (event.what == evCommand && event.message.command == cmShowTextFile) {
        ClearEvent(event);
        if (!Record.TextFile().empty()) {
            OpenTextFile();
            event = TEvent::Command(cmOK); // closes the dialog as "OK" would
        }
    }
    TDialog::HandleEvent(event);
}

void TRecordInfoDialog::OpenTextFile() {
    if (TProgram::Application == nullptr) {
        return;
    }
    const std::string_view name = std::string_view(Record.TextFile()).substr(0, kMaxFileName);
    TWindow* shown =
        TProgram::Application->InsertWindow(std::make_unique<TTextWindow>(kTextWindowBounds, name));
    if (shown != nullptr && TextWindowOpened) {
        TextWindowOpened(shown);
    }
}

void ShowRecordInfo(const TRecord& record, const TDialogRunner& run) {
    auto dialog = std::make_unique<TRecordInfoDialog>(record);
    TWindow* opened = nullptr;
    // The callback writes to a local variable, so run must be done with the dialog when it
    // returns.
    dialog->TextWindowOpened = [&opened](TWindow* window) { opened = window; };
    run(std::move(dialog), nullptr);
    // Closing the dialog gave the focus back to the window it was opened from.
    TDeskTop* desktop = TProgram::Application != nullptr ? TProgram::Application->DeskTop : nullptr;
    // Contains is asked before the pointer is used, since the window may have left the desktop by
    // then.
    if (opened != nullptr && desktop != nullptr && desktop->Contains(opened)) {
        opened->Select();
    }
}
