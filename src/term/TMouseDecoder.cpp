/*
 * Turns terminal mouse reports into events by way of one shared path. Both entry points check
 * their numbers, remove the encoding's offsets and pass a plain button code with 0-based
 * coordinates to Decode. Decode appends at most one event and updates the held buttons, which
 * later movements and releases depend on, so reports must be fed in the order they arrive.
 */
#include "term/TMouseDecoder.h"

#include "term/KeyCodes.h"

#include <charconv>

namespace {

constexpr uint8_t kButtonBits[3] = {mbLeftButton, mbMiddleButton, mbRightButton};

// The largest coordinate believed: beyond any real terminal, small enough for int16_t.
constexpr int kMaxCoordinate = 10000;

} // namespace

bool TMouseDecoder::DecodeSgr(std::string_view parameters, char final,
                              std::vector<TInputEvent>& out) {
    if (final != 'M' && final != 'm') {
        return false;
    }
    int values[3] = {};
    const char* p = parameters.data();
    const char* end = p + parameters.size();
    for (int i = 0; i < 3; ++i) {
        auto [next, error] = std::from_chars(p, end, values[i]);
        // The first two numbers must be followed by ';' and the third must use up the text, so
        // "0;10" and "0;10;5;1" are both refused.
        if (error != std::errc{} || (i < 2 ? next == end || *next != ';' : next != end)) {
            return false;
        }
        p = next + 1;
    }
    if (values[0] < 0 || values[1] < 1 || values[2] < 1 || values[1] > kMaxCoordinate ||
        values[2] > kMaxCoordinate) {
        return false;
    }
    // "0;10;5" with 'M' becomes a left press at X 9, Y 4.
    Decode(values[0], final == 'm', values[1] - 1, values[2] - 1, out);
    return true;
}

bool TMouseDecoder::DecodeX10(int code, int column, int row, std::vector<TInputEvent>& out) {
    // The smallest valid coordinate byte is 33: the offset 32 plus the 1-based position 1, which
    // becomes 0 below.
    if (code < 32 || column < 33 || row < 33) {
        return false;
    }
    code -= 32;
    bool released = (code & 0x43) == 3; // button 3 without wheel or movement: a release
    Decode(code, released, column - 33, row - 33, out);
    return true;
}

void TMouseDecoder::Decode(int code, bool released, int x, int y, std::vector<TInputEvent>& out) {
    TInputEvent event;
    event.X = static_cast<int16_t>(x);
    event.Y = static_cast<int16_t>(y);
    if (code & 4) {
        event.ShiftState |= keys::kbLeftShift;
    }
    if (code & 8) {
        event.ShiftState |= keys::kbAltShift;
    }
    if (code & 16) {
        event.ShiftState |= keys::kbCtrlShift;
    }
    int button = code & 3;
    if (code & 64) {
        // Wheel codes other than 64 and 65 are dropped without an event, yet the report still
        // counts as decoded.
        if (button == 0 || button == 1) {
            event.kind = button == 0 ? TInputEvent::Kind::WheelUp : TInputEvent::Kind::WheelDown;
            out.push_back(event);
        }
        return;
    }
    // Tested before the release: an X10 movement with button 3 (35 once the offset is gone)
    // arrives with released set and must still count as movement.
    if (code & 32) {
        // Movement: reported only while a button is held.
        if (held != 0) {
            event.kind = TInputEvent::Kind::MouseMove;
            event.Buttons = held;
            out.push_back(event);
        }
        return;
    }
    if (released) {
        // SGR names the button released; X10 does not, so every button is let go.
        uint8_t bits = button == 3 ? held : kButtonBits[button];
        // A release of a button not known to be held, as after Reset, makes no event.
        if ((held & bits) == 0) {
            return;
        }
        // Updated before the event is filled in, so Buttons tells what is still held after the
        // release.
        held &= static_cast<uint8_t>(~bits);
        event.kind = TInputEvent::Kind::MouseUp;
        event.Buttons = held;
        out.push_back(event);
        return;
    }
    if (button == 3) {
        return;
    }
    held |= kButtonBits[button];
    event.kind = TInputEvent::Kind::MouseDown;
    event.Buttons = held;
    out.push_back(event);
}
