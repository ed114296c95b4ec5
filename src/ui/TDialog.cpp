/*
 * Routes a dialog's keys and closing commands. An Alt character is tried first on the dialog's own
 * captions, buttons and cluster items; other events go through TWindow, and what comes back
 * unhandled is turned into cmCancel, cmDefault or a status line key. HotTargets serves both the
 * Alt key and MarksHotChar, so what a dialog claims and what it acts on agree. Closing commands
 * take effect only under sfModal.
 */
#include "ui/TDialog.h"

#include "term/KeyCodes.h"
#include "ui/HotKey.h"
#include "ui/TButton.h"
#include "ui/TCluster.h"
#include "ui/TLabel.h"
#include "ui/TProgram.h"
#include "ui/TStatusLine.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

// The first target after the place in Tab order, going round to the first one; the targets
// are in Tab order and there is at least one.
const THotTarget& NextAfter(const std::vector<THotTarget>& targets, THotTarget::TTabPlace place) {
    // Places compare by control index, then by item. With targets {2,0}, {5,1}, {5,3}, the place
    // {5,1} gives {5,3}, and {5,3} finds nothing greater and goes round to {2,0}.
    for (const THotTarget& target : targets) {
        if (target.Place > place) {
            return target;
        }
    }
    return targets.front();
}

} // namespace

TDialog::TDialog(const TRect& bounds, std::string_view title) : TWindow(bounds, title, wnNoNumber) {
    GrowMode = 0;
    Flags = wfMove | wfClose;
    Palette = wpGrayWindow;
}

const TPalette& TDialog::GetPalette() const {
    return DialogPalette();
}

void TDialog::HandleEvent(TEvent& event) {
    // Tried before TWindow, so the focused control does not see a letter the dialog marks. A zero
    // character has no targets and lets the key go on.
    if (event.what == evKeyDown && ChooseByAltKey(AltHotChar(event.keyDown))) {
        ClearEvent(event);
        return;
    }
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
            // Outside a modal run the command is left uncleared for whoever handles it next.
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

std::vector<THotTarget> TDialog::HotTargets(char c) {
    std::vector<THotTarget> captions;
    std::vector<THotTarget> controls;
    if (c == 0) {
        return controls;
    }
    for (TView* view : Children()) {
        if (view->State & sfDisabled) {
            continue;
        }
        const int index = IndexOf(view);
        if (auto* label = dynamic_cast<TLabel*>(view)) {
            if (label->LeadsBy(c)) {
                // The place is the linked control's, not the label's own. A label inserted after
                // its control would otherwise count as the next target while that control has the
                // focus, and repeated presses would stick there.
                captions.push_back({{IndexOf(label->Link), 0}, [label] { label->FocusLink(); }});
            }
        } else if (auto* button = dynamic_cast<TButton*>(view)) {
            if (button->PressedBy(c)) {
                controls.push_back({{index, 0}, [button] { button->Press(); }});
            }
        } else if (auto* cluster = dynamic_cast<TCluster*>(view)) {
            for (int item : cluster->ItemsMarkedWith(c)) {
                controls.push_back({{index, item}, [cluster, item] { cluster->ChooseItem(item); }});
            }
        }
    }
    // Captions lead to their controls before any control's own letter is looked at.
    std::vector<THotTarget>& targets = captions.empty() ? controls : captions;
    // NextAfter needs this order, and captions are collected in the order of the labels, which can
    // differ from that of their controls.
    std::stable_sort(targets.begin(), targets.end(),
                     [](const THotTarget& a, const THotTarget& b) { return a.Place < b.Place; });
    // targets is a reference, so without the move the vector would be copied.
    return std::move(targets);
}

bool TDialog::MarksHotChar(char c) {
    return !HotTargets(c).empty();
}

bool TDialog::ChooseByAltKey(char c) {
    const std::vector<THotTarget> targets = HotTargets(c);
    if (targets.empty()) {
        return false;
    }
    auto* cluster = dynamic_cast<TCluster*>(Current);
    // A focused cluster at index 3 with Sel 2 starts from {3,2}, so its own later items come
    // before other controls; anything else starts at item 0.
    const THotTarget& next = NextAfter(targets, {IndexOf(Current), cluster ? cluster->Sel : 0});
    next.Choose();
    return true;
}

void TDialog::HandToStatusLine(TEvent& event) {
    TProgram* program = TProgram::Application;
    auto* line = program != nullptr ? dynamic_cast<TStatusLine*>(program->StatusLine) : nullptr;
    // Without a status line, or with a key it does not convert, the event stays uncleared.
    if (line != nullptr && line->ConvertKey(event)) {
        // Issued as if the status line had converted the key on its way in.
        PutEvent(event);
        ClearEvent(event);
    }
}

bool TDialog::Valid(uint16_t command) {
    // cmCancel is answered before TGroup is asked, so no control can refuse it.
    return command == cmCancel || TGroup::Valid(command);
}
