#include "search/ResultWindowBounds.h"

#include "ui/TDeskTop.h"
#include "ui/TProgram.h"

#include <algorithm>

namespace {

constexpr int kTop = 1;
// Columns left free between the window and the right edge of the desktop.
constexpr int kRightMargin = 1;

} // namespace

TRect ResultWindowBounds(TPoint size) {
    const int desktopWidth = TProgram::Application->DeskTop->Size.x;
    const int left = std::max(0, desktopWidth - kRightMargin - size.x);
    return TRect(left, kTop, left + size.x, kTop + size.y);
}
