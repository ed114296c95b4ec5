/*
 * Judges emptiness by the code that ConfirmedCode leaves of the text.
 */
#include "records/TArtistCodeLine.h"

#include "model/TArtistCode.h"

bool TArtistCodeLine::IsEmpty() const {
    return ConfirmedCode(GetText()).empty();
}
