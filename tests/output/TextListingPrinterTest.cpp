/*
 * Holds the printer that writes a listing as it goes to the same bytes as the functions that
 * return the listing as lines. SetUp builds records with awkward texts and gathers their tracks.
 * Printed sends them through the printer into a string, Joined brings the returned lines into the
 * printed form, and the test compares the two for several sort keys, separators and headers. A
 * layout change made on one side only therefore fails here.
 */
#include "OutputFixture.h"
#include "host/Cp437.h"
#include "output/PrintListing.h"
#include "output/RecordListing.h"
#include "output/RecordSummary.h"
#include "output/TOutputBuffer.h"
#include "output/TTextListingPrinter.h"
#include "output/TrackListing.h"

#include <gtest/gtest.h>

namespace {

class TextListingPrinterTest : public OutputFixture {
protected:
    // What the text printer writes for the records, or their tracks.
    std::string Printed(uint8_t sortKey, std::string_view separator,
                        TTextListingPrinter::THeader header, bool ofTracks) {
        // Declared before the buffer that appends to it, so that it outlives the buffer.
        std::string text;
        TOutputBuffer out(AppendingTo(text));
        TTextListingPrinter printer(out, sortKey, separator, header);
        if (ofTracks) {
            PrintTracks(printer, nullptr, tracks);
        } else {
            PrintRecords(printer, nullptr, records);
        }
        // Must come before the return: the buffer may still hold the end of the output.
        out.Finish();
        return text;
    }

    // The same lines as the line functions give them, in the printed form.
    static std::string Joined(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) {
            // The newline is added after the conversion, and after the last line too.
            text += host::PrintedLineText(line) + '\n';
        }
        return text;
    }

    void SetUp() override {
        const std::string longTitle(300, '\x82'); // cut to 255 characters, each two bytes
        // Between them the records cover quotes, a control byte, a track without time, a
        // compilation with an overlong title, and a record with no tracks at all.
        records = {
            Make({"Perch\x8A", "The \"Owls\"", mdLP, 3, {{"Song\x01", 3, 5}, {"Coda", 0, 0}}}),
            Make({longTitle, "Ann Bell", mdEP, 1, {{longTitle, 12, 40, "Jo"}}, true}),
            Make({"Empty", "Nobody", mdVideo, 2, {}}),
        };
        for (const auto& record : records) {
            for (int n = 1; n <= record->TrackCount(); ++n) {
                tracks.push_back(record->Track(n));
            }
        }
    }

    std::vector<std::shared_ptr<TRecord>> records;
    // The tracks of all the records in record order: two from the first, one from the second, none
    // from the third.
    std::vector<std::shared_ptr<TTrack>> tracks;
};

// The lines written as they are made are, byte for byte, the lines the listing functions give.
TEST_F(TextListingPrinterTest, WritesTheListingLinesInThePrintedForm) {
    for (uint8_t sortKey : {skTitle, skArtist, skMedium, skPlayTime}) {
        for (std::string_view separator : {" - ", "\t", "12345678"}) {
            EXPECT_EQ(Printed(sortKey, separator, TTextListingPrinter::WithRecordHeader, false),
                      Joined(RecordListingLines(sortKey, records, separator)))
                << int{sortKey} << separator;
            std::vector<std::string> summaries = RecordListingLines(sortKey, records, separator);
            // The first two lines of a record listing are its header; what remains must equal the
            // output printed with NoHeader.
            summaries.erase(summaries.begin(), summaries.begin() + 2);
            EXPECT_EQ(Printed(sortKey, separator, TTextListingPrinter::NoHeader, false),
                      Joined(summaries));
            // The header choice makes no difference to tracks: both values must give the same
            // track listing.
            for (const auto header :
                 {TTextListingPrinter::NoHeader, TTextListingPrinter::WithRecordHeader}) {
                EXPECT_EQ(Printed(sortKey, separator, header, true),
                          Joined(TrackListingLines(sortKey, tracks, separator)))
                    << int{sortKey} << separator;
            }
        }
    }
}

} // namespace
