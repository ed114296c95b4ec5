#include "ui/TDialog.h"

#include "term/KeyCodes.h"
#include "ui/HotKey.h"
#include "ui/TProgram.h"
#include "ui/TStatusLine.h"

TDialog::TDialog(const TRect& bounds, std::string_view title) : TWindow(bounds, title, wnNoNumber) {
    GrowMode = 0;
    Flags = wfMove | wfClose;
    Palette = wpGrayWindow;
}

const TPalette& TDialog::GetPalette() const {
    return DialogPalette();
}

void TDialog::HandleEvent(TEvent& event) {
    TWindow::HandleEvent(event);
    switch (event.what) {
    case evKeyDown:
        if (event.keyDown.keyCode == keys::kbEsc) {
            ClearEvent(event);
            PutEvent(TEvent::Command(cmCancel));
        } else if (event.keyDown.keyCode == keys::kbEnter) {
            ClearEvent(event);
            PutEvent(TEvent::Broadcast(cmDefault));
        } else if ((State & sfModal) && IsAltLetter(event.keyDown.keyCode)) {
            HandToStatusLine(event);
        }
        break;
    case evCommand:
        switch (event.message.command) {
        case cmOK:
        case cmCancel:
        case cmYes:
        case cmNo:
            if (State & sfModal) {
                EndModal(event.message.command);
                ClearEvent(event);
            }
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

void TDialog::HandToStatusLine(TEvent& event) {
    TProgram* program = TProgram::Application;
    auto* line = program != nullptr ? dynamic_cast<TStatusLine*>(program->StatusLine) : nullptr;
    if (line != nullptr && line->ConvertKey(event)) {
        // Issued as if the status line had converted the key on its way in.
        PutEvent(event);
        ClearEvent(event);
    }
}

bool TDialog::Valid(uint16_t command) {
    return command == cmCancel || TGroup::Valid(command);
}
