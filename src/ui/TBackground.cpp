/*
 * Fills its whole area by writing one prepared line to every row, and grows with its owner's lower
 * right corner.
 */
#include "ui/TBackground.h"

TBackground::TBackground(const TRect& bounds, uint8_t pattern) : TView(bounds), Pattern(pattern) {
    GrowMode = gfGrowHiX | gfGrowHiY;
}

void TBackground::Draw() {
    TDrawBuffer b;
    b.MoveChar(0, Pattern, MapColor(1), Size.x);
    WriteLine(0, 0, Size.x, Size.y, b);
}

const TPalette& TBackground::GetPalette() const {
    static const TPalette palette{apBackground};
    return palette;
}
