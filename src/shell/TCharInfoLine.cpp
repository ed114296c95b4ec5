/*
 * Shows the code carried by the last cmCharChosen broadcast: HandleEvent stores it in FocusedCode
 * and redraws, and Draw formats it through InfoText.
 */
#include "shell/TCharInfoLine.h"

#include "shell/AppCommands.h"

#include <cstdio>

namespace {

constexpr uint8_t kInfoColor = 6;

} // namespace

TCharInfoLine::TCharInfoLine(const TRect& bounds) : TView(bounds) {
    EventMask |= evBroadcast;
}

std::string TCharInfoLine::InfoText(uint8_t code) {
    char numbers[32];
    // The text has a fixed length of 24 characters, since a byte needs at most three decimal and
    // two hexadecimal digits, so it fits the buffer with its terminator.
    std::snprintf(numbers, sizeof numbers, " Decimal:  %3d Hex: %02X  ", code, code);
    return std::string(" Char: ") + static_cast<char>(code) + numbers;
}

void TCharInfoLine::Draw() {
    const uint8_t color = MapColor(kInfoColor);
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, Size.x);
    b.MoveStr(0, InfoText(static_cast<uint8_t>(FocusedCode)), color);
    WriteLine(0, 0, Size.x, Size.y, b);
}

void TCharInfoLine::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmCharChosen) {
        FocusedCode = event.message.infoLong;
        DrawView();
    }
}
