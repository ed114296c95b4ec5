#pragma once

#include <cstdint>

// Command numbers of the framework. Commands 0..255 can be disabled (TCommandSet); the program's
// own commands take numbers the framework leaves free (30..49, 100..249).
inline constexpr uint16_t cmValid = 0; // Valid(cmValid): was the view built completely?
inline constexpr uint16_t cmQuit = 1;
inline constexpr uint16_t cmError = 2;
inline constexpr uint16_t cmMenu = 3;
inline constexpr uint16_t cmClose = 4;
inline constexpr uint16_t cmZoom = 5;
inline constexpr uint16_t cmResize = 6;
inline constexpr uint16_t cmNext = 7;
inline constexpr uint16_t cmPrev = 8;
inline constexpr uint16_t cmHelp = 9;

// Ends of a modal dialog.
inline constexpr uint16_t cmOK = 10;
inline constexpr uint16_t cmCancel = 11;
inline constexpr uint16_t cmYes = 12;
inline constexpr uint16_t cmNo = 13;
inline constexpr uint16_t cmDefault = 14; // broadcast: the default button should press itself

inline constexpr uint16_t cmTile = 25;
inline constexpr uint16_t cmCascade = 26;
inline constexpr uint16_t cmDosShell = 36;

// Broadcasts between views.
inline constexpr uint16_t cmReceivedFocus = 50;     // info: the view that got the focus
inline constexpr uint16_t cmReleasedFocus = 51;     // info: the view that lost it; also Valid()
inline constexpr uint16_t cmCommandSetChanged = 52; // the enabled command set changed
inline constexpr uint16_t cmScrollBarChanged = 53;  // info: the scroll bar
inline constexpr uint16_t cmScrollBarClicked = 54;  // info: the scroll bar
inline constexpr uint16_t cmSelectWindowNum = 55;   // infoLong: the window number (Alt-1..9)
inline constexpr uint16_t cmListItemSelected = 56;  // info: the list viewer
inline constexpr uint16_t cmRecordHistory = 60;     // history lists should take their entries
inline constexpr uint16_t cmGrabDefault = 61;       // info: the button taking the default role
inline constexpr uint16_t cmReleaseDefault = 62;    // info: the button giving it back

// Help contexts.
inline constexpr uint16_t hcNoContext = 0;
inline constexpr uint16_t hcDragging = 1;
