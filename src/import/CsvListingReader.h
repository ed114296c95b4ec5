#pragma once

#include "import/ImportText.h"
#include "import/ListingValues.h"

#include <string_view>

// Reads a document that "--list --tracks --format=csv" wrote (its header row first, then one
// row per track, quoted fields as it quotes them) and rebuilds the records from the rows
// (RecordsOfTrackRows). A listing of records holds no tracks to rebuild them from, and is
// refused; so is any row that does not hold what the header names.
TListingRecords ReadCsvTrackListing(std::string_view csv, TTextFitter& texts);
