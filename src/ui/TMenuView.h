#pragma once

#include "ui/TMenu.h"
#include "ui/TView.h"

#include <optional>

// The colours of the menu bar, its boxes and the status line: mpNormal..mpSelectedShortcut.
const TPalette& MenuPalette();
// The colours (normal, highlighted letter) of an entry of such a view, by its state.
TAttrPair MenuEntryColors(const TView& view, bool enabled, bool selected);

// What the menu bar and its drop-down boxes share: the menu they show, the highlighted entry,
// the colours, and the loop that runs one level of an open menu.
//
// An open menu is a chain of levels, the bar at the root and one box per open submenu, each
// running its own loop (Track) while its child runs inside it. A level that gets an event
// meant for a level above it (Left or Right in a box, a click on the bar, Alt+letter) closes
// and hands the event up; the level above then handles it as its own.
class TMenuView : public TView {
public:
    TMenuView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu);

    const TPalette& GetPalette() const override;
    void HandleEvent(TEvent& event) override;

    // Where entry index lies, in this view's coordinates.
    virtual TRect ItemRect(int index) const = 0;
    // The selectable entry (not a separator) under a point in screen coordinates, or -1.
    int ItemAt(TPoint globalMouse) const;

    TMenu* Menu;
    TMenuView* ParentMenu; // null for the bar
    int Current = -1;      // the highlighted entry, -1 for none

protected:
    enum class TExit : uint8_t {
        Chosen,   // Command was chosen: the whole menu closes
        Closed,   // this level closed (Esc); the level above goes on
        Pass,     // this level closed; the level above handles Event
        CloseAll, // the whole menu closes without a command
    };
    struct TOutcome {
        TExit Kind = TExit::Closed;
        uint16_t Command = 0;
        TEvent Event;
    };
    using TStep = std::optional<TOutcome>; // nullopt: the level goes on

    // Runs this level until it closes. With open set, the highlighted entry's submenu opens at
    // once (and again after each move while open stays set).
    TOutcome Track(bool open);
    // Handles one event of the running level; fromChild: handed up by the submenu that was
    // open. May set open to show (or hide) the highlighted entry's submenu.
    TStep React(const TEvent& event, bool fromChild, bool& open);
    virtual TStep ReactToMouse(const TEvent& event, bool fromChild, bool& open) = 0;
    virtual TStep ReactToKey(const TEvent& event, bool fromChild, bool& open) = 0;
    // Where the box of entry index's submenu goes, in the owner's coordinates.
    virtual TPoint SubMenuOrigin(int index) const = 0;

    // Highlights an entry and redraws.
    void Highlight(int index);
    // Enter on an entry: a command item's command, a submenu opens, disabled entries nothing.
    TStep Choose(int index, bool& open);
    // A command event that arrived while the menu is open: it is passed on (cmMenu, which
    // toggles the menu, is dropped) and the menu closes.
    TStep CommandArrived(const TEvent& event);
    // The enabled command item of the whole tree bound to the key, as a step.
    TStep KeyCodeStep(uint16_t keyCode) const;
    // Whether a screen point is over an enclosing level, or over the entry that opened this one.
    bool InEnclosingLevel(TPoint globalMouse) const;
    bool OverOpener(TPoint globalMouse) const;
    // The attributes of an entry (normal, highlighted letter), by its state.
    TAttrPair ItemColors(int index) const;

private:
    TOutcome RunSubMenu();
};
