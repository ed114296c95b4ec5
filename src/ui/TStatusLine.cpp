#include "ui/TStatusLine.h"

#include "ui/TGroup.h"
#include "ui/TProgram.h"

namespace {

TAttrPair Pair(uint8_t normal, uint8_t highlighted) {
    return static_cast<TAttrPair>(normal | (highlighted << 8));
}

} // namespace

TStatusLine::TStatusLine(const TRect& bounds, std::vector<TStatusDef> defs)
    : TView(bounds), Defs(std::move(defs)) {
    GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    EventMask |= evBroadcast;
}

const TPalette& TStatusLine::GetPalette() const {
    static const TPalette palette{apMenuFirst,     apMenuFirst + 1, apMenuFirst + 2,
                                  apMenuFirst + 3, apMenuFirst + 4, apMenuFirst + 5};
    return palette;
}

const TStatusDef* TStatusLine::ActiveDef() const {
    uint16_t helpCtx = Owner != nullptr ? Owner->GetHelpCtx() : hcNoContext;
    for (const TStatusDef& def : Defs) {
        if (def.Covers(helpCtx)) {
            return &def;
        }
    }
    return nullptr;
}

int TStatusLine::ItemAt(int x) const {
    const TStatusDef* def = ActiveDef();
    if (def == nullptr) {
        return -1;
    }
    // Each visible entry shows as " label " from column 0 on.
    int left = 0;
    for (size_t i = 0; i < def->Items.size(); ++i) {
        const TStatusItem& item = def->Items[i];
        if (!item.Visible()) {
            continue;
        }
        int right = left + CStrLen(item.Text) + 2;
        if (x >= left && x < right) {
            return right <= Size.x ? static_cast<int>(i) : -1;
        }
        left = right;
    }
    return -1;
}

void TStatusLine::Draw() {
    TDrawBuffer b;
    b.MoveChar(0, ' ', MapColor(mpNormal), Size.x);
    if (const TStatusDef* def = ActiveDef()) {
        int left = 0;
        for (size_t i = 0; i < def->Items.size(); ++i) {
            const TStatusItem& item = def->Items[i];
            if (!item.Visible()) {
                continue;
            }
            int width = CStrLen(item.Text) + 2;
            if (left + width > Size.x) {
                break; // an entry that does not fit is left out whole
            }
            bool enabled = CommandEnabled(item.Command);
            bool held = static_cast<int>(i) == highlighted;
            TAttrPair colors;
            if (!enabled) {
                uint8_t dim = MapColor(held ? mpSelectedDisabled : mpDisabled);
                colors = Pair(dim, dim);
            } else if (held) {
                colors = Pair(MapColor(mpSelected), MapColor(mpSelectedShortcut));
            } else {
                colors = Pair(MapColor(mpNormal), MapColor(mpShortcut));
            }
            b.MoveChar(left, ' ', static_cast<uint8_t>(colors & 0xFF), width);
            b.MoveCStr(left + 1, item.Text, colors);
            left += width;
        }
    }
    WriteLine(0, 0, Size.x, 1, b);
}

void TStatusLine::DrawHighlighted(int index) {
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
        if (const TStatusDef* def = ActiveDef()) {
            for (const TStatusItem& item : def->Items) {
                if (item.KeyCode != 0 && item.KeyCode == event.keyDown.keyCode &&
                    CommandEnabled(item.Command)) {
                    event = TEvent::Command(item.Command);
                    return;
                }
            }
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

void TStatusLine::TrackMouse(TEvent& event) {
    auto entryUnderMouse = [this](const TEvent& e) {
        return MouseInView(e.mouse.where) ? ItemAt(MakeLocal(e.mouse.where).x) : -1;
    };
    do {
        DrawHighlighted(entryUnderMouse(event));
    } while (MouseEvent(event, evMouseMove));
    // When the input ends with the button still held, nothing was released.
    bool ended = TProgram::Application != nullptr && TProgram::Application->Ending();
    int chosen = ended ? -1 : entryUnderMouse(event);
    DrawHighlighted(-1);
    ClearEvent(event);
    const TStatusDef* def = ActiveDef();
    if (chosen >= 0 && def != nullptr) {
        uint16_t command = def->Items[static_cast<size_t>(chosen)].Command;
        if (CommandEnabled(command)) {
            PutEvent(TEvent::Command(command));
        }
    }
}
