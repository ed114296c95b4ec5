/*
 * Defines the global settings with their starting values and restores them, leaving what depends
 * on screen height to FollowScreenLines.
 */
#include "ui/UiSettings.h"

#include "ui/ViewFlags.h"

uint16_t DoubleDelay = kDefaultDoubleDelay;
bool MouseReverse = false;
uint16_t RepeatDelay = 8;
uint16_t ScreenMode = smCO80;
TPoint ShadowSize{2, 1};
uint8_t ShadowAttr = 0x08;

void FollowScreenLines(int screenLines) {
    bool extended = screenLines >= kExtendedModeLines;
    // The other bits stay: 50 lines turn 0x0003 into 0x0103.
    ScreenMode =
        static_cast<uint16_t>(extended ? (ScreenMode | smFont8x8) : (ScreenMode & ~smFont8x8));
    ShadowSize = {extended ? 1 : 2, 1};
}

void ResetUiSettings(int screenLines) {
    DoubleDelay = kDefaultDoubleDelay;
    MouseReverse = false;
    RepeatDelay = 8;
    ScreenMode = smCO80;
    ShadowAttr = 0x08;
    // Must come last, as it adds to the ScreenMode set above.
    FollowScreenLines(screenLines);
}
