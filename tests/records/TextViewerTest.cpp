/*
 * Opens small text files in a viewer window and checks the layout, the scrolling and the refusal
 * of a missing file. The file is written to the test directory first, then the window reads it
 * while it is constructed, and inserting it on the desktop makes it current. Keys and checks
 * queued with Key and Then are played by app->Run.
 */
#include "RecordViewFixture.h"
#include "records/TTextViewer.h"
#include "records/TTextWindow.h"
#include "ui/TScrollBar.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace keys;

namespace {

class TextViewerTest : public ::testing::Test, public RecordViewFixture {
protected:
    TWindow* Open(const std::string& name) {
        return app->InsertWindow(std::make_unique<TTextWindow>(TRect(5, 3, 60, 22), name));
    }
    static TTextViewer* ViewerOf(TWindow* window) {
        for (TView* child : window->Children()) {
            if (auto* viewer = dynamic_cast<TTextViewer*>(child)) {
                return viewer;
            }
        }
        return nullptr;
    }
};

TEST_F(TextViewerTest, FileShownInsideABlankColumnAndScrolledBothWays) {
    // The x's fill the 255 columns that are kept, so a y on the screen would mean that the line
    // was cut too late.
    dir.Write("notes.txt", "First line\r\n\tindented\r\n" + std::string(255, 'x') +
                               std::string(45, 'y') + "\r\nlast");
    TWindow* window = Open("NOTES.TXT");
    ASSERT_NE(window, nullptr);
    TTextViewer* viewer = ViewerOf(window);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(window->Title, "NOTES.TXT");
    EXPECT_EQ(window->Size, (TPoint{55, 19}));
    EXPECT_EQ(window->GetBounds().a, (TPoint{5, 3}));
    // Columns 2 to 52 leave 51 for the text, and rows 1 to 17 are more than the four lines need.
    EXPECT_EQ(viewer->GetBounds(), TRect(2, 1, 53, 18));
    EXPECT_EQ(viewer->Limit, (TPoint{255, 4})); // the rest of the long line is skipped
    EXPECT_EQ(app->DeskTop->Current, window);

    Then([&] {
        EXPECT_EQ(RowOf(viewer, 0), "First line");
        EXPECT_EQ(RowOf(viewer, 1), "        indented");
        EXPECT_EQ(RowOf(viewer, 3), "last");
        EXPECT_EQ(TextOf(window, 1, 1, 1), " ");
    });
    Key(kbEnd);      // the horizontal bar: to the last columns
    Key(kbCtrlPgDn); // the vertical bar: nothing to scroll, all four lines fit
    Then([&] {
        // With column 255 at the right edge of 51, the view starts at 204. "First line" is long
        // out of sight there, so its row is blank.
        EXPECT_EQ(viewer->Delta, (TPoint{255 - 51, 0}));
        EXPECT_EQ(RowOf(viewer, 0), "");
        EXPECT_EQ(RowOf(viewer, 2), std::string(51, 'x'));
    });
    app->Run();
    EXPECT_TRUE(backend.Exhausted());
}

TEST_F(TextViewerTest, EmptyFileGivesAWindowWithNothingToScroll) {
    dir.Write("empty.txt", "");
    TWindow* window = Open("empty.txt");
    ASSERT_NE(window, nullptr);
    TTextViewer* viewer = ViewerOf(window);
    EXPECT_TRUE(viewer->Lines.empty());
    EXPECT_EQ(viewer->Limit, (TPoint{0, 0}));
    EXPECT_EQ(viewer->HScrollBar->Max, 0);
    EXPECT_EQ(viewer->VScrollBar->Max, 0);
}

TEST_F(TextViewerTest, FileThatCannotBeOpenedIsReportedAndNeverShown) {
    // The message appears while the window is constructed, so it has to be expected before that.
    ExpectMessage("Can't open the file GONE.TXT.");
    auto window = std::make_unique<TTextWindow>(TRect(5, 3, 60, 22), "GONE.TXT");
    EXPECT_TRUE(backend.Exhausted());
    EXPECT_FALSE(window->Valid(cmValid));
    // The window is refused because it is not valid, and the desktop stays empty.
    EXPECT_EQ(app->InsertWindow(std::move(window)), nullptr);
    EXPECT_EQ(app->DeskTop->Current, nullptr);
}

} // namespace
