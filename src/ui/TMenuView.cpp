/*
 * Runs open menus as nested loops: Track reads events for one level, and RunSubMenu inserts a box
 * and runs that box's Track inside it. React sorts each event to the mouse, key or command
 * handler, whose step either keeps the level going or ends it with an outcome. The outcome travels
 * back through the waiting levels, each of which goes on, handles the event itself or closes too.
 * Current is shared state: it selects the highlight, the submenu to open and the opener that a
 * child tests against.
 */
#include "ui/TMenuView.h"

#include "ui/TGroup.h"
#include "ui/TMenuBox.h"
#include "ui/TProgram.h"

namespace {

// Once the program is ending, GetEvent returns empty events without waiting, so Track has to leave
// or it would spin.
bool InputEnded() {
    return TProgram::Application != nullptr && TProgram::Application->Ending();
}

// The normal attribute goes in the low byte and the highlighted one in the high byte: 0x70 and
// 0x74 give 0x7470.
TAttrPair Pair(uint8_t normal, uint8_t highlighted) {
    return static_cast<TAttrPair>(normal | (highlighted << 8));
}

} // namespace

TMenuView::TMenuView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu)
    : TView(bounds), Menu(menu), ParentMenu(parentMenu) {
    // Needed to receive the cmCommandSetChanged broadcast that HandleEvent answers with a redraw.
    EventMask |= evBroadcast;
}

const TPalette& MenuPalette() {
    // Entry mpShortcut (3) leads to program entry 4, which holds attribute 0x74.
    static const TPalette palette{apMenuFirst,     apMenuFirst + 1, apMenuFirst + 2,
                                  apMenuFirst + 3, apMenuFirst + 4, apMenuFirst + 5};
    return palette;
}

TAttrPair MenuEntryColors(const TView& view, bool enabled, bool selected) {
    if (!enabled) {
        // Both halves get the same colour, so the hot letter does not stand out on a disabled
        // entry.
        uint8_t dim = view.MapColor(selected ? mpSelectedDisabled : mpDisabled);
        return Pair(dim, dim);
    }
    if (selected) {
        return Pair(view.MapColor(mpSelected), view.MapColor(mpSelectedShortcut));
    }
    return Pair(view.MapColor(mpNormal), view.MapColor(mpShortcut));
}

const TPalette& TMenuView::GetPalette() const {
    return MenuPalette();
}

void TMenuView::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmCommandSetChanged) {
        DrawView(); // items follow the enabled commands
    }
}

int TMenuView::ItemAt(TPoint globalMouse) const {
    TPoint p = MakeLocal(globalMouse);
    for (size_t i = 0; Menu != nullptr && i < Menu->Items.size(); ++i) {
        int index = static_cast<int>(i);
        if (!Menu->Items[i].IsSeparator() && ItemRect(index).Contains(p)) {
            return index;
        }
    }
    return -1;
}

void TMenuView::Highlight(int index) {
    if (index != Current) {
        Current = index;
        DrawView();
    }
}

TAttrPair TMenuView::ItemColors(int index) const {
    return MenuEntryColors(*this, Menu->Items[static_cast<size_t>(index)].Enabled(),
                           index == Current);
}

TMenuView::TStep TMenuView::Choose(int index, bool& open) {
    // Also covers -1, when nothing is highlighted.
    if (index < 0 || Menu == nullptr || index >= static_cast<int>(Menu->Items.size())) {
        return std::nullopt;
    }
    const TMenuItem& item = Menu->Items[static_cast<size_t>(index)];
    if (!item.Enabled()) {
        return std::nullopt;
    }
    if (item.IsSubMenu()) {
        // Only sets the flag; Track opens the box on its next pass.
        open = true;
        return std::nullopt;
    }
    return TOutcome{TExit::Chosen, item.Command, {}};
}

TMenuView::TStep TMenuView::React(const TEvent& event, bool fromChild, bool& open) {
    if (event.what & (evMouseDown | evMouseMove | evMouseUp)) {
        return ReactToMouse(event, fromChild, open);
    }
    if (event.what == evKeyDown) {
        return ReactToKey(event, fromChild, open);
    }
    if (event.what == evCommand) {
        return CommandArrived(event);
    }
    return std::nullopt;
}

TMenuView::TStep TMenuView::CommandArrived(const TEvent& event) {
    if (event.message.command != cmMenu) {
        // Queued rather than handled here, so that it is read again after the menu loops have
        // unwound.
        PutEvent(event);
    }
    return TOutcome{TExit::CloseAll, 0, {}};
}

TMenuView::TStep TMenuView::KeyCodeStep(uint16_t keyCode) const {
    const TMenuView* root = this;
    // Climbs to the bar so that a key finds its item from whichever box is open.
    while (root->ParentMenu != nullptr) {
        root = root->ParentMenu;
    }
    if (const TMenuItem* item = root->Menu->FindKeyCode(keyCode)) {
        return TOutcome{TExit::Chosen, item->Command, {}};
    }
    return std::nullopt;
}

bool TMenuView::InEnclosingLevel(TPoint globalMouse) const {
    for (const TMenuView* p = ParentMenu; p != nullptr; p = p->ParentMenu) {
        if (p->MouseInView(globalMouse)) {
            return true;
        }
    }
    return false;
}

bool TMenuView::OverOpener(TPoint globalMouse) const {
    // The parent's Current cannot move while this level runs, because the parent is waiting inside
    // RunSubMenu; it still names the opener.
    return ParentMenu != nullptr && ParentMenu->Current >= 0 &&
           ParentMenu->ItemAt(globalMouse) == ParentMenu->Current;
}

TMenuView::TOutcome TMenuView::Track(bool open) {
    while (true) {
        TEvent event;
        bool fromChild = false;
        if (open && Current >= 0 && Menu->Items[static_cast<size_t>(Current)].IsSubMenu()) {
            TOutcome child = RunSubMenu();
            switch (child.Kind) {
            case TExit::Chosen:
            case TExit::CloseAll:
                return child;
            case TExit::Closed:
                // Without this the same submenu would reopen at once.
                open = false;
                continue;
            case TExit::Pass:
                // The child's event replaces a fresh read. As open stays set unless React clears
                // it, moving to another submenu entry opens that one directly.
                event = child.Event;
                fromChild = true;
                break;
            }
        }
        if (!fromChild) {
            if (InputEnded()) {
                return {TExit::CloseAll, 0, {}};
            }
            GetEvent(event);
            if (event.what == evNothing) {
                continue;
            }
        }
        if (TStep step = React(event, fromChild, open)) {
            return *step;
        }
    }
}

TMenuView::TOutcome TMenuView::RunSubMenu() {
    TGroup* group = Owner;
    // Closed makes Track clear open, so it does not retry without an owner.
    if (group == nullptr) {
        return {TExit::Closed, 0, {}};
    }
    TMenu* sub = Menu->Items[static_cast<size_t>(Current)].SubMenu.get();
    TRect bounds = TMenuBox::BoundsFor(*sub, SubMenuOrigin(Current), group->GetExtent());
    // The box becomes a sibling of this view, not a child, which is why its bounds are in the
    // owner's coordinates and may extend beyond this view.
    auto* box = group->Insert(std::make_unique<TMenuBox>(bounds, sub, this));
    TOutcome outcome = static_cast<TMenuView*>(box)->Track(false);
    // The outcome was returned by value, so it outlives the box.
    group->Delete(box);
    return outcome;
}
