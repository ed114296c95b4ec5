/*
 * Builds a window on one text file: the same shortened name serves as the title and as the file to
 * open.
 */
#include "records/TTextWindow.h"

#include "records/TTextViewer.h"
#include "ui/TScrollBar.h"

#include <memory>

namespace {

constexpr size_t kMaxFileName = 79;

} // namespace

TTextWindow::TTextWindow(const TRect& bounds, std::string_view fileName)
    : TWindow(bounds, fileName.substr(0, kMaxFileName), wnNoNumber) {
    Options |= ofTileable;
    TRect interior = GetExtent();
    // Takes off the frame and a blank column per side: 60 by 20 leaves 56 by 18.
    interior.Grow(-2, -1);
    TScrollBar* hScrollBar = StandardScrollBar(sbHorizontal | sbHandleKeyboard);
    TScrollBar* vScrollBar = StandardScrollBar(sbVertical | sbHandleKeyboard);
    Insert(std::make_unique<TTextViewer>(interior, hScrollBar, vScrollBar,
                                         fileName.substr(0, kMaxFileName)));
}
