/*
 * Draws the ordinary status line first, then the right-aligned report over it if it fits.
 */
#include "TDemoStatusLine.h"

#include "TDemoApp.h"

void TDemoStatusLine::Draw() {
    TStatusLine::Draw();
    const std::string& report = app.Report();
    int x = Size.x - static_cast<int>(report.size()) - 1;
    if (x > 0) {
        WriteStr(x, 0, report, mpNormal);
    }
}
