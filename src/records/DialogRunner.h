#pragma once

#include "ui/TDataRecord.h"

#include <cstdint>
#include <functional>
#include <memory>

class TDialog;

// Runs a newly built dialog modally, loading its controls from the data record first and,
// unless it was cancelled, copying them back after; destroys it and gives the command that
// ended it. The application hands in its own dialog runner, which this layer cannot reach.
using TDialogRunner = std::function<uint16_t(std::unique_ptr<TDialog>, TDataRecord*)>;
