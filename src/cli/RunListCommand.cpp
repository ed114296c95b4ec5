#include "cli/RunListCommand.h"

#include "cli/CsvListing.h"
#include "cli/JsonListing.h"
#include "cli/ListOptions.h"
#include "cli/ListSelection.h"
#include "cli/Listing.h"
#include "cli/TextListing.h"
#include "host/Cp437.h"
#include "host/FileNames.h"
#include "host/LeftToProcessEnd.h"
#include "model/CatalogueFile.h"
#include "model/PreferencesFile.h"
#include "model/SortOrders.h"
#include "model/TArtistCodeTable.h"
#include "model/TModelContext.h"
#include "model/TMusicCollection.h"
#include "model/TPreferences.h"
#include "output/TListingPrinter.h"
#include "output/TOutputBuffer.h"

#include <ostream>

namespace {

constexpr int ListedSomething = 0;
constexpr int NothingListed = 1;
constexpr int Refused = 2;

void ShowReadError(std::ostream& err, const std::string& fileName) {
    host::WriteConsoleMessage(err, "duvizo: Error reading the file " + host::Cp437ToUtf8(fileName) +
                                       ".");
}

// The artist code table as ARTISTI.COD holds it, to be added to in memory only; an empty one
// when there is none (or it is damaged, as the program would then start with an empty one).
std::shared_ptr<TArtistCodeTable> ReadArtistCodes(std::ostream& err) {
    if (std::optional<std::string> found = host::FindFile(ArtistCodesFileName)) {
        TReadResult<TArtistCodeTable> read = ReadArtistCodesFile(*found);
        if (read.Status == 0 && read.Object != nullptr) {
            return read.Object;
        }
        ShowReadError(err, ArtistCodesFileName);
    }
    return std::make_shared<TArtistCodeTable>();
}

TListing Select(const TMusicCollection& catalogue, const TListOptions& options,
                const TPreferences& preferences, std::ostream& err) {
    TListing listing{catalogue, preferences.SortKey, preferences.Separator, options.Tracks, {}, {}};
    if (!options.Tracks) {
        listing.Records = ListedRecords(catalogue, options, preferences);
        return listing;
    }
    // Only the artist order looks codes up. No verifier: nothing is asked, and the table is
    // never written back.
    std::shared_ptr<TArtistCodeTable> codes = preferences.SortKey == skArtist
                                                  ? ReadArtistCodes(err)
                                                  : std::make_shared<TArtistCodeTable>();
    TModelContext context{*codes, preferences, {}};
    listing.Tracks = ListedTracks(catalogue, options, context);
    return listing;
}

std::unique_ptr<TListingPrinter> PrinterFor(TListFormat format, TOutputBuffer& out,
                                            const TListing& listing) {
    switch (format) {
    case TListFormat::Csv:
        return CsvListingPrinter(out);
    case TListFormat::Json:
        return JsonListingPrinter(out);
    case TListFormat::Text:
        break;
    }
    return TextListingPrinter(out, listing);
}

// Writes the listing to `out` as it is made, a piece at a time. A reader that has gone (a
// closed pipe) ends the program by SIGPIPE at the write, as it ends other filters. False when
// `out` failed.
bool WriteListing(const TListing& listing, TListFormat format, std::ostream& out) {
    TOutputBuffer buffer([&out](std::string_view piece) {
        out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
        return static_cast<bool>(out);
    });
    PrintListing(*PrinterFor(format, buffer, listing), buffer, listing);
    buffer.Finish();
    out.flush();
    return static_cast<bool>(out);
}

} // namespace

int RunListCommand(const std::vector<std::string>& arguments, std::ostream& out,
                   std::ostream& err) {
    const TListParse parse = ParseListOptions(arguments);
    if (!parse.Options) {
        host::WriteConsoleMessage(err, "duvizo: " + parse.Error + ".");
        host::WriteConsoleMessage(err, "duvizo: try \"duvizo --list --help\" for the options.");
        return Refused;
    }
    const TListOptions& options = *parse.Options;
    if (options.Help) {
        out << ListUsage() << std::flush;
        return ListedSomething;
    }

    TPreferences preferences;
    ReadPreferencesFile(PreferencesFileName, preferences); // when there is one
    preferences = ListingPreferences(options, preferences);

    const std::string fileName = options.Name + CatalogueExtension;
    const TReadResult<TMusicCollection> read = ReadCatalogueFile(fileName);
    if (read.Status != 0 || read.Object == nullptr) {
        ShowReadError(err, fileName);
        return Refused;
    }
    // The command ends the program: freeing a million objects one by one would only delay it.
    host::LeaveToProcessEnd(read.Object);

    const TListing listing = Select(*read.Object, options, preferences, err);
    if (!WriteListing(listing, options.Format, out)) {
        host::WriteConsoleMessage(err, "duvizo: the listing could not be written.");
        return Refused;
    }
    return listing.Empty() ? NothingListed : ListedSomething;
}
