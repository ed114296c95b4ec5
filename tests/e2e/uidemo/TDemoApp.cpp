/*
 * Builds a small desktop whose commands come from menu items, status line keys and windows, and
 * keeps a one-line report of what happened last. A command enters through HandleEvent, which
 * records it, offers it to TApplication and then acts on the demo's own commands if the event is
 * still there. Note and AskQuestion store command numbers, with 0 for none yet, and call
 * UpdateReport, which rebuilds the text and redraws the status line. That line reads the text back
 * through Report while it draws.
 */
#include "TDemoApp.h"

#include "TDemoStatusLine.h"
#include "term/KeyCodes.h"
#include "ui/MessageBox.h"
#include "ui/TDeskTop.h"
#include "ui/TMenuBar.h"
#include "ui/TMenuBuilder.h"
#include "ui/TStaticText.h"
#include "ui/TWindow.h"

#include <cstdio>
#include <memory>

namespace {

constexpr uint16_t cmDemoAbout = 200;
constexpr uint16_t cmDemoQuestion = 201;
constexpr uint16_t cmDemoNewWindow = 202;
// The constructor disables this command, and neither CommandName nor HandleEvent has a case for
// it; it gives the menu an item bound to a disabled command.
constexpr uint16_t cmDemoNeverEnabled = 203;

// Returns nullptr for a command it does not list, and CommandText then shows the number instead,
// so 203 becomes "203". The demo's own commands are reported without the Demo in their names.
const char* CommandName(uint16_t command) {
    switch (command) {
    case cmQuit:
        return "cmQuit";
    case cmMenu:
        return "cmMenu";
    case cmClose:
        return "cmClose";
    case cmZoom:
        return "cmZoom";
    case cmResize:
        return "cmResize";
    case cmNext:
        return "cmNext";
    case cmTile:
        return "cmTile";
    case cmCascade:
        return "cmCascade";
    case cmYes:
        return "cmYes";
    case cmNo:
        return "cmNo";
    case cmCancel:
        return "cmCancel";
    case cmDemoAbout:
        return "cmAbout";
    case cmDemoQuestion:
        return "cmQuestion";
    case cmDemoNewWindow:
        return "cmNewWindow";
    default:
        return nullptr;
    }
}

std::string CommandText(uint16_t command) {
    if (const char* name = CommandName(command)) {
        return name;
    }
    return std::to_string(command);
}

} // namespace

TDemoApp::TDemoApp(TScreenBackend& backend) : TApplication(backend) {
    // Called from this body because a virtual call made in the base class's constructor would not
    // reach the overrides of this class.
    InitViews();
    DisableCommand(cmDemoNeverEnabled);
    for (int number = 1; number <= 3; ++number) {
        OpenWindow(number);
    }
    UpdateReport();
}

std::unique_ptr<TView> TDemoApp::InitMenuBar(const TRect& r) {
    using namespace keys;
    // A shortcut is given twice, as the text to show and as the key code, and the two have to be
    // changed together.
    return std::make_unique<TMenuBar>(r, TMenuBuilder()
                                             .Menu("\xF0")
                                             .Item("~A~bout...", cmDemoAbout)
                                             .Menu("~F~ile  ")
                                             .Item("~Q~uestion...", "F4", kbF4, cmDemoQuestion)
                                             .Item("~N~ew window", "F7", kbF7, cmDemoNewWindow)
                                             .Item("Colors    ", cmDemoNeverEnabled)
                                             .Separator()
                                             .Item("E~x~it", "Alt-X", kbAltX, cmQuit)
                                             .Menu("~W~indow  ")
                                             .Item("~N~ext ", "F6", kbF6, cmNext)
                                             .Item("~Z~oom ", "F5", kbF5, cmZoom)
                                             .Item("~S~ize/Move", "Ctrl-F5", kbCtrlF5, cmResize)
                                             .Item("~C~lose", "Alt-F3", kbAltF3, cmClose)
                                             .Separator()
                                             .Item("~T~ile", cmTile)
                                             .Item("C~a~scade", cmCascade)
                                             .Build());
}

std::unique_ptr<TView> TDemoApp::InitStatusLine(const TRect& r) {
    using namespace keys;
    // The Key entries bind a key without giving any text. The line receives *this and keeps a
    // reference, so the application must outlive it.
    return std::make_unique<TDemoStatusLine>(r,
                                             TStatusBuilder()
                                                 .Range(0, 0xFFFF)
                                                 .Item("~Alt-X~ Exit", kbAltX, cmQuit)
                                                 .Item("~F4~ Question", kbF4, cmDemoQuestion)
                                                 .Item("~F10~ Menu", kbF10, cmMenu)
                                                 .Key(kbF5, cmZoom)
                                                 .Key(kbCtrlF5, cmResize)
                                                 .Key(kbF6, cmNext)
                                                 .Key(kbAltF3, cmClose)
                                                 .Build(),
                                             *this);
}

void TDemoApp::OpenWindow(int number) {
    // Each number moves the window 6 columns right and 3 rows down at an unchanged 40 by 11 cells:
    // number 1 spans (2,1) to (42,12), number 3 spans (14,7) to (54,18).
    TRect r(2 + 6 * (number - 1), 1 + 3 * (number - 1), 42 + 6 * (number - 1),
            12 + 3 * (number - 1));
    char title[32];
    std::snprintf(title, sizeof title, "Finestra %d", number);
    auto window = std::make_unique<TWindow>(r, title, static_cast<int16_t>(number));
    window->Options |= ofTileable;
    TRect inside = window->GetExtent();
    inside.Grow(-2, -2);
    auto text = std::make_unique<TStaticText>(inside, "Testo della finestra.");
    text->GrowMode = gfGrowHiX | gfGrowHiY; // stays inside the frame when the window shrinks
    window->Insert(std::move(text));
    InsertWindow(std::move(window));
    // Counts openings and is not lowered when a window closes; the next window's number is worked
    // out from it.
    ++windowsOpened;
}

void TDemoApp::AskQuestion() {
    // The literal is split after \x03 because a hex escape swallows every hex digit that follows,
    // and the C would count as one. The accented letters are CP437 bytes, such as 0x85 for à.
    lastAnswer = MessageBox("\x03"
                            "Citt\x85 \x8A gi\x85 l\x8D?",
                            mfConfirmation | mfYesNoCancel);
    UpdateReport();
}

void TDemoApp::HandleEvent(TEvent& event) {
    // Noted before the base class gets the event, since handling may clear it and the command
    // number would be lost.
    if (event.what == evCommand) {
        Note(event.message.command);
    }
    TApplication::HandleEvent(event);
    // An event that TApplication has handled and cleared is no longer a command, so the cases
    // below must not look at it.
    if (event.what != evCommand) {
        return;
    }
    switch (event.message.command) {
    case cmDemoAbout:
        MessageBox("\x03"
                   "Duvizo\r\x03text-mode framework demo",
                   mfInformation | mfOKButton);
        ClearEvent(event);
        break;
    case cmDemoQuestion:
        ClearEvent(event);
        AskQuestion();
        break;
    case cmDemoNewWindow:
        ClearEvent(event);
        // Numbers run from 1 to 9 and start again: after the three opening windows 3 % 9 + 1 gives
        // 4, and after nine openings 9 % 9 + 1 gives 1.
        OpenWindow(windowsOpened % 9 + 1);
        break;
    default:
        break;
    }
}

void TDemoApp::Note(uint16_t command) {
    lastCommand = command;
    UpdateReport();
}

void TDemoApp::UpdateReport() {
    // Answering Yes to the question gives "Last cmQuestion  Answer cmYes"; before any command the
    // text is "Last -".
    report = "Last " + (lastCommand != 0 ? CommandText(lastCommand) : std::string("-"));
    if (lastAnswer != 0) {
        report += "  Answer " + CommandText(lastAnswer);
    }
    if (StatusLine != nullptr) {
        StatusLine->DrawView();
    }
}
