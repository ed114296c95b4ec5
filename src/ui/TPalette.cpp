#include "ui/TPalette.h"

#include "ui/ViewFlags.h"

const TPalette& ProgramPalette() {
    static const TPalette palette{
        // desktop pattern: blue on light gray
        0x71,
        // menu bar, menu boxes and status line: black on gray, dark gray when disabled, red
        // hot letters; green bar for the selected item
        0x70, 0x78, 0x74, 0x20, 0x28, 0x24,
        // blue window
        0x17, 0x1F, 0x1A, 0x31, 0x31, 0x1E, 0x71, 0x00,
        // cyan window
        0x37, 0x3F, 0x3A, 0x13, 0x13, 0x3E, 0x21, 0x00,
        // gray window
        0x70, 0x7F, 0x7A, 0x13, 0x13, 0x70, 0x7F, 0x00,
        // dialog: frame, scroll bar, static text, labels, buttons, clusters, input lines,
        // history, lists, information pane, disabled cluster items
        0x70, 0x7F, 0x7A, 0x13, 0x13, 0x70, 0x70, 0x7F, 0x7E, 0x20, 0x2B, 0x2F, 0x78, 0x2E, 0x70,
        0x30, 0x3F, 0x3E, 0x1F, 0x2F, 0x1A, 0x20, 0x72, 0x31, 0x31, 0x30, 0x2F, 0x3E, 0x31, 0x13,
        0x38, 0x00};
    return palette;
}

const TPalette& WindowPalette(int which) {
    static const TPalette blue{8, 9, 10, 11, 12, 13, 14, 15};
    static const TPalette cyan{16, 17, 18, 19, 20, 21, 22, 23};
    static const TPalette gray{24, 25, 26, 27, 28, 29, 30, 31};
    switch (which) {
    case wpCyanWindow:
        return cyan;
    case wpGrayWindow:
        return gray;
    default:
        return blue;
    }
}

const TPalette& DialogPalette() {
    static const TPalette palette{32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47,
                                  48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63};
    return palette;
}
