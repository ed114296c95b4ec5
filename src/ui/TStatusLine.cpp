/*
 * Shows the entries that apply to the current help context and turns key presses and mouse clicks
 * on them into commands. Drawing, hit testing and key lookup each start from ActiveDef, which is
 * worked out afresh every time, so they follow the focus. Drawing and hit testing also share the
 * layout made by Spans, so a click finds the entry shown at that column. Besides the definitions,
 * only the highlighted entry is kept between calls.
 */
#include "ui/TStatusLine.h"

#include "ui/HotKey.h"
#include "ui/TDialog.h"
#include "ui/TGroup.h"
#include "ui/TMenuView.h"
#include "ui/TProgram.h"

namespace {

// The innermost view running modally: the last modal one along the focus chain from root.
const TView* InnermostModalView(const TView* root) {
    // Each modal view further down the chain replaces the one before it; null means that none was
    // modal.
    const TView* modal = nullptr;
    for (const TView* v = root; v != nullptr;) {
        if (v->State & sfModal) {
            modal = v;
        }
        const auto* group = dynamic_cast<const TGroup*>(v);
        v = group != nullptr ? group->Current : nullptr;
    }
    return modal;
}

// Whether an Alt+letter is left to a dialog: every one while a dialog runs modally (it hands
// back those it does not take), and one that the focused window marks (a found list's own).
bool LeftToDialog(TGroup* owner, const TKeyDownEvent& key) {
    return dynamic_cast<const TDialog*>(InnermostModalView(owner)) != nullptr ||
           (owner != nullptr && owner->MarksHotChar(AltHotChar(key)));
}

} // namespace

TStatusLine::TStatusLine(const TRect& bounds, std::vector<TStatusDef> defs)
    : TView(bounds), Defs(std::move(defs)) {
    // Both the top and the bottom edge follow the owner's height, so the line keeps its height and
    // its place at the bottom, while only the right edge follows the width.
    GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    EventMask |= evBroadcast;
}

const TPalette& TStatusLine::GetPalette() const {
    return MenuPalette();
}

const TStatusDef* TStatusLine::ActiveDef() const {
    uint16_t helpCtx = Owner != nullptr ? Owner->GetHelpCtx() : hcNoContext;
    // The first match wins, so a narrow range must come before a wider one: after 0..65535, a
    // range 100..200 is never reached.
    for (const TStatusDef& def : Defs) {
        if (def.Covers(helpCtx)) {
            return &def;
        }
    }
    return nullptr;
}

std::vector<TStatusLine::TSpan> TStatusLine::Spans(const TStatusDef& def) const {
    std::vector<TSpan> spans;
    int left = 0;
    for (size_t i = 0; i < def.Items.size(); ++i) {
        if (!def.Items[i].Visible()) {
            continue;
        }
        // The two extra columns are the blanks around the label: a label of 7 columns at Left 0
        // takes columns 0 to 8, and the next entry starts at 9.
        int width = CStrLen(def.Items[i].Text) + 2;
        // Stopping here also drops the later entries, even a short one that would still fit.
        if (left + width > Size.x) {
            break; // an entry that does not fit is left out whole
        }
        // The index counts all items, the invisible ones too, because Draw and TrackMouse use it
        // to index Items.
        spans.push_back({static_cast<int>(i), left, width});
        left += width;
    }
    return spans;
}

int TStatusLine::ItemAt(int x) const {
    if (const TStatusDef* def = ActiveDef()) {
        for (const TSpan& span : Spans(*def)) {
            if (x >= span.Left && x < span.Left + span.Width) {
                return span.Index;
            }
        }
    }
    return -1;
}

void TStatusLine::Draw() {
    TDrawBuffer b;
    b.MoveChar(0, ' ', MapColor(mpNormal), Size.x);
    if (const TStatusDef* def = ActiveDef()) {
        for (const TSpan& span : Spans(*def)) {
            const TStatusItem& item = def->Items[static_cast<size_t>(span.Index)];
            TAttrPair colors =
                MenuEntryColors(*this, CommandEnabled(item.Command), span.Index == highlighted);
            // Colours the whole span first, so that the blanks beside the label look like part of
            // the entry.
            b.MoveChar(span.Left, ' ', static_cast<uint8_t>(colors & 0xFF), span.Width);
            b.MoveCStr(span.Left + 1, item.Text, colors);
        }
    }
    WriteLine(0, 0, Size.x, 1, b);
}

void TStatusLine::Highlight(int index) {
    if (index != highlighted) {
        highlighted = index;
        DrawView();
    }
}

void TStatusLine::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    switch (event.what) {
    case evMouseDown:
        TrackMouse(event);
        break;
    case evKeyDown:
        if (!IsAltLetter(event.keyDown.keyCode) || !LeftToDialog(Owner, event.keyDown)) {
            ConvertKey(event);
        }
        break;
    case evBroadcast:
        if (event.message.command == cmCommandSetChanged) {
            DrawView();
        }
        break;
    default:
        break;
    }
}

bool TStatusLine::ConvertKey(TEvent& event) const {
    const TStatusDef* def = ActiveDef();
    if (event.what != evKeyDown || def == nullptr) {
        return false;
    }
    for (const TStatusItem& item : def->Items) {
        // Code 0 means no key. A disabled entry does not end the search, so a later one with the
        // same key can still match.
        if (item.KeyCode != 0 && item.KeyCode == event.keyDown.keyCode &&
            CommandEnabled(item.Command)) {
            event = TEvent::Command(item.Command);
            return true;
        }
    }
    return false;
}

void TStatusLine::TrackMouse(TEvent& event) {
    auto entryUnderMouse = [this](const TEvent& e) {
        // ItemAt looks at the column alone, so a point outside the view has to be ruled out first.
        return MouseInView(e.mouse.where) ? ItemAt(MakeLocal(e.mouse.where).x) : -1;
    };
    do {
        Highlight(entryUnderMouse(event));
    } while (MouseEvent(event, evMouseMove));
    // When the input ends with the button still held, nothing was released.
    bool ended = TProgram::Application != nullptr && TProgram::Application->Ending();
    // Has to be worked out before ClearEvent changes the event.
    int chosen = ended ? -1 : entryUnderMouse(event);
    Highlight(-1);
    ClearEvent(event);
    const TStatusDef* def = ActiveDef();
    if (chosen >= 0 && def != nullptr) {
        uint16_t command = def->Items[static_cast<size_t>(chosen)].Command;
        if (CommandEnabled(command)) {
            PutEvent(TEvent::Command(command));
        }
    }
}
