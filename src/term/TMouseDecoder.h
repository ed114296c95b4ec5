#pragma once

#include "term/InputEvent.h"

#include <cstdint>
#include <string_view>
#include <vector>

// Turns the terminal's mouse reports into mouse events, keeping track of the buttons held.
//
// Two encodings arrive after "ESC [": SGR ("<b;x;yM" for a press or movement, "...m" for a
// release), which the back end asks for, and the older X10 form ("M" and three bytes, each
// value plus 32), which terminals without SGR send. Coordinates are 1-based in both; the
// events' are 0-based.
class TMouseDecoder {
public:
    // The parameters between "ESC [ <" and the final byte, and the final byte ('M' or 'm').
    // False when the report is malformed.
    bool DecodeSgr(std::string_view parameters, char final, std::vector<TInputEvent>& out);
    // The three bytes after "ESC [ M".
    bool DecodeX10(int code, int column, int row, std::vector<TInputEvent>& out);

    uint8_t HeldButtons() const { return held; }
    void Reset() { held = 0; }

private:
    // `code` is the xterm button code: bits 0-1 the button (3: none or released), 4 Shift,
    // 8 Alt, 16 Ctrl, 32 movement, 64 wheel.
    void Decode(int code, bool released, int x, int y, std::vector<TInputEvent>& out);

    uint8_t held = 0;
};
