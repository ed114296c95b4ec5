// The text-mode framework on a real terminal: duvizo_uidemo driven in tmux at 80x25 and 80x50.
// Menus by keyboard and mouse, the status line, overlapping windows with their shadows, moving
// and resizing windows by keyboard and mouse, tile and cascade, and a message box with Italian
// buttons and accented text.
#include "ProgramInTerminal.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Where a text is on the screen: row and column (in characters, not bytes).
struct TSpot {
    int Row = -1;
    int Column = -1;
    bool Found() const { return Row >= 0; }
};

// The number of characters in the first `bytes` bytes of a UTF-8 line.
int Characters(const std::string& line, size_t bytes) {
    int n = 0;
    for (size_t i = 0; i < bytes && i < line.size(); ++i) {
        if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) {
            ++n;
        }
    }
    return n;
}

TSpot Find(const std::vector<std::string>& screen, const std::string& text) {
    for (size_t row = 0; row < screen.size(); ++row) {
        size_t at = screen[row].find(text);
        if (at != std::string::npos) {
            return {static_cast<int>(row), Characters(screen[row], at)};
        }
    }
    return {};
}

// The character at a cell of a UTF-8 screen line, as UTF-8.
std::string CharAt(const std::vector<std::string>& screen, int row, int column) {
    if (row < 0 || row >= static_cast<int>(screen.size())) {
        return {};
    }
    const std::string& line = screen[static_cast<size_t>(row)];
    int n = -1;
    for (size_t i = 0; i < line.size(); ++i) {
        if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80 && ++n == column) {
            size_t end = i + 1;
            while (end < line.size() && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) {
                ++end;
            }
            return line.substr(i, end - i);
        }
    }
    return {};
}

// The colours of every cell, read from a capture with escape sequences: the last SGR
// foreground and background codes in force (30..37, 90..97 and 40..47, 100..107).
struct TColours {
    int Fg = 39;
    int Bg = 49;
    friend bool operator==(const TColours&, const TColours&) = default;
};

// Applies the parameters of one SGR sequence ("37;44"); extended colours (38;5;n, 48;2;r;g;b)
// become -1, which no expectation uses.
void ApplySgr(const std::string& parameters, TColours& colours) {
    std::vector<int> codes;
    size_t start = 0;
    while (start <= parameters.size()) {
        size_t semi = parameters.find(';', start);
        codes.push_back(std::atoi(parameters.substr(start, semi - start).c_str()));
        if (semi == std::string::npos) {
            break;
        }
        start = semi + 1;
    }
    for (size_t k = 0; k < codes.size(); ++k) {
        int code = codes[k];
        if (code == 0) {
            colours = TColours{};
        } else if (code == 38 || code == 48) {
            (code == 38 ? colours.Fg : colours.Bg) = -1;
            k += k + 1 < codes.size() && codes[k + 1] == 5 ? 2 : 4;
        } else if ((code >= 30 && code <= 39) || (code >= 90 && code <= 97)) {
            colours.Fg = code;
        } else if ((code >= 40 && code <= 49) || (code >= 100 && code <= 107)) {
            colours.Bg = code;
        }
    }
}

std::vector<std::vector<TColours>> ParseColours(const std::string& capture) {
    std::vector<std::vector<TColours>> rows(1);
    TColours now;
    for (size_t i = 0; i < capture.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(capture[i]);
        if (c == '\033' && i + 1 < capture.size() && capture[i + 1] == '[') {
            size_t end = capture.find_first_of(
                "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", i + 2);
            if (end == std::string::npos) {
                break;
            }
            if (capture[end] == 'm') {
                ApplySgr(capture.substr(i + 2, end - i - 2), now);
            }
            i = end;
        } else if (c == '\n') {
            rows.emplace_back();
        } else if ((c & 0xC0) != 0x80) {
            rows.back().push_back(now);
        }
    }
    return rows;
}

// The bottom right corner of the front window (its active frame has a ╚ at the bottom left;
// the corner itself is the single-line ┘ that marks where it is resized).
TSpot FrontBottomRight(const std::vector<std::string>& screen) {
    TSpot left = Find(screen, "╚");
    if (!left.Found()) {
        return {};
    }
    const std::string& line = screen[static_cast<size_t>(left.Row)];
    size_t at = line.find("┘", line.find("╚"));
    if (at == std::string::npos) {
        return {};
    }
    return {left.Row, Characters(line, at)};
}

// Window shadows are dark gray on black; the desktop is blue on light gray.
constexpr TColours kShadow{90, 40};
constexpr TColours kDesktop{34, 47};
// Menu titles: black on light gray, black on green while highlighted.
constexpr TColours kMenuNormal{30, 47};
constexpr TColours kMenuSelected{30, 42};

class UiDemoTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        DUVIZO_REQUIRE_TMUX();
        TmuxSession::TOptions options;
        options.Height = GetParam();
        session = std::make_unique<TmuxSession>(
            std::vector<std::string>{TmuxSession::Program("uidemo")}, options);
        ASSERT_TRUE(session->WaitFor("Finestra 3")) << session->ScreenText();
        ASSERT_TRUE(session->WaitFor("Last -")) << session->ScreenText();
    }

    int ShadowWidth() const { return GetParam() >= 43 ? 1 : 2; }

    bool WaitGone(const std::string& text) {
        return session->WaitUntil(
            [&](const std::vector<std::string>& lines) { return !Find(lines, text).Found(); });
    }
    // Waits until the front window's top left corner (╔, the active frame) is at the spot.
    bool WaitForCorner(const std::string& corner, int row, int column) {
        return session->WaitUntil([&](const std::vector<std::string>& lines) {
            return CharAt(lines, row, column) == corner;
        });
    }
    bool WaitForColours(int row, int column, TColours wanted) {
        return session->WaitUntil([&](const std::vector<std::string>&) {
            auto colours = ParseColours(session->ScreenWithColours());
            return row < static_cast<int>(colours.size()) &&
                   column < static_cast<int>(colours[static_cast<size_t>(row)].size()) &&
                   colours[static_cast<size_t>(row)][static_cast<size_t>(column)] == wanted;
        });
    }
    TSpot Spot(const std::string& text) const { return Find(session->Screen(), text); }
    std::string Dump() const { return session->ScreenText(); }

    std::unique_ptr<TmuxSession> session;
};

TEST_P(UiDemoTest, MenuBarAndDropDownsByKeyboard) {
    std::vector<std::string> screen = session->Screen();
    EXPECT_EQ(screen[0].rfind("  ≡  File    Window", 0), 0u) << Dump();
    EXPECT_NE(screen.back().find("Alt-X Exit  F4 Question  F10 Menu"), std::string::npos);

    session->SendKey("M-f");
    ASSERT_TRUE(session->WaitFor("│ Question...  F4 │")) << Dump();
    EXPECT_TRUE(session->WaitFor("├─────────────────┤")) << "separator";
    EXPECT_TRUE(session->WaitFor("│ Exit      Alt-X │"));
    // Esc closes the box but leaves the bar open: Left then Enter opens the "≡" menu.
    session->SendKey("Escape");
    ASSERT_TRUE(WaitGone("Question...")) << Dump();
    session->SendKeys({"Left", "Enter"});
    ASSERT_TRUE(session->WaitFor("│ About... │")) << Dump();
    // Esc twice closes the box and then the bar: the titles lose their highlight. (Each Esc
    // is waited for: Esc and a key right behind it would read as Alt and that key.)
    session->SendKey("Escape");
    ASSERT_TRUE(WaitGone("About...")) << Dump();
    session->SendKey("Escape");
    ASSERT_TRUE(WaitForColours(0, 2, kMenuNormal)) << "≡ no longer highlighted";

    session->SendKey("F10");
    ASSERT_TRUE(WaitForColours(0, 2, kMenuSelected)) << "F10 highlights the first title";
    session->SendKey("Enter");
    ASSERT_TRUE(session->WaitFor("│ About... │")) << Dump();
    session->SendKeys({"Right", "Right"});
    ASSERT_TRUE(session->WaitFor("Size/Move  Ctrl-F5")) << "the open box follows" << Dump();
    EXPECT_FALSE(Spot("About...").Found());
    session->SendKey("Enter"); // "Next"
    ASSERT_TRUE(session->WaitFor("Last cmNext")) << Dump();
    ASSERT_TRUE(WaitGone("Size/Move"));
}

TEST_P(UiDemoTest, DisabledItemIsDimmedAndCannotBeChosen) {
    session->SendKey("M-f");
    ASSERT_TRUE(session->WaitFor("Colors")) << Dump();
    TSpot colors = Spot("Colors");
    auto colours = ParseColours(session->ScreenWithColours());
    EXPECT_EQ(colours[static_cast<size_t>(colors.Row)][static_cast<size_t>(colors.Column)],
              (TColours{90, 47}))
        << "dark gray on light gray";
    session->SendKeys({"Down", "Down", "Enter", "Escape", "Escape"});
    session->SendKey("M-w");
    session->SendKey("t");
    ASSERT_TRUE(session->WaitFor("Last cmTile")) << "no command came between" << Dump();
}

TEST_P(UiDemoTest, MenusByMouse) {
    TSpot file = Spot("File");
    session->SendMouseClick(file.Column, 0);
    ASSERT_TRUE(session->WaitFor("Question...")) << Dump();
    TSpot item = Spot("New window");
    session->SendMouseClick(item.Column + 2, item.Row);
    ASSERT_TRUE(session->WaitFor("Last cmNewWindow")) << Dump();
    ASSERT_TRUE(session->WaitFor("Finestra 4")) << Dump();

    // Press on a title, drag along the bar to the next one and down its box, release.
    TSpot window = Spot("Window");
    session->SendMousePress(file.Column, 0);
    ASSERT_TRUE(session->WaitFor("Question...")) << Dump();
    session->SendMouseDrag(window.Column, 0);
    ASSERT_TRUE(session->WaitFor("Cascade")) << Dump();
    TSpot cascade = Spot("Cascade");
    session->SendMouseDrag(cascade.Column, cascade.Row - 1);
    session->SendMouseDrag(cascade.Column, cascade.Row);
    session->SendMouseRelease(cascade.Column, cascade.Row);
    ASSERT_TRUE(session->WaitFor("Last cmCascade")) << Dump();
}

TEST_P(UiDemoTest, OverlappingWindowsCastShadows) {
    std::vector<std::string> screen = session->Screen();
    for (const char* title : {"Finestra 1", "Finestra 2", "Finestra 3"}) {
        EXPECT_TRUE(Find(screen, title).Found()) << title << "\n" << Dump();
    }
    // The front window: its top right corner, then the shadow right of it and below it.
    TSpot top = Find(screen, "Finestra 3");
    std::string& line = screen[static_cast<size_t>(top.Row)];
    int right = Characters(line, line.find("╗"));
    TSpot bottom = Find(screen, "╚");
    ASSERT_TRUE(bottom.Found()) << Dump();
    auto colours = ParseColours(session->ScreenWithColours());
    auto at = [&](int row, int column) {
        return colours[static_cast<size_t>(row)][static_cast<size_t>(column)];
    };
    int middle = top.Row + 3;
    for (int dx = 1; dx <= ShadowWidth(); ++dx) {
        EXPECT_EQ(at(middle, right + dx), kShadow) << "column " << right + dx;
    }
    EXPECT_EQ(at(middle, right + ShadowWidth() + 1), kDesktop);
    EXPECT_EQ(at(bottom.Row + 1, bottom.Column + ShadowWidth()), kShadow);
    EXPECT_EQ(at(bottom.Row + 1, bottom.Column + ShadowWidth() - 1), kDesktop);
    EXPECT_EQ(at(top.Row - 1, right + 1), kDesktop) << "no shadow above the window";
}

TEST_P(UiDemoTest, WindowMovedAndResizedWithTheKeyboard) {
    TSpot corner = Spot("╔");
    ASSERT_TRUE(corner.Found()) << Dump();
    session->SendKey("C-F5");
    session->SendKeys({"Right", "Right", "Right", "Down", "Down", "Enter"});
    ASSERT_TRUE(WaitForCorner("╔", corner.Row + 2, corner.Column + 3)) << Dump();
    ASSERT_TRUE(session->WaitFor("Last cmResize"));

    std::vector<std::string> screen = session->Screen();
    const std::string& line = screen[static_cast<size_t>(corner.Row + 2)];
    int right = Characters(line, line.find("╗"));
    int bottom = Find(screen, "╚").Row;
    session->SendKey("C-F5");
    session->SendKeys({"S-Right", "S-Right", "S-Right", "S-Right", "S-Down", "S-Down", "Enter"});
    ASSERT_TRUE(WaitForCorner("┘", bottom + 2, right + 4)) << Dump();
    EXPECT_TRUE(WaitForCorner("╔", corner.Row + 2, corner.Column + 3)) << "the corner stayed";
}

TEST_P(UiDemoTest, WindowMovedAndResizedWithTheMouse) {
    TSpot corner = Spot("╔");
    ASSERT_TRUE(corner.Found()) << Dump();
    // Drag the top line (away from the icons and the title) 5 right and 3 down.
    int grab = corner.Column + 8;
    session->SendMousePress(grab, corner.Row);
    session->SendMouseDrag(grab + 2, corner.Row + 1);
    session->SendMouseDrag(grab + 5, corner.Row + 3);
    session->SendMouseRelease(grab + 5, corner.Row + 3);
    ASSERT_TRUE(WaitForCorner("╔", corner.Row + 3, corner.Column + 5)) << Dump();

    // Drag the bottom right corner 6 left and 2 up.
    std::vector<std::string> screen = session->Screen();
    TSpot low = FrontBottomRight(screen);
    ASSERT_TRUE(low.Found()) << Dump();
    session->SendMousePress(low.Column, low.Row);
    session->SendMouseDrag(low.Column - 3, low.Row - 1);
    session->SendMouseDrag(low.Column - 6, low.Row - 2);
    session->SendMouseRelease(low.Column - 6, low.Row - 2);
    ASSERT_TRUE(WaitForCorner("┘", low.Row - 2, low.Column - 6)) << Dump();
    EXPECT_TRUE(WaitForCorner("╔", corner.Row + 3, corner.Column + 5)) << "the corner stayed";
}

TEST_P(UiDemoTest, TileAndCascade) {
    session->SendKeys({"M-w", "t"});
    ASSERT_TRUE(session->WaitFor("Last cmTile")) << Dump();
    // Tiled, the three windows no longer overlap: every title and every top corner shows.
    ASSERT_TRUE(session->WaitUntil([](const std::vector<std::string>& lines) {
        return Find(lines, "Finestra 1").Found() && Find(lines, "Finestra 2").Found() &&
               Find(lines, "Finestra 3").Found() && Find(lines, "┌").Found();
    })) << Dump();
    std::vector<std::string> tiled = session->Screen();
    EXPECT_EQ(Find(tiled, "Finestra 1").Row, 1) << Dump();

    session->SendKeys({"M-w", "a"});
    ASSERT_TRUE(session->WaitFor("Last cmCascade")) << Dump();
    std::vector<std::string> cascaded = session->Screen();
    TSpot one = Find(cascaded, "Finestra 1");
    TSpot two = Find(cascaded, "Finestra 2");
    TSpot three = Find(cascaded, "Finestra 3");
    EXPECT_EQ(two.Row, one.Row + 1) << Dump();
    EXPECT_EQ(three.Row, two.Row + 1) << Dump();
}

TEST_P(UiDemoTest, MessageBoxWithItalianButtonsAndAccents) {
    session->SendKey("F4");
    ASSERT_TRUE(session->WaitFor("Conferma")) << Dump();
    ASSERT_TRUE(session->WaitFor("Città è già lì?")) << Dump();
    std::optional<std::string> buttons = session->LineWith("Annulla");
    ASSERT_TRUE(buttons.has_value()) << Dump();
    EXPECT_NE(buttons->find("Sì"), std::string::npos) << *buttons;
    EXPECT_NE(buttons->find("No"), std::string::npos) << *buttons;
    // Centred on the desktop: the box is 40 wide, from column 20.
    EXPECT_EQ(Spot("╔═[■]").Column, 20) << Dump();

    session->SendKey("n"); // the hot letter of "~N~o"
    ASSERT_TRUE(session->WaitFor("Answer cmNo")) << Dump();
    ASSERT_TRUE(WaitGone("Conferma"));

    session->SendKey("F4");
    ASSERT_TRUE(session->WaitFor("Conferma")) << Dump();
    session->SendKey("s");
    ASSERT_TRUE(session->WaitFor("Answer cmYes")) << Dump();

    session->SendKey("F4");
    ASSERT_TRUE(session->WaitFor("Conferma")) << Dump();
    session->SendKey("Escape");
    ASSERT_TRUE(session->WaitFor("Answer cmCancel")) << Dump();
}

TEST_P(UiDemoTest, AltXEndsTheProgram) {
    session->SendKey("M-x");
    std::optional<int> status = session->WaitForExit();
    ASSERT_TRUE(status.has_value()) << Dump();
    EXPECT_EQ(*status, 0);
}

INSTANTIATE_TEST_SUITE_P(Lines, UiDemoTest, ::testing::Values(25, 50),
                         [](const auto& info) { return "Lines" + std::to_string(info.param); });

} // namespace
