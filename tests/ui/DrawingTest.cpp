#include "UiTestSupport.h"
#include "ui/UiSettings.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>

namespace {

constexpr uint8_t kBackground = 0x71;  // desktop pattern
constexpr uint8_t kActiveFrame = 0x1F; // blue window, active
constexpr uint8_t kPassiveFrame = 0x17;
constexpr uint8_t kShadow = 0x08;
constexpr int kDesk = 1; // the desktop's first screen row

using DrawingTest = UiTest;

// A view that fills itself with one character in one palette entry.
class TFill : public TView {
public:
    TFill(const TRect& r, uint8_t c) : TView(r), Char(c) {}
    void Draw() override {
        TDrawBuffer b;
        b.MoveChar(0, Char, MapColor(6), Size.x);
        WriteLine(0, 0, Size.x, Size.y, b);
    }
    uint8_t Char;
};

} // namespace

TEST_F(DrawingTest, FrontWindowCoversTheBackOneAndItsShadowDarkensWhatIsBelow) {
    TWindow* back = OpenWindow(TRect(0, 0, 50, 12), "Back", 1);
    back->Insert(std::make_unique<TFill>(TRect(1, 1, 49, 11), 'b'));
    TWindow* front = OpenWindow(TRect(10, 3, 40, 10), "Front", 2);
    front->Insert(std::make_unique<TFill>(TRect(1, 1, 29, 6), 'f'));
    Show();

    // The front window's frame is active (double line), the back one's passive (single).
    EXPECT_EQ(backend.CharAt(10, 3 + kDesk), 0xC9); // ╔
    EXPECT_EQ(backend.AttrAt(10, 3 + kDesk), kActiveFrame);
    EXPECT_EQ(backend.CharAt(0, 0 + kDesk), 0xDA); // ┌
    EXPECT_EQ(backend.AttrAt(0, 0 + kDesk), kPassiveFrame);
    // Where they overlap only the front window shows.
    EXPECT_EQ(backend.CharAt(20, 5 + kDesk), 'f');
    EXPECT_EQ(backend.CharAt(45, 5 + kDesk), 'b');
    // The front window's shadow: two columns at its right from its second row, one row below
    // it from its third column; the cells keep their characters in the shadow colour.
    for (int y = 4; y <= 10; ++y) {
        for (int x : {40, 41}) {
            EXPECT_EQ(backend.CharAt(x, y + kDesk), 'b') << x << "," << y;
            EXPECT_EQ(backend.AttrAt(x, y + kDesk), kShadow) << x << "," << y;
        }
    }
    EXPECT_EQ(backend.AttrAt(11, 10 + kDesk), 0x1E) << "left of the bottom shadow";
    EXPECT_EQ(backend.AttrAt(12, 10 + kDesk), kShadow);
    EXPECT_EQ(backend.AttrAt(42, 5 + kDesk), 0x1E) << "right of the shadow";
    EXPECT_EQ(backend.AttrAt(40, 3 + kDesk), 0x1E) << "the shadow starts one row down";
    // The back window's shadow falls on the desktop, never on the window in front of it.
    EXPECT_EQ(backend.CharAt(50, 5 + kDesk), 0xB0);
    EXPECT_EQ(backend.AttrAt(50, 5 + kDesk), kShadow);
    EXPECT_EQ(backend.AttrAt(52, 5 + kDesk), kBackground);
    EXPECT_EQ(backend.AttrAt(20, 9 + kDesk), 0x1F) << "front frame, not darkened";
}

TEST_F(DrawingTest, MovingAWindowUncoversWhatWasBelow) {
    TWindow* back = OpenWindow(TRect(0, 0, 50, 12), "Back", 1);
    back->Insert(std::make_unique<TFill>(TRect(1, 1, 49, 11), 'b'));
    TWindow* front = OpenWindow(TRect(10, 3, 40, 10), "Front", 2);
    Show();
    TScreenBuffer before = backend.Screen();

    front->MoveTo(30, 14);
    Show();
    EXPECT_EQ(backend.CharAt(20, 5 + kDesk), 'b');
    EXPECT_EQ(backend.AttrAt(41, 5 + kDesk), 0x1E) << "the old shadow is gone";
    EXPECT_EQ(backend.AttrAt(32, 21 + kDesk), kShadow) << "the new one is drawn";

    front->MoveTo(10, 3);
    Show();
    EXPECT_EQ(backend.Screen(), before) << "moving back gives the same picture";
}

TEST_F(DrawingTest, HidingAndClosingRedrawWhatWasCovered) {
    TWindow* back = OpenWindow(TRect(0, 0, 50, 12), "Back", 1);
    back->Insert(std::make_unique<TFill>(TRect(1, 1, 49, 11), 'b'));
    Show();
    TScreenBuffer alone = backend.Screen();
    TWindow* front = OpenWindow(TRect(10, 3, 40, 10), "Front", 2);
    front->Hide();
    Show();
    EXPECT_EQ(backend.Screen().At(20, 5 + kDesk), alone.At(20, 5 + kDesk));
    front->Show();
    front->Close();
    ReleaseDestroyedViews(); // what the event loop does after each event
    Show();
    EXPECT_EQ(backend.Screen(), alone) << "the back window is active again, as before";
}

TEST_F(DrawingTest, BringingAWindowForwardRedrawsIt) {
    TWindow* back = OpenWindow(TRect(0, 0, 50, 12), "Back", 1);
    back->Insert(std::make_unique<TFill>(TRect(1, 1, 49, 11), 'b'));
    OpenWindow(TRect(10, 3, 40, 10), "Front", 2);
    back->Select();
    Show();
    EXPECT_EQ(backend.CharAt(20, 5 + kDesk), 'b');
    EXPECT_EQ(backend.CharAt(0, 0 + kDesk), 0xC9) << "now active";
    EXPECT_EQ(backend.AttrAt(51, 5 + kDesk), kShadow);
}

TEST_F(DrawingTest, BufferedAndLockedGroupsGiveTheSamePicture) {
    TWindow* w = OpenWindow(TRect(5, 2, 45, 15), "Buffered", 1);
    w->Insert(std::make_unique<TFill>(TRect(1, 1, 20, 5), 'x'));
    Show();
    TScreenBuffer plain = backend.Screen();

    w->Options |= ofBuffered;
    w->DrawView();
    w->DrawView(); // from the buffer this time
    Show();
    EXPECT_EQ(backend.Screen(), plain);

    auto* fill = w->Insert(std::make_unique<TFill>(TRect(1, 6, 20, 8), 'y'));
    w->Lock();
    fill->Char = 'z';
    fill->DrawView();
    Show();
    EXPECT_EQ(backend.CharAt(6, 2 + 6 + kDesk), 'y') << "held back while locked";
    w->Unlock();
    Show();
    EXPECT_EQ(backend.CharAt(6, 2 + 6 + kDesk), 'z');
}

TEST_F(DrawingTest, FramedChildrenGetLinesAndJunctions) {
    TWindow* w = OpenWindow(TRect(0, 0, 20, 8), "", 1);
    auto top = std::make_unique<TFill>(TRect(1, 1, 19, 4), 't');
    auto bottom = std::make_unique<TFill>(TRect(1, 5, 19, 7), 'u');
    top->Options |= ofFramed;
    bottom->Options |= ofFramed;
    w->Insert(std::move(top));
    w->Insert(std::move(bottom));
    Show();
    // Row 4 lies between the two framed views: a single line meeting the double border.
    EXPECT_EQ(backend.CharAt(0, 4 + kDesk), 0xC7);  // ╟
    EXPECT_EQ(backend.CharAt(10, 4 + kDesk), 0xC4); // ─
    EXPECT_EQ(backend.CharAt(19, 4 + kDesk), 0xB6); // ╢
}

class TallScreenTest : public UiTest {
protected:
    TallScreenTest() : UiTest(80, 50) {}
};

TEST_F(TallScreenTest, ShadowIsOneColumnWide) {
    EXPECT_EQ(ShadowSize, (TPoint{1, 1}));
    EXPECT_TRUE(ScreenMode & smFont8x8);
    OpenWindow(TRect(10, 3, 40, 10), "Front", 1);
    Show();
    EXPECT_EQ(backend.AttrAt(40, 5 + kDesk), kShadow);
    EXPECT_EQ(backend.AttrAt(41, 5 + kDesk), kBackground);
    EXPECT_EQ(backend.AttrAt(11, 10 + kDesk), kShadow);
}

namespace {

// WriteChar fills count cells from x on, but never past the right edge of the view, however
// wide the view is.
struct TWriteCharCase {
    const char* Name;
    int ViewX;
    int ViewWidth;
    int X;
    int Count;
    int FirstFilled; // screen columns [FirstFilled, EndFilled) hold the character
    int EndFilled;

    friend void PrintTo(const TWriteCharCase& c, std::ostream* os) { *os << c.Name; }
};

class WriteCharTest : public UiTest, public ::testing::WithParamInterface<TWriteCharCase> {
protected:
    WriteCharTest() : UiTest(700, 5) {}
};

} // namespace

TEST_P(WriteCharTest, StopsAtTheViewsRightEdge) {
    const TWriteCharCase& c = GetParam();
    TView* view =
        app->DeskTop->Insert(std::make_unique<TView>(TRect(c.ViewX, 0, c.ViewX + c.ViewWidth, 1)));
    view->WriteChar(c.X, 0, 'x', 1, c.Count);
    Show();
    for (int x = std::max(0, c.FirstFilled - 2); x < c.EndFilled + 2; ++x) {
        bool filled = x >= c.FirstFilled && x < c.EndFilled;
        EXPECT_EQ(backend.CharAt(x, kDesk) == 'x', filled) << "column " << x;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Counts, WriteCharTest,
    ::testing::Values(TWriteCharCase{"WiderThanADrawBuffer", 0, 600, 0, 1000, 0, 600},
                      TWriteCharCase{"FromInsideTheView", 20, 10, 4, 50, 24, 30},
                      TWriteCharCase{"FromLeftOfTheView", 20, 10, -3, 5, 20, 22}),
    [](const auto& info) { return std::string(info.param.Name); });
