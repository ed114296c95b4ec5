#include "ui/TLabel.h"

#include "ui/HotKey.h"

namespace {

// Entries of the label palette.
constexpr uint16_t kNormalColors = 0x0301;      // text 1, hot letter 3
constexpr uint16_t kHighlightedColors = 0x0402; // text 2, hot letter 4

} // namespace

TLabel::TLabel(const TRect& bounds, std::string_view text, TView* link)
    : TStaticText(bounds, text), Link(link) {
    // Hot letters are looked at after the focused control had its chance.
    Options |= ofPostProcess;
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

void TLabel::FocusLink(TEvent& event) {
    if (Link != nullptr && (Link->Options & ofSelectable) && !(Link->State & sfDisabled)) {
        Link->Focus();
    }
    ClearEvent(event);
}

void TLabel::HandleEvent(TEvent& event) {
    TStaticText::HandleEvent(event);
    switch (event.what) {
    case evMouseDown:
        FocusLink(event);
        break;
    case evKeyDown:
        if (HotKeyPressed(event.keyDown, HotKey(Text), true)) {
            FocusLink(event);
        }
        break;
    case evBroadcast:
        if (Link != nullptr && (event.message.command == cmReceivedFocus ||
                                event.message.command == cmReleasedFocus)) {
            Light = (Link->State & sfFocused) != 0;
            DrawView();
        }
        break;
    default:
        break;
    }
}
