#pragma once

#include <cstdint>

// Keyboard codes in the BIOS form: scan code in the high byte, character in the low byte.
// The back ends translate terminal input into these; the framework and the program compare
// against them.
namespace keys {

inline constexpr uint16_t kbNoKey = 0x0000;

inline constexpr uint16_t kbEsc = 0x011B;
inline constexpr uint16_t kbBack = 0x0E08;
inline constexpr uint16_t kbTab = 0x0F09;
inline constexpr uint16_t kbShiftTab = 0x0F00;
inline constexpr uint16_t kbEnter = 0x1C0D;
inline constexpr uint16_t kbCtrlEnter = 0x1C0A;
inline constexpr uint16_t kbCtrlBack = 0x0E7F;
inline constexpr uint16_t kbSpace = 0x3920;

inline constexpr uint16_t kbHome = 0x4700;
inline constexpr uint16_t kbUp = 0x4800;
inline constexpr uint16_t kbPgUp = 0x4900;
inline constexpr uint16_t kbLeft = 0x4B00;
inline constexpr uint16_t kbRight = 0x4D00;
inline constexpr uint16_t kbEnd = 0x4F00;
inline constexpr uint16_t kbDown = 0x5000;
inline constexpr uint16_t kbPgDn = 0x5100;
inline constexpr uint16_t kbIns = 0x5200;
inline constexpr uint16_t kbDel = 0x5300;

inline constexpr uint16_t kbCtrlLeft = 0x7300;
inline constexpr uint16_t kbCtrlRight = 0x7400;
inline constexpr uint16_t kbCtrlEnd = 0x7500;
inline constexpr uint16_t kbCtrlPgDn = 0x7600;
inline constexpr uint16_t kbCtrlHome = 0x7700;
inline constexpr uint16_t kbCtrlPgUp = 0x8400;
inline constexpr uint16_t kbCtrlUp = 0x8D00;
inline constexpr uint16_t kbCtrlDown = 0x9100;
inline constexpr uint16_t kbCtrlIns = 0x9200;
inline constexpr uint16_t kbCtrlDel = 0x9300;
inline constexpr uint16_t kbShiftIns = 0x0500;
inline constexpr uint16_t kbShiftDel = 0x0700;

// F1..F10 and their Shift, Ctrl and Alt forms.
inline constexpr uint16_t kbF1 = 0x3B00;
inline constexpr uint16_t kbF2 = 0x3C00;
inline constexpr uint16_t kbF3 = 0x3D00;
inline constexpr uint16_t kbF4 = 0x3E00;
inline constexpr uint16_t kbF5 = 0x3F00;
inline constexpr uint16_t kbF6 = 0x4000;
inline constexpr uint16_t kbF7 = 0x4100;
inline constexpr uint16_t kbF8 = 0x4200;
inline constexpr uint16_t kbF9 = 0x4300;
inline constexpr uint16_t kbF10 = 0x4400;
inline constexpr uint16_t kbF11 = 0x8500;
inline constexpr uint16_t kbF12 = 0x8600;

inline constexpr uint16_t kbShiftF1 = 0x5400;
inline constexpr uint16_t kbShiftF2 = 0x5500;
inline constexpr uint16_t kbShiftF3 = 0x5600;
inline constexpr uint16_t kbShiftF4 = 0x5700;
inline constexpr uint16_t kbShiftF5 = 0x5800;
inline constexpr uint16_t kbShiftF6 = 0x5900;
inline constexpr uint16_t kbShiftF7 = 0x5A00;
inline constexpr uint16_t kbShiftF8 = 0x5B00;
inline constexpr uint16_t kbShiftF9 = 0x5C00;
inline constexpr uint16_t kbShiftF10 = 0x5D00;

inline constexpr uint16_t kbCtrlF1 = 0x5E00;
inline constexpr uint16_t kbCtrlF2 = 0x5F00;
inline constexpr uint16_t kbCtrlF3 = 0x6000;
inline constexpr uint16_t kbCtrlF4 = 0x6100;
inline constexpr uint16_t kbCtrlF5 = 0x6200;
inline constexpr uint16_t kbCtrlF6 = 0x6300;
inline constexpr uint16_t kbCtrlF7 = 0x6400;
inline constexpr uint16_t kbCtrlF8 = 0x6500;
inline constexpr uint16_t kbCtrlF9 = 0x6600;
inline constexpr uint16_t kbCtrlF10 = 0x6700;

inline constexpr uint16_t kbAltF1 = 0x6800;
inline constexpr uint16_t kbAltF2 = 0x6900;
inline constexpr uint16_t kbAltF3 = 0x6A00;
inline constexpr uint16_t kbAltF4 = 0x6B00;
inline constexpr uint16_t kbAltF5 = 0x6C00;
inline constexpr uint16_t kbAltF6 = 0x6D00;
inline constexpr uint16_t kbAltF7 = 0x6E00;
inline constexpr uint16_t kbAltF8 = 0x6F00;
inline constexpr uint16_t kbAltF9 = 0x7000;
inline constexpr uint16_t kbAltF10 = 0x7100;

// Alt + letter: the letter's scan code, no character.
inline constexpr uint16_t kbAltQ = 0x1000;
inline constexpr uint16_t kbAltW = 0x1100;
inline constexpr uint16_t kbAltE = 0x1200;
inline constexpr uint16_t kbAltR = 0x1300;
inline constexpr uint16_t kbAltT = 0x1400;
inline constexpr uint16_t kbAltY = 0x1500;
inline constexpr uint16_t kbAltU = 0x1600;
inline constexpr uint16_t kbAltI = 0x1700;
inline constexpr uint16_t kbAltO = 0x1800;
inline constexpr uint16_t kbAltP = 0x1900;
inline constexpr uint16_t kbAltA = 0x1E00;
inline constexpr uint16_t kbAltS = 0x1F00;
inline constexpr uint16_t kbAltD = 0x2000;
inline constexpr uint16_t kbAltF = 0x2100;
inline constexpr uint16_t kbAltG = 0x2200;
inline constexpr uint16_t kbAltH = 0x2300;
inline constexpr uint16_t kbAltJ = 0x2400;
inline constexpr uint16_t kbAltK = 0x2500;
inline constexpr uint16_t kbAltL = 0x2600;
inline constexpr uint16_t kbAltZ = 0x2C00;
inline constexpr uint16_t kbAltX = 0x2D00;
inline constexpr uint16_t kbAltC = 0x2E00;
inline constexpr uint16_t kbAltV = 0x2F00;
inline constexpr uint16_t kbAltB = 0x3000;
inline constexpr uint16_t kbAltN = 0x3100;
inline constexpr uint16_t kbAltM = 0x3200;
inline constexpr uint16_t kbAltSpace = 0x0200;

// Alt + digit row.
inline constexpr uint16_t kbAlt1 = 0x7800;
inline constexpr uint16_t kbAlt2 = 0x7900;
inline constexpr uint16_t kbAlt3 = 0x7A00;
inline constexpr uint16_t kbAlt4 = 0x7B00;
inline constexpr uint16_t kbAlt5 = 0x7C00;
inline constexpr uint16_t kbAlt6 = 0x7D00;
inline constexpr uint16_t kbAlt7 = 0x7E00;
inline constexpr uint16_t kbAlt8 = 0x7F00;
inline constexpr uint16_t kbAlt9 = 0x8000;
inline constexpr uint16_t kbAlt0 = 0x8100;
inline constexpr uint16_t kbAltMinus = 0x8200;
inline constexpr uint16_t kbAltEqual = 0x8300;

// Ctrl + letter: the letter's scan code and the control character 1..26.
inline constexpr uint16_t kbCtrlA = 0x1E01;
inline constexpr uint16_t kbCtrlB = 0x3002;
inline constexpr uint16_t kbCtrlC = 0x2E03;
inline constexpr uint16_t kbCtrlD = 0x2004;
inline constexpr uint16_t kbCtrlE = 0x1205;
inline constexpr uint16_t kbCtrlF = 0x2106;
inline constexpr uint16_t kbCtrlG = 0x2207;
inline constexpr uint16_t kbCtrlH = 0x2308;
inline constexpr uint16_t kbCtrlI = 0x1709;
inline constexpr uint16_t kbCtrlJ = 0x240A;
inline constexpr uint16_t kbCtrlK = 0x250B;
inline constexpr uint16_t kbCtrlL = 0x260C;
inline constexpr uint16_t kbCtrlM = 0x320D;
inline constexpr uint16_t kbCtrlN = 0x310E;
inline constexpr uint16_t kbCtrlO = 0x180F;
inline constexpr uint16_t kbCtrlP = 0x1910;
inline constexpr uint16_t kbCtrlQ = 0x1011;
inline constexpr uint16_t kbCtrlR = 0x1312;
inline constexpr uint16_t kbCtrlS = 0x1F13;
inline constexpr uint16_t kbCtrlT = 0x1414;
inline constexpr uint16_t kbCtrlU = 0x1615;
inline constexpr uint16_t kbCtrlV = 0x2F16;
inline constexpr uint16_t kbCtrlW = 0x1117;
inline constexpr uint16_t kbCtrlX = 0x2D18;
inline constexpr uint16_t kbCtrlY = 0x1519;
inline constexpr uint16_t kbCtrlZ = 0x2C1A;

// Shift state bits, as the BIOS keeps them.
inline constexpr uint16_t kbRightShift = 0x0001;
inline constexpr uint16_t kbLeftShift = 0x0002;
inline constexpr uint16_t kbShift = kbLeftShift | kbRightShift;
inline constexpr uint16_t kbCtrlShift = 0x0004;
inline constexpr uint16_t kbAltShift = 0x0008;
inline constexpr uint16_t kbInsState = 0x0080;

} // namespace keys

namespace keys {

// The Alt code of a printable character other than space, as the BIOS gives it for Alt and
// the character's key on a US keyboard: Alt-A is kbAltA (letters in either case), Alt-1 kbAlt1,
// Alt-minus kbAltMinus; the other punctuation keys give their scan code alone. Both characters
// of a key give its code ('>' that of Alt and '.', '!' kbAlt1); the shift state tells them
// apart. 0 for any other character.
uint16_t AltCodeOf(char c);

// Whether the character is the upper one of its key on a US keyboard, typed with Shift: the
// punctuation over the digits and the shifted punctuation keys ('!', '>', '_', ...). Letters
// are not.
bool IsShiftedCharacter(char c);

// The letter or digit (upper case) whose Alt code is the given key code, or 0 if none.
char AltCharOf(uint16_t keyCode);

// The character that Alt with a key stands for: the letter (upper case), digit or punctuation
// character whose Alt code the key code is, the shifted one of its key when the shift state
// holds Shift (a letter whatever it holds). 0 for any other key.
char AltKeyCharOf(uint16_t keyCode, uint16_t shiftState);

// The BIOS scan code of a character typed on a US keyboard, or 0 when it has none.
uint8_t ScanCodeOf(char c);

} // namespace keys
