#pragma once

#include "ui/TInputLine.h"

// An input line that may not be left empty when its dialog ends with anything but Cancel.
class TNonEmptyLine : public TInputLine {
public:
    using TInputLine::TInputLine;

    bool Valid(uint16_t command) override;

protected:
    // Whether the text counts as empty; a line whose text is used in a reduced form refines it.
    virtual bool IsEmpty() const { return GetText().empty(); }
};
