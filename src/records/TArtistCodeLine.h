#pragma once

#include "records/TNonEmptyLine.h"

// The artist code dialog's line: a code is stored upper-cased without punctuation, so a text
// of only punctuation and spaces would be stored as no code at all and counts as empty.
class TArtistCodeLine : public TNonEmptyLine {
public:
    using TNonEmptyLine::TNonEmptyLine;

protected:
    bool IsEmpty() const override;
};
