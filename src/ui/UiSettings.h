#pragma once

#include "ui/TRect.h"

#include <cstdint>

// Settings of the framework that the program reads and changes directly. A new TProgram
// resets them (ResetUiSettings), so each test starts from the defaults.

// Two presses within this many clock ticks (1/18.2 s) at the same place are a double click.
extern uint16_t DoubleDelay;
// Swaps the left and right mouse buttons.
extern bool MouseReverse;
// Ticks before a held button starts repeating (evMouseAuto), then one event per tick.
extern uint16_t RepeatDelay;
// smCO80, with smFont8x8 while the screen has 43 lines or more.
extern uint16_t ScreenMode;
// Width and height of window shadows: 2 x 1 on 25-line screens, 1 x 1 on 43/50-line screens.
extern TPoint ShadowSize;
// The attribute of cells in a shadow.
extern uint8_t ShadowAttr;

inline constexpr uint16_t kDefaultDoubleDelay = 8;
inline constexpr int kExtendedModeLines = 43;

// The milliseconds of a number of clock ticks.
inline uint32_t TicksToMs(uint32_t ticks) {
    return ticks * 10000u / 182u;
}

void ResetUiSettings(int screenLines);
// Sets the smFont8x8 bit of ScreenMode and the shadow width to match a screen of that height.
void FollowScreenLines(int screenLines);
