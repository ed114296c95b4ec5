/*
 * Turns raw input into events and adds mouse repeats that the back end does not send. Read waits
 * no longer than the next repeat is due, then either passes raw input to Translate or makes an
 * evMouseAuto. Translate keeps the held buttons, the position and the last press, on which repeats
 * and double clicks depend. Times are compared through Since, as the millisecond clock wraps.
 */
#include "ui/TEventSource.h"

#include "ui/UiSettings.h"

#include <algorithm>

namespace {

// Swaps the left and right button bits when MouseReverse is set.
uint8_t MapButtons(uint8_t raw) {
    if (!MouseReverse) {
        return raw;
    }
    // Bits other than left and right are kept; a raw left alone comes out as right alone.
    uint8_t swapped = raw & static_cast<uint8_t>(~(mbLeftButton | mbRightButton));
    if (raw & mbLeftButton) {
        swapped |= mbRightButton;
    }
    if (raw & mbRightButton) {
        swapped |= mbLeftButton;
    }
    return swapped;
}

// Elapsed time from `from` to `to` on a wrapping millisecond clock.
int32_t Since(uint32_t from, uint32_t to) {
    // The unsigned difference survives the wrap: from 0xFFFFFFF0 to 0x10 is 32. It is negative
    // when `to` is the earlier one, provided the two lie less than 2^31 ms apart.
    return static_cast<int32_t>(to - from);
}

} // namespace

void TEventSource::Reset() {
    // With no button held nextAutoTime is not consulted, and hasPressed guards the other details
    // of the last press, so those can stay as they are.
    buttons = 0;
    hasPressed = false;
    lastPressWasDouble = false;
}

void TEventSource::MakeAuto(TEvent& event) {
    event = TEvent{};
    event.what = evMouseAuto;
    event.mouse.where = where;
    event.mouse.buttons = buttons;
    // Counted from now rather than from the missed time, so a late caller gets one repeat and not
    // a burst.
    nextAutoTime = backend.MilliSeconds() + TicksToMs(1);
}

TEventSource::Result TEventSource::Read(TEvent& event, int timeoutMs) {
    int wait = timeoutMs;
    if (buttons != 0) {
        // Time left until the repeat: due at 1050 and now 1000 gives 50. One already due goes out
        // before any input is read.
        int32_t remaining = -Since(nextAutoTime, backend.MilliSeconds());
        if (remaining <= 0) {
            MakeAuto(event);
            return Result::Event;
        }
        // A negative timeout means no limit and would win the minimum, so it is replaced outright.
        wait = wait < 0 ? remaining : std::min<int>(wait, remaining);
    }
    TInputEvent raw;
    switch (backend.ReadEvent(raw, wait)) {
    case TInputStatus::Event:
        return Translate(raw, event);
    case TInputStatus::Ended:
        return Result::Ended;
    case TInputStatus::Timeout:
        break;
    }
    // The wait may have ended for the repeat rather than for the caller's timeout.
    if (buttons != 0 && Since(nextAutoTime, backend.MilliSeconds()) >= 0) {
        MakeAuto(event);
        return Result::Event;
    }
    return Result::Timeout;
}

TEventSource::Result TEventSource::Translate(const TInputEvent& raw, TEvent& event) {
    event = TEvent{};
    uint32_t now = backend.MilliSeconds();
    switch (raw.kind) {
    case TInputEvent::Kind::Key:
        event.what = evKeyDown;
        event.keyDown = {raw.KeyCode, raw.CharCode, raw.ShiftState};
        return Result::Event;
    case TInputEvent::Kind::MouseDown: {
        uint8_t held = MapButtons(raw.Buttons);
        uint8_t pressed = static_cast<uint8_t>(held & ~buttons);
        // A press that adds no new button is taken as a press of all those held.
        if (pressed == 0) {
            pressed = held;
        }
        where = {raw.X, raw.Y};
        // The press after a double click counts as single again, so four quick presses give
        // single, double, single, double. The comparison needs the old press, which is overwritten
        // only below.
        bool isDouble = hasPressed && !lastPressWasDouble && pressed == lastPressButtons &&
                        where == lastPressWhere &&
                        Since(lastPressTime, now) <= static_cast<int32_t>(TicksToMs(DoubleDelay));
        hasPressed = true;
        lastPressTime = now;
        lastPressWhere = where;
        lastPressButtons = pressed;
        lastPressWasDouble = isDouble;
        buttons = held;
        nextAutoTime = now + TicksToMs(RepeatDelay);
        event.what = evMouseDown;
        event.mouse.where = where;
        event.mouse.buttons = held;
        event.mouse.eventFlags = isDouble ? meDoubleClick : 0;
        event.mouse.shiftState = raw.ShiftState;
        return Result::Event;
    }
    case TInputEvent::Kind::MouseUp:
        // If another button is still held, repeats go on at the new position.
        buttons = MapButtons(raw.Buttons);
        where = {raw.X, raw.Y};
        event.what = evMouseUp;
        event.mouse.where = where;
        event.mouse.buttons = buttons;
        event.mouse.shiftState = raw.ShiftState;
        return Result::Event;
    case TInputEvent::Kind::MouseMove:
        buttons = MapButtons(raw.Buttons);
        where = {raw.X, raw.Y};
        // Movement puts the next repeat one tick ahead, even when the longer first delay was still
        // running.
        nextAutoTime = now + TicksToMs(1);
        event.what = evMouseMove;
        event.mouse.where = where;
        event.mouse.buttons = buttons;
        event.mouse.eventFlags = meMouseMoved;
        event.mouse.shiftState = raw.ShiftState;
        return Result::Event;
    case TInputEvent::Kind::WheelUp:
    case TInputEvent::Kind::WheelDown:
        event.what = evMouseWheel;
        // The wheel leaves the stored position and buttons alone, so a repeat in progress stays
        // where it was.
        event.mouse.where = {raw.X, raw.Y};
        event.mouse.wheel = raw.kind == TInputEvent::Kind::WheelUp ? mwUp : mwDown;
        event.mouse.shiftState = raw.ShiftState;
        return Result::Event;
    case TInputEvent::Kind::Resize:
        return Result::Resize;
    case TInputEvent::Kind::Terminate:
        return Result::Terminate;
    case TInputEvent::Kind::None:
        break;
    }
    // Raw input without a meaning is reported as a timeout, possibly before the caller's time is
    // up.
    return Result::Timeout;
}
