#pragma once

#include "ui/TDialog.h"

// The four preference dialogs, each at the top left of the desktop with "OK" and "Cancel".

// Separator choice (0 tabulator, 1 string), separator text (8 characters), compilation
// artists (0 don't show, 1 same line, 2 two lines) and the track number box (bit 0).
class TDisplayOptionsDialog : public TDialog {
public:
    TDisplayOptionsDialog();
};

// Where results go: 0 windowed, 1 listed, 2 text file, 3 printed.
class TOutputDialog : public TDialog {
public:
    TOutputDialog();
};

// The sort key (0 title, 1 artist, 2 medium, 3 time) and the reverse box (bit 0).
class TSortDialog : public TDialog {
public:
    TSortDialog();
};

// When new artist codes are shown: 0 automatic, 1 uncertain ones, 2 always verify.
class TVerifyModeDialog : public TDialog {
public:
    TVerifyModeDialog();
};
