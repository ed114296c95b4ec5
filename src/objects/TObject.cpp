/*
 * Gives classes without fields a Store that writes nothing.
 */
#include "objects/TObject.h"

void TObject::Store(TStream& /*stream*/) const {}
