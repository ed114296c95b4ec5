#pragma once

#include "ui/TRect.h"

// Where a result window of this size goes: on row 1 of the desktop, against its right edge with
// one column left free, whatever the terminal's width (at column 0 on a desktop too narrow).
TRect ResultWindowBounds(TPoint size);
