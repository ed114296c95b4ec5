#include "model/TModelContext.h"

#include "model/TArtistCodeTable.h"
#include "model/TPreferences.h"

#include <memory>

std::string ArtistCodeOf(TModelContext& context, std::string_view artist) {
    // No artist has no code: nothing to keep in the table, nothing to ask.
    if (artist.empty()) {
        return {};
    }
    if (const TArtistCode* known = context.ArtistCodes.FindArtist(artist)) {
        return known->Code();
    }
    auto entry = std::make_shared<TArtistCode>(artist, context.Preferences.VerifyMode,
                                               context.VerifyArtistCode);
    std::string code = entry->Code();
    context.ArtistCodes.Insert(std::move(entry));
    return code;
}
