// The text file viewer on files larger than it holds: a huge sparse file, a file with more
// lines than it keeps, and a request from the system to end the program while a file is read.
#include "RecordViewFixture.h"
#include "host/FileTestDirectory.h"
#include "host/TTextFileLines.h"
#include "records/TTextViewer.h"
#include "records/TTextWindow.h"
#include "term/THeadlessBackend.h"
#include "ui/TApplication.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace keys;

namespace {

TTextViewer* ViewerOf(TWindow* window) {
    for (TView* child : window->Children()) {
        if (auto* viewer = dynamic_cast<TTextViewer*>(child)) {
            return viewer;
        }
    }
    return nullptr;
}

std::string Lines(size_t count, const std::string& line) {
    std::string lines;
    for (size_t i = 0; i < count; ++i) {
        lines += line + "\r\n";
    }
    return lines;
}

class TextViewerLimitsTest : public ::testing::Test, public RecordViewFixture {
protected:
    TWindow* Open(const std::string& name) {
        return app->InsertWindow(std::make_unique<TTextWindow>(TRect(5, 3, 60, 22), name));
    }
    // Expects the information box with this text, then closes it with Enter.
    void ExpectInformation(const std::string& text) {
        Then([this, text] { EXPECT_EQ(OpenMessage(), "Info: " + text) << backend.ScreenText(); });
        Key(kbEnter);
    }
};

// 64 GiB that take no room on the disk: the viewer opens at once on the first 16 MB (one line
// of NUL bytes, shown as blanks), says so, and holds no more than that.
TEST_F(TextViewerLimitsTest, HugeSparseFileShowsItsStartAndSaysSo) {
    dir.Write("huge.txt", "");
    std::filesystem::resize_file(dir / "huge.txt", uint64_t{64} << 30);
    ExpectInformation("Only the first 16 MB of the file are shown.");
    TWindow* window = Open("HUGE.TXT");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(backend.Exhausted());
    TTextViewer* viewer = ViewerOf(window);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->Limit, (TPoint{255, 1}));
    EXPECT_LE(viewer->Lines.HeldBytes(),
              host::kMaxTextFileBytes + host::kMaxTextFileLines * sizeof(uint32_t));
    EXPECT_EQ(app->DeskTop->Current, window);
}

TEST_F(TextViewerLimitsTest, FileWithALineMoreThanIsKeptShowsTheFirstAndSaysSo) {
    dir.Write("long.txt", Lines(host::kMaxTextFileLines, "line") + "one more");
    ExpectInformation("Only the first 16380 lines of the file are shown.");
    TWindow* window = Open("long.txt");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(backend.Exhausted());
    EXPECT_EQ(ViewerOf(window)->Limit, (TPoint{4, 16380}));
}

TEST_F(TextViewerLimitsTest, FileOfAsManyLinesAsAreKeptOpensWithoutAWord) {
    dir.Write("long.txt", Lines(host::kMaxTextFileLines, "line"));
    TWindow* window = Open("long.txt");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(ViewerOf(window)->Limit, (TPoint{4, 16380}));
    EXPECT_EQ(dialogsRun, 0);
    EXPECT_EQ(app->DeskTop->Current, window);
}

// The system asks the program to end (SIGTERM) while a file is read.
class TEndRequestedBackend : public THeadlessBackend {
public:
    bool TakeTerminateRequest() override {
        ++asked;
        return true;
    }
    int asked = 0;
};

TEST(TextViewerEndRequestTest, ARequestToEndStopsTheReadingAndEndsTheProgram) {
    TFileTestDirectory dir;
    dir.Write("long.txt", Lines(5000, std::string(198, 'l'))); // 1,000,000 bytes
    TEndRequestedBackend backend;
    TApplication app(backend);
    app.InitViews();
    TTextWindow window(TRect(5, 3, 60, 22), dir / "long.txt");
    TTextViewer* viewer = ViewerOf(&window);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(backend.asked, 1);
    EXPECT_TRUE(app.Ending());
    EXPECT_EQ(viewer->Lines.End(), host::TTextFileLines::TEnd::Stopped);
    EXPECT_LT(viewer->Lines.size(), 5000U);
}

} // namespace
