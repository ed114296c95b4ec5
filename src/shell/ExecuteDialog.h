#pragma once

#include "ui/TDataRecord.h"

#include <cstdint>
#include <memory>

class TDialog;

// Runs a newly built dialog modally on the desktop and destroys it; the command that ended
// it. A dialog that was not built completely gives cmCancel. With a data record the controls
// are loaded from it first and, unless the dialog was cancelled, copied back into it after.
uint16_t ExecuteDialog(std::unique_ptr<TDialog> dialog, TDataRecord* data = nullptr);
