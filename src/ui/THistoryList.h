#pragma once

#include <cstdint>
#include <string>

// The history lists of input lines, each known by a number (the file dialogs use 100, the
// directory dialog 0). A list holds at most kHistoryMaxEntries texts, oldest first, most
// recent last, each text once; empty texts are not kept. The lists live for the whole run;
// ClearHistory empties them, and every new TProgram starts with none.

inline constexpr int kHistoryMaxEntries = 20;

// Adds text as the most recent entry of list id, taking out an earlier equal entry and, when
// the list is full, the oldest.
void HistoryAdd(uint16_t id, const std::string& text);
int HistoryCount(uint16_t id);
// Entry index of list id, 0 being the oldest; empty when there is no such entry.
std::string HistoryStr(uint16_t id, int index);
void ClearHistory();
