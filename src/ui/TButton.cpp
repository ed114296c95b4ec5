/*
 * Draws a push button with a shadow and turns clicks, keys and broadcasts into its command. Each
 * way of pressing ends in Press, which either broadcasts the command or queues it as an event.
 * State changes redraw the button, and focus also moves the default role: a button that gains
 * focus announces it by broadcast, and the dialog's own default button gives the role up until it
 * is released.
 */
#include "ui/TButton.h"

#include "ui/HotKey.h"
#include "ui/TGroup.h"
#include "ui/TProgram.h"

#include <algorithm>

namespace {

// Entries of the button palette.
constexpr uint8_t kNormalText = 1;
constexpr uint8_t kDefaultText = 2;
constexpr uint8_t kSelectedText = 3;
constexpr uint8_t kDisabledText = 4;
constexpr uint8_t kNormalShortcut = 5;
constexpr uint8_t kDefaultShortcut = 6;
constexpr uint8_t kSelectedShortcut = 7;
constexpr uint8_t kShadow = 8;

// Packs two palette entries for GetColor, the text in the low byte and the shortcut in the high
// one: selected gives 0x0703.
constexpr uint16_t Pair(uint8_t text, uint8_t shortcut) {
    return static_cast<uint16_t>(text | (shortcut << 8));
}

// The shadow: a half block beside the title row, full blocks below it, an upper half block
// along the bottom.
constexpr uint8_t kShadowTop = 0xDC;
constexpr uint8_t kShadowSide = 0xDB;
constexpr uint8_t kShadowBottom = 0xDF;

} // namespace

TButton::TButton(const TRect& bounds, std::string_view title, uint16_t command, uint8_t flags)
    : TView(bounds), Title(title), Command(command), Flags(flags),
      AmDefault((flags & bfDefault) != 0) {
    Options |= ofFirstClick | ofPostProcess;
    // An empty button (the invisible default of a dialog) must never hold the focus.
    if (!bounds.Empty()) {
        Options |= ofSelectable;
    }
    EventMask |= evBroadcast;
    // Takes the command's state at creation; later changes arrive as cmCommandSetChanged.
    if (!CommandEnabled(command)) {
        State |= sfDisabled;
    }
}

const TPalette& TButton::GetPalette() const {
    // The order must follow the entry constants above, counted from 1. The three shortcut entries
    // share one colour.
    static const TPalette palette{dpButtonNormal,   dpButtonDefault,  dpButtonSelected,
                                  dpButtonDisabled, dpButtonShortcut, dpButtonShortcut,
                                  dpButtonShortcut, dpButtonShadow};
    return palette;
}

void TButton::Draw() {
    DrawState(false);
}

void TButton::DrawTitle(TDrawBuffer& b, int s, int indent, TAttrPair colors) const {
    int left = 1;
    if (!(Flags & bfLeftJust)) {
        // Centres the title on the face, but never starts left of column 1. With s = 9 and a title
        // 2 columns wide, left is (9 - 2 - 1) / 2 = 3, and the indent is added to it.
        left = std::max(1, (s - CStrLen(Title) - 1) / 2);
    }
    b.MoveCStr(indent + left, Title, colors);
}

void TButton::DrawState(bool down) {
    TAttrPair colors;
    // The first match wins: disabled hides every other state, and a selected button looks selected
    // even when it is also the default. Disabled uses one entry twice, so its shortcut does not
    // stand out.
    if (State & sfDisabled) {
        colors = GetColor(Pair(kDisabledText, kDisabledText));
    } else if ((State & sfActive) && (State & sfSelected)) {
        colors = GetColor(Pair(kSelectedText, kSelectedShortcut));
    } else if ((State & sfActive) && AmDefault) {
        colors = GetColor(Pair(kDefaultText, kDefaultShortcut));
    } else {
        colors = GetColor(Pair(kNormalText, kNormalShortcut));
    }
    uint8_t shadow = MapColor(kShadow);
    int s = Size.x - 1;
    // A button 2 rows high has its title on row 0, one 4 rows high on row 1.
    int titleRow = Size.y / 2 - 1;
    TDrawBuffer b;
    for (int y = 0; y <= Size.y - 2; ++y) {
        b.MoveChar(0, ' ', static_cast<uint8_t>(colors & 0xFF), Size.x);
        b.PutAttribute(0, shadow);
        int indent = 1;
        // Pushed, the face moves one column right: column 1 takes the shadow colour and the last
        // column, the shadow's place until now, belongs to the face.
        if (down) {
            b.PutAttribute(1, shadow);
            indent = 2;
        } else {
            b.PutAttribute(s, shadow);
            b.PutChar(s, y == 0 ? kShadowTop : kShadowSide);
        }
        if (y == titleRow) {
            DrawTitle(b, s, indent, colors);
        }
        WriteLine(0, y, Size.x, 1, b);
    }
    // Two blank cells and s - 1 shadow cells fill the width exactly, since s is Size.x - 1.
    b.MoveChar(0, ' ', shadow, 2);
    b.MoveChar(2, down ? ' ' : kShadowBottom, shadow, s - 1);
    WriteLine(0, Size.y - 1, Size.x, 1, b);
}

void TButton::SetState(uint16_t state, bool enable) {
    TView::SetState(state, enable);
    if (state & (sfSelected | sfActive | sfDisabled)) {
        DrawView();
    }
    if (state & sfFocused) {
        MakeDefault(enable);
    }
}

void TButton::MakeDefault(bool enable) {
    // The dialog's own default button need not grab the role; it gets it back when another button
    // releases it.
    if (Flags & bfDefault) {
        return;
    }
    message(Owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
    AmDefault = enable;
    DrawView();
}

void TButton::Press() {
    // What was typed is worth remembering unless the dialog is being cancelled.
    if (Command != cmCancel) {
        message(Owner, evBroadcast, cmRecordHistory, nullptr);
    }
    // A broadcast reaches the owner's views at once, while the other way queues a command to be
    // handled later.
    if (Flags & bfBroadcast) {
        message(Owner, evBroadcast, Command, this);
    } else {
        PutEvent(TEvent::Command(Command, this));
    }
}

bool TButton::PressedBy(char c) const {
    return c != 0 && HotKey(Title) == c && !(State & sfDisabled);
}

void TButton::HandleEvent(TEvent& event) {
    if (event.what == evMouseDown) {
        // The shadow and the outer columns do not count as the button.
        TRect face = GetExtent();
        face.a.x++;
        face.b.x--;
        face.b.y--;
        // On a button 10 by 2 only columns 1 to 8 of row 0 count. A press elsewhere is cleared
        // before the base class gets the event.
        if (!face.Contains(MakeLocal(event.mouse.where))) {
            ClearEvent(event);
        }
    }
    if (Flags & bfGrabFocus) {
        TView::HandleEvent(event);
    }
    switch (event.what) {
    case evMouseDown:
        if (!(State & sfDisabled)) {
            TrackMouse(event);
        }
        ClearEvent(event);
        break;
    case evKeyDown: {
        bool focusedHere = Owner != nullptr && Owner->Current == this;
        // The plain letter is refused only when this is the owner's current view but lacks the
        // focus; Alt with the letter works in either case.
        bool letterAlone = !focusedHere || (State & sfFocused);
        if (HotKeyPressed(event.keyDown, HotKey(Title), letterAlone) ||
            ((State & sfFocused) && event.keyDown.charCode == ' ')) {
            Press();
            ClearEvent(event);
        }
        break;
    }
    case evBroadcast:
        HandleBroadcast(event);
        break;
    default:
        break;
    }
}

void TButton::TrackMouse(TEvent& event) {
    // Held down while the mouse stays on the face (the pushed face is one column wider);
    // released there, the button is pressed.
    TRect face = GetExtent();
    face.a.x++;
    face.b.y--;
    bool down = false;
    bool held = true;
    while (held) {
        bool inside = face.Contains(MakeLocal(event.mouse.where));
        // Redraws only when the mouse crosses the edge of the face, not on each movement.
        if (inside != down) {
            down = inside;
            DrawState(down);
        }
        held = MouseEvent(event, evMouseMove);
    }
    // The release itself may come at a new place; an input that ended presses nothing.
    bool ending = TProgram::Application != nullptr && TProgram::Application->Ending();
    bool releasedInside = face.Contains(MakeLocal(event.mouse.where)) && !ending;
    // The face is drawn up again before Press, so the command does not start with the button still
    // shown pushed.
    if (down) {
        DrawState(false);
    }
    if (releasedInside) {
        Press();
    }
}

void TButton::HandleBroadcast(TEvent& event) {
    switch (event.message.command) {
    case cmDefault:
        if (AmDefault && !(State & sfDisabled)) {
            Press();
            // Clearing the broadcast marks it as answered, so that one request presses one button.
            ClearEvent(event);
        }
        break;
    case cmGrabDefault:
    case cmReleaseDefault:
        // Only the button created as default follows these: it yields on a grab and takes the role
        // back on a release.
        if (Flags & bfDefault) {
            AmDefault = event.message.command == cmReleaseDefault;
            DrawView();
        }
        break;
    case cmCommandSetChanged:
        // SetState also redraws, so the button shows at once whether its command is available.
        SetState(sfDisabled, !CommandEnabled(Command));
        break;
    default:
        break;
    }
}
