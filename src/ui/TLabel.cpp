/*
 * Ties a caption to one control: a click or the hot key sends the focus there, and the focus
 * broadcasts that follow set the highlight. The routing phase decides whether the bare letter
 * counts. Each way to the control asks LinkCanTakeFocus at the moment of use, so disabling the
 * control takes effect at once.
 */
#include "ui/TLabel.h"

#include "ui/HotKey.h"
#include "ui/TGroup.h"

namespace {

// Entries of the label palette.
constexpr uint16_t kNormalColors = 0x0301;      // text 1, hot letter 3
constexpr uint16_t kHighlightedColors = 0x0402; // text 2, hot letter 4

} // namespace

TLabel::TLabel(const TRect& bounds, std::string_view text, TView* link)
    : TStaticText(bounds, text), Link(link) {
    // Alt+letter before the focused control, the letter alone after it.
    Options |= ofPreProcess | ofPostProcess;
    EventMask |= evBroadcast;
}

const TPalette& TLabel::GetPalette() const {
    static const TPalette palette{dpLabelNormal, dpLabelSelected, dpLabelShortcut, dpLabelShortcut};
    return palette;
}

void TLabel::Draw() {
    TAttrPair colors = GetColor(Light ? kHighlightedColors : kNormalColors);
    TDrawBuffer b;
    b.MoveChar(0, ' ', static_cast<uint8_t>(colors & 0xFF), Size.x);
    b.MoveCStr(1, Text, colors);
    WriteLine(0, 0, Size.x, 1, b);
}

bool TLabel::LinkCanTakeFocus() const {
    return Link != nullptr && (Link->Options & ofSelectable) && !(Link->State & sfDisabled);
}

// The test for 0 comes first, so a character of 0 never matches, whatever HotKey gives for a
// caption without a hot letter.
bool TLabel::LeadsBy(char c) const {
    return c != 0 && HotKey(Text) == c && LinkCanTakeFocus();
}

void TLabel::FocusLink() {
    if (LinkCanTakeFocus()) {
        Link->Focus();
    }
}

// The event is cleared even when the control refuses the focus, so a click on such a caption goes
// no further.
void TLabel::FocusLink(TEvent& event) {
    FocusLink();
    ClearEvent(event);
}

void TLabel::HandleEvent(TEvent& event) {
    TStaticText::HandleEvent(event);
    switch (event.what) {
    case evMouseDown:
        FocusLink(event);
        break;
    case evKeyDown: {
        bool letterAlone = Owner != nullptr && Owner->Phase == TGroup::RoutingPhase::PostProcess;
        // A caption whose control cannot take the focus leaves its letter to the others.
        if (HotKeyPressed(event.keyDown, HotKey(Text), letterAlone) && LinkCanTakeFocus()) {
            FocusLink(event);
        }
        break;
    }
    case evBroadcast:
        if (Link != nullptr && (event.message.command == cmReceivedFocus ||
                                event.message.command == cmReleasedFocus)) {
            // Reads the link's own state, so it does not matter which control the broadcast came
            // from.
            Light = (Link->State & sfFocused) != 0;
            DrawView();
        }
        break;
    default:
        break;
    }
}
