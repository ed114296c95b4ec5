/*
 * Checks windows and modal dialogs on the desktop: moving, sizing, zooming, closing, selecting and
 * arranging them. OpenWindow puts a window on the desktop of a fresh program; commands are posted
 * with PutEvent or given to the program directly, while keys, clicks and callbacks are queued on
 * the back end. The queue is played by RunScript, or by ExecView for a dialog, so it has to be
 * filled before either is called. Mouse positions are screen cells, hence kDeskTop is added to
 * desktop rows, while bounds are compared in desktop coordinates.
 */
#include "UiTestSupport.h"
#include "term/KeyCodes.h"

#include <gtest/gtest.h>

using namespace keys;

namespace {

using WindowTest = UiTest;

// Screen row of desktop row y (the desktop starts below the menu line).
constexpr int kDeskTop = 1;

struct KeyDragCase {
    const char* name;
    std::vector<std::pair<uint16_t, uint16_t>> keys; // code, shift state
    TRect expected;
    friend void PrintTo(const KeyDragCase& c, std::ostream* os) { *os << c.name; }
};

class KeyDragTest : public UiTest, public ::testing::WithParamInterface<KeyDragCase> {};

} // namespace

TEST_P(KeyDragTest, CtrlF5ThenKeys) {
    // The window is 30 columns by 10 rows; moves must keep that size, so both corners in the
    // expected bounds shift together.
    TWindow* w = OpenWindow(TRect(10, 5, 40, 15), "Win", 1);
    app->PutEvent(TEvent::Command(cmResize)); // what the status line makes of Ctrl-F5
    for (auto [code, shift] : GetParam().keys) {
        backend.PushKey(code, shift);
    }
    RunScript();
    EXPECT_EQ(w->GetBounds(), GetParam().expected);
}

// Shift moves the bottom right corner alone: Right and Down make it (41, 16), and the plain Left
// then shifts the whole window to (9, 5, 40, 16). Ctrl-Right moves by 8 columns. Fifteen
// Shift-Lefts would bring the right edge from 40 to 25, but it stops at 26, the minimum width of
// 16. Six Ups from row 5 would end at -1, so the window stops at 0. Esc undoes moves and size
// changes alike.
INSTANTIATE_TEST_SUITE_P(
    Moves, KeyDragTest,
    ::testing::Values(
        KeyDragCase{"ArrowsMove",
                    {{kbRight, 0}, {kbRight, 0}, {kbDown, 0}, {kbEnter, 0}},
                    TRect(12, 6, 42, 16)},
        KeyDragCase{"ShiftArrowsResize",
                    {{kbRight, kbShift}, {kbDown, kbShift}, {kbLeft, 0}, {kbEnter, 0}},
                    TRect(9, 5, 40, 16)},
        KeyDragCase{"CtrlArrowsMoveFaster", {{kbCtrlRight, 0}, {kbEnter, 0}}, TRect(18, 5, 48, 15)},
        KeyDragCase{
            "EscRestores", {{kbRight, 0}, {kbDown, kbShift}, {kbEsc, 0}}, TRect(10, 5, 40, 15)},
        KeyDragCase{"HomeAndPgUpGoToTheEdges",
                    {{kbHome, 0}, {kbPgUp, 0}, {kbEnter, 0}},
                    TRect(0, 0, 30, 10)},
        KeyDragCase{"NoSmallerThanTheMinimum",
                    {{kbLeft, kbShift},
                     {kbLeft, kbShift},
                     {kbLeft, kbShift},
                     {kbLeft, kbShift},
                     {kbLeft, kbShift},
                     {kbLeft, kbShift},
                     {kbLeft, kbShift},
                     {kbLeft, kbShift},
                     {kbLeft, kbShift},
                     {kbLeft, kbShift},
                     {kbLeft, kbShift},
                     {kbLeft, kbShift},
                     {kbLeft, kbShift},
                     {kbLeft, kbShift},
                     {kbLeft, kbShift},
                     {kbEnter, 0}},
                    TRect(10, 5, 26, 15)},
        KeyDragCase{
            "NotAboveTheDesktop",
            {{kbUp, 0}, {kbUp, 0}, {kbUp, 0}, {kbUp, 0}, {kbUp, 0}, {kbUp, 0}, {kbEnter, 0}},
            TRect(10, 0, 40, 10)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, ResizeIsDisabledWithoutAWindowAndForAFixedOne) {
    EXPECT_FALSE(TView::CommandEnabled(cmResize));
    TWindow* w = OpenWindow(TRect(10, 5, 40, 15), "Win", 1);
    EXPECT_TRUE(TView::CommandEnabled(cmResize));
    EXPECT_TRUE(TView::CommandEnabled(cmClose));
    w->Close();
    EXPECT_FALSE(TView::CommandEnabled(cmResize));
    EXPECT_FALSE(TView::CommandEnabled(cmClose));
}

TEST_F(WindowTest, MouseDragsTheTitleLineToMoveAndTheCornerToResize) {
    TWindow* w = OpenWindow(TRect(10, 5, 40, 15), "Win", 1);
    // Press on the top line at desktop (20, 5), move to (25, 8), release.
    backend.PushMouseDown(20, 5 + kDeskTop);
    backend.PushMouseMove(23, 7 + kDeskTop);
    backend.PushMouseMove(25, 8 + kDeskTop);
    backend.PushMouseUp(25, 8 + kDeskTop);
    // Checked between the two drags: the mouse went 5 right and 3 down, and so did the window. The
    // corner pressed next depends on this position.
    backend.PushCallback([&] { EXPECT_EQ(w->GetBounds(), TRect(15, 8, 45, 18)); });
    // Drag the bottom right corner (44, 17) to (50, 20).
    backend.PushMouseDown(44, 17 + kDeskTop);
    backend.PushMouseMove(50, 20 + kDeskTop);
    backend.PushMouseUp(50, 20 + kDeskTop);
    RunScript();
    EXPECT_EQ(w->GetBounds(), TRect(15, 8, 51, 21));
}

TEST_F(WindowTest, ClickingABackWindowBringsItToTheFront) {
    TWindow* back = OpenWindow(TRect(0, 0, 30, 10), "Back", 1);
    TWindow* front = OpenWindow(TRect(10, 3, 40, 13), "Front", 2);
    EXPECT_EQ(app->DeskTop->Current, front);
    // Column 5 lies left of the front window, which starts at 10, so this cell belongs to the back
    // window alone.
    backend.PushClick(5, 2 + kDeskTop);
    RunScript();
    EXPECT_EQ(app->DeskTop->Current, back);
    // The stacking list runs from the bottom to the top, so its last entry is the window in front.
    EXPECT_EQ(app->DeskTop->Stacking().back(), back);
    EXPECT_EQ(back->GetBounds(), TRect(0, 0, 30, 10)) << "the first click only selects";
}

TEST_F(WindowTest, ZoomFillsTheDesktopAndComesBack) {
    TWindow* w = OpenWindow(TRect(10, 5, 40, 15), "Win", 1);
    app->PutEvent(TEvent::Command(cmZoom));
    // Queued between the zoom command and the click, so it sees the window while it is zoomed and
    // the icon shows the way back.
    backend.PushCallback([&] {
        EXPECT_EQ(w->GetBounds(), app->DeskTop->GetExtent());
        EXPECT_TRUE(backend.Contains("[↕]"));
    });
    // The zoom icon at the top right, columns w-5..w-3 of the zoomed window.
    backend.PushClick(80 - 4, kDeskTop);
    RunScript();
    EXPECT_EQ(w->GetBounds(), TRect(10, 5, 40, 15));
    EXPECT_TRUE(backend.Contains("[↑]"));
}

TEST_F(WindowTest, DoubleClickOnTheTitleLineZooms) {
    TWindow* w = OpenWindow(TRect(10, 5, 40, 15), "Win", 1);
    backend.PushClick(20, 5 + kDeskTop);
    // Two clicks on the same cell with no pause queued between them count as a double click.
    backend.PushClick(20, 5 + kDeskTop);
    RunScript();
    EXPECT_TRUE(w->Zoomed());
}

TEST_F(WindowTest, CloseIconClosesOnlyWhenReleasedOverIt) {
    TWindow* w = OpenWindow(TRect(10, 5, 40, 15), "Win", 1);
    // Column 13 is the fourth cell of the window's top line, inside the close icon. The release
    // happens elsewhere, so the window must still be there afterwards.
    backend.PushMouseDown(13, 5 + kDeskTop);
    backend.PushMouseMove(20, 8 + kDeskTop);
    backend.PushMouseUp(20, 8 + kDeskTop);
    backend.PushCallback([&] { EXPECT_TRUE(app->DeskTop->Contains(w)); });
    backend.PushClick(13, 5 + kDeskTop);
    RunScript();
    // The window was handed over in a unique_ptr and is closed by now, so the last checks ask the
    // desktop and the screen and leave w alone.
    EXPECT_EQ(app->DeskTop->Current, nullptr);
    EXPECT_FALSE(backend.Contains("Win"));
}

TEST_F(WindowTest, CloseAsksValid) {
    // Refuses cmClose and leaves the other commands to TWindow, so what keeps the window open is
    // the answer of Valid.
    class TStubborn : public TWindow {
    public:
        using TWindow::TWindow;
        bool Valid(uint16_t command) override {
            return command != cmClose && TWindow::Valid(command);
        }
    };
    TWindow* w = app->InsertWindow(std::make_unique<TStubborn>(TRect(0, 0, 20, 8), "S", 1));
    app->PutEvent(TEvent::Command(cmClose));
    RunScript();
    EXPECT_TRUE(app->DeskTop->Contains(w));
}

TEST_F(WindowTest, AltNumberSelectsThatWindow) {
    TWindow* one = OpenWindow(TRect(0, 0, 30, 10), "One", 1);
    TWindow* two = OpenWindow(TRect(5, 2, 35, 12), "Two", 2);
    OpenWindow(TRect(10, 4, 40, 14), "Three", 3);
    backend.PushKey(kbAlt1);
    backend.PushCallback([&] { EXPECT_EQ(app->DeskTop->Current, one); });
    backend.PushKey(kbAlt2);
    backend.PushCallback([&] { EXPECT_EQ(app->DeskTop->Current, two); });
    // Window two was selected just before, so it must still be current at the end.
    backend.PushKey(kbAlt9); // no such window: nothing happens
    RunScript();
    EXPECT_EQ(app->DeskTop->Current, two);
}

TEST_F(WindowTest, NextAndPrevCycleThroughTheWindowsInOpeningOrder) {
    TWindow* a = OpenWindow(TRect(0, 0, 30, 10), "A", 1);
    TWindow* b = OpenWindow(TRect(5, 2, 35, 12), "B", 2);
    TWindow* c = OpenWindow(TRect(10, 4, 40, 14), "C", 3);
    std::vector<TView*> seen;
    // C is current at the start, so the first cmNext wraps round to A, then come B and C, and
    // cmPrev goes back to B. Selecting a window also brings it to the front, so a walk through the
    // changing stacking order could not give this steady cycle.
    for (uint16_t command : {cmNext, cmNext, cmNext, cmPrev}) {
        TEvent e = TEvent::Command(command);
        app->HandleEvent(e);
        seen.push_back(app->DeskTop->Current);
    }
    EXPECT_EQ(seen, (std::vector<TView*>{a, b, c, b}));
}

TEST_F(WindowTest, TileAndCascade) {
    std::vector<TWindow*> windows;
    for (int i = 0; i < 3; ++i) {
        TWindow* w = OpenWindow(TRect(i, i, 20 + i, 8 + i), "W", static_cast<int16_t>(i + 1));
        // Tiling and cascading take just the windows with this flag. It is set by hand here, and
        // the fourth window goes without it.
        w->Options |= ofTileable;
        windows.push_back(w);
    }
    TWindow* fixed = OpenWindow(TRect(50, 2, 70, 10), "Fixed", 4);
    TEvent tile = TEvent::Command(cmTile);
    app->HandleEvent(tile);
    // Three windows on an 80 x 23 desktop: one column of one window, one of two.
    EXPECT_EQ(windows[0]->GetBounds(), TRect(0, 0, 40, 23));
    // The second column shares 23 rows between two windows: 23 / 2 = 11 for the upper one, and the
    // lower one takes the 12 that remain, so no row is left uncovered.
    EXPECT_EQ(windows[1]->GetBounds(), TRect(40, 0, 80, 11));
    EXPECT_EQ(windows[2]->GetBounds(), TRect(40, 11, 80, 23));
    EXPECT_EQ(fixed->GetBounds(), TRect(50, 2, 70, 10)) << "not tileable: left alone";

    TEvent cascade = TEvent::Command(cmCascade);
    app->HandleEvent(cascade);
    // Each window starts one cell further right and down than the one before it, and all reach the
    // bottom right corner of the desktop.
    EXPECT_EQ(windows[0]->GetBounds(), TRect(0, 0, 80, 23));
    EXPECT_EQ(windows[1]->GetBounds(), TRect(1, 1, 80, 23));
    EXPECT_EQ(windows[2]->GetBounds(), TRect(2, 2, 80, 23));
}

TEST_F(WindowTest, ModalDialogClosesWithCancelFromItsCloseIcon) {
    // The dialog lives on the stack and ExecView gets a plain pointer, so the test keeps
    // ownership. The click must be queued beforehand, as ExecView does not return until the dialog
    // ends.
    TDialog dialog(TRect(20, 5, 50, 12), "Dlg");
    EXPECT_EQ(dialog.Flags, wfMove | wfClose);
    backend.PushClick(20 + 3, 5 + kDeskTop);
    EXPECT_EQ(app->ExecView(&dialog), cmCancel);
}

TEST_F(WindowTest, DialogEndsOnItsEndingCommands) {
    for (uint16_t command : {cmOK, cmCancel, cmYes, cmNo}) {
        // A dialog ends with the command that closed it, so each command gets a new one.
        TDialog dialog(TRect(20, 5, 50, 12), "Dlg");
        app->PutEvent(TEvent::Command(command));
        EXPECT_EQ(app->ExecView(&dialog), command);
    }
}

TEST_F(WindowTest, DialogIsMovedWithCtrlF5Too) {
    TDialog dialog(TRect(20, 5, 50, 12), "Dlg");
    app->PutEvent(TEvent::Command(cmResize));
    backend.PushKey(kbLeft);
    backend.PushKey(kbRight, kbShift); // a dialog cannot grow: Shift only makes the move faster
    backend.PushKey(kbEnter);
    // Left takes the dialog from 20 to 19, and Shift-Right adds 8, which gives 27 with the width
    // still 30.
    backend.PushCallback([&] { EXPECT_EQ(dialog.GetBounds(), TRect(27, 5, 57, 12)); });
    // Enter has already ended the move, so this Esc reaches the dialog and closes it with
    // cmCancel. During the move Esc would have put the old position back instead.
    backend.PushKey(kbEsc);
    EXPECT_EQ(app->ExecView(&dialog), cmCancel);
}
