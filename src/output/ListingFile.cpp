/*
 * Runs a listing's fill through an output buffer whose sink is the file save, so the outcome of
 * every write is gathered in the status the save returns.
 */
#include "output/ListingFile.h"

#include "output/GlyphText.h"

host::FileStatus SaveListing(const std::string& name, const TOutputFill& fill) {
    host::TFileSave save(name);
    TOutputBuffer out([&save](std::string_view piece) { return save.Write(piece); });
    fill(out);
    // Sends the last, partial piece, so it has to come before the save is finished.
    out.Finish(); // a piece that failed has failed the save
    return save.Finish();
}

host::FileStatus WriteListingFile(const std::string& name, const std::vector<std::string>& lines) {
    return SaveListing(name, [&lines](TOutputBuffer& out) {
        for (const std::string& line : lines) {
            AddPrintedLine(out, line);
        }
    });
}
