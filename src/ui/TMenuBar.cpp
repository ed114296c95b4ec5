/*
 * Lays out the titles of the top menu, turns keys and clicks into an opened menu, and posts the
 * command that comes out of it. HandleEvent serves the closed bar and calls Open, which highlights
 * a title and runs Track until the menu ends. The two React methods answer input meanwhile:
 * nullopt carries on, an outcome ends the menu, and open says whether the highlighted title's box
 * should show. ItemRect gives the title positions both for drawing and for placing boxes.
 */
#include "ui/TMenuBar.h"

#include "term/KeyCodes.h"

TMenuBar::TMenuBar(const TRect& bounds, std::unique_ptr<TMenu> menu)
    : TMenuView(bounds, menu.get(), nullptr), tree(std::move(menu)) {
    // The base class was given a null Menu in this case; an empty tree lets the other methods use
    // Menu untested.
    if (tree == nullptr) {
        tree = std::make_unique<TMenu>();
        Menu = tree.get();
    }
    GrowMode = gfGrowHiX;
    Options |= ofPreProcess;
}

TRect TMenuBar::ItemRect(int index) const {
    // Each title shows as " title " from column 1 on.
    int x = 1;
    // Two titles of 4 visible characters get columns 1 to 6 and 7 to 12, with the right edge
    // exclusive. The index must be a valid one.
    for (int i = 0; i < index; ++i) {
        x += CStrLen(Menu->Items[static_cast<size_t>(i)].Name) + 2;
    }
    int w = CStrLen(Menu->Items[static_cast<size_t>(index)].Name) + 2;
    return {x, 0, x + w, 1};
}

TPoint TMenuBar::SubMenuOrigin(int index) const {
    return {Origin.x + ItemRect(index).a.x, Origin.y + 1};
}

void TMenuBar::Draw() {
    TDrawBuffer b;
    b.MoveChar(0, ' ', MapColor(mpNormal), Size.x);
    for (int i = 0; i < Titles(); ++i) {
        TRect r = ItemRect(i);
        TAttrPair colors = ItemColors(i);
        b.MoveChar(r.a.x, ' ', static_cast<uint8_t>(colors & 0xFF), r.Width());
        b.MoveCStr(r.a.x + 1, Menu->Items[static_cast<size_t>(i)].Name, colors);
    }
    WriteLine(0, 0, Size.x, 1, b);
}

int TMenuBar::TitleForKey(uint16_t keyCode) const {
    for (int i = 0; i < Titles(); ++i) {
        uint16_t own = Menu->Items[static_cast<size_t>(i)].KeyCode;
        // A title's own key counts only when it opens a submenu; a command title's key is left to
        // FindKeyCode.
        if (own != 0 && own == keyCode && Menu->Items[static_cast<size_t>(i)].IsSubMenu()) {
            return i;
        }
    }
    // A key that is not Alt+letter gives 0 here, which FindHotLetter answers with -1.
    return Menu->FindHotLetter(keys::AltCharOf(keyCode));
}

void TMenuBar::HandleEvent(TEvent& event) {
    TMenuView::HandleEvent(event);
    switch (event.what) {
    case evMouseDown:
        if (int index = ItemAt(event.mouse.where); index >= 0) {
            ClearEvent(event);
            Open(index, true);
        } else if (MouseInView(event.mouse.where)) {
            ClearEvent(event);
        }
        break;
    case evKeyDown:
        if (int index = TitleForKey(event.keyDown.keyCode); index >= 0) {
            ClearEvent(event);
            Open(index, true);
        } else if (const TMenuItem* item = Menu->FindKeyCode(event.keyDown.keyCode)) {
            uint16_t command = item->Command;
            // The key event is rewritten in place, so it travels on from here as the command.
            event = TEvent::Command(command);
        }
        break;
    case evCommand:
        if (event.message.command == cmMenu && Titles() > 0) {
            ClearEvent(event);
            Open(0, false);
        }
        break;
    default:
        break;
    }
}

uint16_t TMenuBar::Open(int index, bool open) {
    if (index < 0 || index >= Titles()) {
        return 0;
    }
    Highlight(index);
    TOutcome outcome = Track(open);
    Highlight(-1);
    if (outcome.Kind != TExit::Chosen) {
        return 0;
    }
    // The command goes out as an event as well as in the result, so a caller that also acted on
    // the result would run it twice.
    PutEvent(TEvent::Command(outcome.Command));
    return outcome.Command;
}

TMenuView::TStep TMenuBar::ReactToMouse(const TEvent& event, bool fromChild, bool& open) {
    TPoint where = event.mouse.where;
    if (!MouseInView(where)) {
        // A click, or a release after a drag, away from every open menu closes it.
        if (event.what == evMouseMove) {
            return std::nullopt;
        }
        return TOutcome{TExit::CloseAll, 0, {}};
    }
    int index = ItemAt(where);
    if (index < 0) {
        return std::nullopt;
    }
    if (event.what == evMouseUp) {
        if (Menu->Items[static_cast<size_t>(index)].IsSubMenu()) {
            return std::nullopt; // the box stays open for the keyboard
        }
        Highlight(index);
        return Choose(index, open);
    }
    if (event.what == evMouseDown && fromChild && index == Current) {
        open = false; // a click on the open title closes its box
        return std::nullopt;
    }
    Highlight(index);
    open = true;
    return std::nullopt;
}

TMenuView::TStep TMenuBar::ReactToKey(const TEvent& event, bool fromChild, bool& open) {
    using namespace keys;
    uint16_t code = event.keyDown.keyCode;
    int n = Titles();
    switch (code) {
    case kbLeft:
        // Adding n keeps the remainder from going negative: with 5 titles, 0 wraps to 4. Open
        // accepts only an existing title, so n is not 0 here.
        Highlight((Current - 1 + n) % n);
        return std::nullopt;
    case kbRight:
        Highlight((Current + 1) % n);
        return std::nullopt;
    case kbHome:
        Highlight(0);
        return std::nullopt;
    case kbEnd:
        Highlight(n - 1);
        return std::nullopt;
    case kbDown:
    case kbEnter:
        return Choose(Current, open);
    case kbEsc:
        return TOutcome{TExit::CloseAll, 0, {}};
    default:
        break;
    }
    if (int index = TitleForKey(code); index >= 0) {
        Highlight(index);
        return Choose(index, open);
    }
    if (TStep step = KeyCodeStep(code)) {
        return step;
    }
    // A key handed up by a box is not tried as a bare letter on the titles; letters typed in a box
    // belong to its entries.
    if (!fromChild) {
        if (int index = Menu->FindHotLetter(static_cast<char>(event.keyDown.charCode));
            index >= 0) {
            Highlight(index);
            return Choose(index, open);
        }
    }
    return std::nullopt;
}
