/*
 * Builds a six-line button column whose label order fixes the stored positions.
 */
#include "records/TMediumButtons.h"

TMediumButtons::TMediumButtons(TPoint origin)
    : TRadioButtons(TRect(origin.x, origin.y, origin.x + 19, origin.y + 6),
                    {"~C~D", "~L~P", "~E~P", "~S~ingle", "C~a~ssette", "~V~ideo"}) {}
