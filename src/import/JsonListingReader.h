#pragma once

#include "import/ImportText.h"
#include "import/ListingValues.h"

#include <string_view>

// Reads a document that "--list --format=json" wrote: a listing of records with their tracks
// gives those records back field by field; a listing of tracks gives the records rebuilt from
// its tracks (RecordsOfTrackRows). Texts are made CP437 and cut to what the catalogue file
// holds. Anything else, or any field of the wrong kind, is an error that names what is wrong.
TListingRecords ReadJsonListing(std::string_view json, TTextFitter& texts);
