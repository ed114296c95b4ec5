#pragma once

#include "model/TArtistCode.h"

#include <string>
#include <string_view>

class TArtistCodeTable;
struct TPreferences;

// What the catalogue model needs of the program's state, handed in rather than kept in
// globals: the artist code table, the preferences, and the hook through which a new artist
// code is shown to the user (none installed: nothing is asked).
struct TModelContext {
    TArtistCodeTable& ArtistCodes;
    const TPreferences& Preferences;
    TArtistCodeVerifier VerifyArtistCode;
};

// The code of an artist: from the table when the artist (in any letter case) is there;
// otherwise a new entry is made (it may be shown to the user as VerifyMode says) and added. An
// empty artist has the empty code: nothing is added or asked.
std::string ArtistCodeOf(TModelContext& context, std::string_view artist);
