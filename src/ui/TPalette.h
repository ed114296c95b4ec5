#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

// A view's colour table. Entry i (from 1) names an entry of the owner's palette; the program's
// palette at the top of the owner chain holds the attributes themselves. An empty palette
// passes the index on unchanged.
class TPalette {
public:
    TPalette() = default;
    TPalette(std::initializer_list<uint8_t> entries) : data(entries) {}

    int Size() const { return static_cast<int>(data.size()); }
    bool Empty() const { return data.empty(); }
    // Entry index (1-based), or 0 when out of range.
    uint8_t operator[](int index) const {
        return index >= 1 && index <= Size() ? data[static_cast<size_t>(index - 1)] : 0;
    }

private:
    std::vector<uint8_t> data;
};

// The attribute shown for a colour that does not map (a palette error): white on red.
inline constexpr uint8_t kErrorAttr = 0xCF;

// Entries of the program palette (ProgramPalette).
inline constexpr uint8_t apBackground = 1;
inline constexpr uint8_t apMenuFirst = 2;       // 6 entries, see the menu entries below
inline constexpr uint8_t apBlueWindowFirst = 8; // 8 entries each, see the window entries
inline constexpr uint8_t apCyanWindowFirst = 16;
inline constexpr uint8_t apGrayWindowFirst = 24;
inline constexpr uint8_t apDialogFirst = 32; // 32 entries, see the dialog entries

// Entries of a menu bar's, menu box's or status line's palette (its owner is the program).
inline constexpr uint8_t mpNormal = 1;
inline constexpr uint8_t mpDisabled = 2;
inline constexpr uint8_t mpShortcut = 3;
inline constexpr uint8_t mpSelected = 4;
inline constexpr uint8_t mpSelectedDisabled = 5;
inline constexpr uint8_t mpSelectedShortcut = 6;

// Entries of a window's palette (blue, cyan or gray); a dialog's palette starts the same way.
inline constexpr uint8_t wpFramePassive = 1;
inline constexpr uint8_t wpFrameActive = 2;
inline constexpr uint8_t wpFrameIcon = 3;
inline constexpr uint8_t wpScrollBarPage = 4;
inline constexpr uint8_t wpScrollBarControls = 5;
inline constexpr uint8_t wpScrollerNormal = 6;
inline constexpr uint8_t wpScrollerSelected = 7;

// Entries of a dialog's palette, for the palettes of controls inside dialogs.
inline constexpr uint8_t dpFramePassive = 1;
inline constexpr uint8_t dpFrameActive = 2;
inline constexpr uint8_t dpFrameIcon = 3;
inline constexpr uint8_t dpScrollBarPage = 4;
inline constexpr uint8_t dpScrollBarControls = 5;
inline constexpr uint8_t dpStaticText = 6;
inline constexpr uint8_t dpLabelNormal = 7;
inline constexpr uint8_t dpLabelSelected = 8;
inline constexpr uint8_t dpLabelShortcut = 9;
inline constexpr uint8_t dpButtonNormal = 10;
inline constexpr uint8_t dpButtonDefault = 11;
inline constexpr uint8_t dpButtonSelected = 12;
inline constexpr uint8_t dpButtonDisabled = 13;
inline constexpr uint8_t dpButtonShortcut = 14;
inline constexpr uint8_t dpButtonShadow = 15;
inline constexpr uint8_t dpClusterNormal = 16;
inline constexpr uint8_t dpClusterSelected = 17;
inline constexpr uint8_t dpClusterShortcut = 18;
inline constexpr uint8_t dpInputNormal = 19;
inline constexpr uint8_t dpInputSelected = 20;
inline constexpr uint8_t dpInputArrows = 21;
inline constexpr uint8_t dpHistoryArrow = 22;
inline constexpr uint8_t dpHistorySides = 23;
inline constexpr uint8_t dpHistoryScrollBarPage = 24;
inline constexpr uint8_t dpHistoryScrollBarControls = 25;
inline constexpr uint8_t dpListNormal = 26;
inline constexpr uint8_t dpListFocused = 27;
inline constexpr uint8_t dpListSelected = 28;
inline constexpr uint8_t dpListDivider = 29;
inline constexpr uint8_t dpInfoPane = 30;
inline constexpr uint8_t dpClusterDisabled = 31;
inline constexpr uint8_t dpDialogEntries = 32;

// The standard palettes.
const TPalette& ProgramPalette();         // attributes, the classic colour look
const TPalette& WindowPalette(int which); // wpBlueWindow, wpCyanWindow, wpGrayWindow
const TPalette& DialogPalette();
