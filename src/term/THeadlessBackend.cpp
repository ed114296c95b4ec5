/*
 * Plays a queue of scripted items as terminal input and keeps a copy of the last flushed screen
 * for reading back. The Push methods append items; ReadEvent takes them from the front and hands
 * each to Perform, which either fills in an event or acts silently, so that reading goes on. Held
 * buttons, the clock and the reported size change only as the script reaches their items, apart
 * from direct clock advances. The text methods read the flushed copy, so drawing is visible to
 * them only after a Flush.
 */
#include "term/THeadlessBackend.h"

#include "host/Cp437.h"
#include "term/KeyTranslation.h"

#include <stdexcept>
#include <utility>

THeadlessBackend::THeadlessBackend(int width, int height)
    : width(width), height(height), shown(width, height) {}

// The copy takes the buffer's dimensions too, so after a resize the text methods keep the old size
// until the next flush.
void THeadlessBackend::Flush(const TScreenBuffer& screen) {
    shown = screen;
    ++flushes;
}

void THeadlessBackend::SetCursor(int x, int y, TCursorShape shape) {
    cursorX = x;
    cursorY = y;
    cursorShape = shape;
}

TInputStatus THeadlessBackend::ReadEvent(TInputEvent& event, int timeoutMs) {
    while (!script.empty()) {
        // The item leaves the queue before it runs, because a callback may push, clear or request
        // lines and so change the queue under it.
        TScripted item = std::move(script.front());
        script.pop_front();
        if (Perform(item, event)) {
            return TInputStatus::Event;
        }
    }
    // No real waiting happens and the clock stays put; a negative timeout also gives Ended.
    return timeoutMs == 0 ? TInputStatus::Timeout : TInputStatus::Ended;
}

bool THeadlessBackend::Perform(TScripted& item, TInputEvent& event) {
    switch (item.kind) {
    case TScripted::Kind::Event:
        event = item.event;
        return true;
    case TScripted::Kind::Button:
        // The item carries just the button that changed; the delivered event carries the whole
        // held mask. Pressing 0x01 and then 0x02 delivers 0x01 and 0x03, and releasing 0x01 then
        // delivers 0x02.
        event = item.event;
        if (event.kind == TInputEvent::Kind::MouseDown) {
            heldButtons |= event.Buttons;
        } else if (event.kind == TInputEvent::Kind::MouseUp) {
            heldButtons &= static_cast<uint8_t>(~event.Buttons);
        }
        event.Buttons = heldButtons;
        return true;
    case TScripted::Kind::Resize:
        width = item.newWidth;
        height = item.newHeight;
        // The caller's event may hold old fields, so it is reset first.
        event = TInputEvent{};
        event.kind = TInputEvent::Kind::Resize;
        return true;
    case TScripted::Kind::Pause:
        clock += item.pauseMs;
        return false;
    case TScripted::Kind::Callback:
        item.action();
        return false;
    }
    return false;
}

void THeadlessBackend::Suspend() {
    suspended = true;
    ++suspends;
}

void THeadlessBackend::Resume() {
    suspended = false;
}

bool THeadlessBackend::RequestLines(int lines) {
    requestedLines = lines;
    if (lines != height && !keepsSize) {
        TScripted item;
        item.kind = TScripted::Kind::Resize;
        item.newWidth = width;
        item.newHeight = lines;
        // Put at the front, so the new size arrives before input already queued.
        script.push_front(std::move(item));
    }
    return true;
}

void THeadlessBackend::PushEvent(const TInputEvent& event) {
    TScripted item;
    item.event = event;
    script.push_back(std::move(item));
}

void THeadlessBackend::PushKey(uint16_t keyCode, uint16_t shiftState) {
    PushEvent(keys::KeyEvent(keyCode, shiftState));
}

void THeadlessBackend::PushChar(uint8_t cp437) {
    PushEvent(keys::CharEvent(cp437));
}

// Text before a malformed byte is already queued when the exception is thrown.
void THeadlessBackend::PushText(std::string_view utf8) {
    while (!utf8.empty()) {
        const host::TUtf8Char c = host::DecodeUtf8(utf8);
        if (!c.CodePoint) {
            throw std::invalid_argument("PushText: malformed UTF-8");
        }
        for (const TInputEvent& event : keys::TypedCharEvents(*c.CodePoint)) {
            PushEvent(event);
        }
        utf8.remove_prefix(c.Length);
    }
}

void THeadlessBackend::PushMouseDown(int x, int y, uint8_t button, uint16_t shiftState) {
    TScripted item;
    item.kind = TScripted::Kind::Button;
    item.event.kind = TInputEvent::Kind::MouseDown;
    item.event.X = static_cast<int16_t>(x);
    item.event.Y = static_cast<int16_t>(y);
    item.event.Buttons = button;
    item.event.ShiftState = shiftState;
    script.push_back(std::move(item));
}

void THeadlessBackend::PushMouseUp(int x, int y, uint8_t button) {
    TScripted item;
    item.kind = TScripted::Kind::Button;
    item.event.kind = TInputEvent::Kind::MouseUp;
    item.event.X = static_cast<int16_t>(x);
    item.event.Y = static_cast<int16_t>(y);
    item.event.Buttons = button;
    script.push_back(std::move(item));
}

void THeadlessBackend::PushMouseMove(int x, int y) {
    TScripted item;
    item.kind = TScripted::Kind::Button;
    // A move changes no button, yet it is queued as Button so that Perform fills in the held mask.
    item.event.kind = TInputEvent::Kind::MouseMove;
    item.event.X = static_cast<int16_t>(x);
    item.event.Y = static_cast<int16_t>(y);
    script.push_back(std::move(item));
}

void THeadlessBackend::PushClick(int x, int y, uint8_t button) {
    PushMouseDown(x, y, button);
    PushMouseUp(x, y, button);
}

void THeadlessBackend::PushWheel(int x, int y, bool up) {
    TInputEvent event;
    event.kind = up ? TInputEvent::Kind::WheelUp : TInputEvent::Kind::WheelDown;
    event.X = static_cast<int16_t>(x);
    event.Y = static_cast<int16_t>(y);
    PushEvent(event);
}

void THeadlessBackend::PushResize(int newWidth, int newHeight) {
    TScripted item;
    item.kind = TScripted::Kind::Resize;
    item.newWidth = newWidth;
    item.newHeight = newHeight;
    script.push_back(std::move(item));
}

void THeadlessBackend::PushTerminate() {
    TInputEvent event;
    event.kind = TInputEvent::Kind::Terminate;
    PushEvent(event);
}

void THeadlessBackend::PushPause(uint32_t ms) {
    TScripted item;
    item.kind = TScripted::Kind::Pause;
    item.pauseMs = ms;
    script.push_back(std::move(item));
}

void THeadlessBackend::PushCallback(std::function<void()> action) {
    TScripted item;
    item.kind = TScripted::Kind::Callback;
    item.action = std::move(action);
    script.push_back(std::move(item));
}

std::string THeadlessBackend::TextAt(int x, int y, int count) const {
    std::string text;
    if (y < 0 || y >= shown.Height()) {
        return text;
    }
    // Clipping on the left does not shift the end: x = -2 with count 5 gives columns 0 to 2.
    for (int i = x < 0 ? 0 : x; i < x + count && i < shown.Width(); ++i) {
        text += host::Cp437Utf8(shown.At(i, y).Char);
    }
    return text;
}

std::string THeadlessBackend::Line(int y) const {
    return TextAt(0, y, shown.Width());
}

std::vector<std::string> THeadlessBackend::Lines() const {
    std::vector<std::string> lines;
    for (int y = 0; y < shown.Height(); ++y) {
        lines.push_back(Line(y));
    }
    return lines;
}

std::string THeadlessBackend::ScreenText() const {
    std::string text;
    for (int y = 0; y < shown.Height(); ++y) {
        std::string line = Line(y);
        // On a blank row the search gives npos, and npos + 1 wraps to 0, so the whole row is
        // erased.
        line.erase(line.find_last_not_of(' ') + 1);
        text += line;
        text += '\n';
    }
    return text;
}

THeadlessBackend::TPoint THeadlessBackend::Find(std::string_view utf8) const {
    // Searched in CP437 so that a match is a whole number of cells.
    std::string wanted = host::Utf8ToCp437(utf8, '\0');
    // A zero byte marks a character with no CP437 form, which no cell can match. Empty text is
    // refused because it would be found at (0, 0).
    if (wanted.empty() || wanted.find('\0') != std::string::npos) {
        return {};
    }
    for (int y = 0; y < shown.Height(); ++y) {
        std::string row;
        for (int x = 0; x < shown.Width(); ++x) {
            row += static_cast<char>(shown.At(x, y).Char);
        }
        // One byte per cell makes the string index the column.
        size_t at = row.find(wanted);
        if (at != std::string::npos) {
            return {static_cast<int>(at), y};
        }
    }
    return {};
}

bool THeadlessBackend::Contains(std::string_view utf8) const {
    return Find(utf8).X >= 0;
}
