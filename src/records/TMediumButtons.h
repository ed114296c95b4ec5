#pragma once

#include "ui/TRadioButtons.h"

// The six media as radio buttons in one column, CD, LP, EP, Single, Cassette, Video: 19
// columns by 6 lines from the origin given. Its data is the position of the marked button;
// MediumCodeOf (model/Medium.h) turns it into a medium code.
class TMediumButtons : public TRadioButtons {
public:
    explicit TMediumButtons(TPoint origin);
};
