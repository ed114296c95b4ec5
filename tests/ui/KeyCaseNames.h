#pragma once

#include "term/KeyCodes.h"

#include <cstdint>
#include <cstdio>
#include <string>

// The name of a key code in the names of parameterised test cases; a key without a name here
// shows as its code.
inline std::string KeyCaseName(uint16_t key) {
    using namespace keys;
    struct TNamedKey {
        uint16_t Code;
        const char* Name;
    };
    static constexpr TNamedKey kNames[] = {
        {kbEsc, "Esc"},           {kbEnter, "Enter"},       {kbTab, "Tab"},
        {kbShiftTab, "ShiftTab"}, {kbBack, "Back"},         {kbSpace, "Space"},
        {kbHome, "Home"},         {kbEnd, "End"},           {kbUp, "Up"},
        {kbDown, "Down"},         {kbLeft, "Left"},         {kbRight, "Right"},
        {kbPgUp, "PgUp"},         {kbPgDn, "PgDn"},         {kbIns, "Ins"},
        {kbDel, "Del"},           {kbCtrlLeft, "CtrlLeft"}, {kbCtrlRight, "CtrlRight"},
        {kbCtrlHome, "CtrlHome"}, {kbCtrlEnd, "CtrlEnd"},   {kbCtrlPgUp, "CtrlPgUp"},
        {kbCtrlPgDn, "CtrlPgDn"}, {kbCtrlUp, "CtrlUp"},     {kbCtrlDown, "CtrlDown"},
    };
    for (const TNamedKey& named : kNames) {
        if (named.Code == key) {
            return named.Name;
        }
    }
    char code[12];
    std::snprintf(code, sizeof code, "key 0x%04X", key);
    return code;
}
