/*
 * Makes a record's one-line summary with a single template that writes into either of two line
 * types: a std::string, or a printed line that goes straight into the output buffer. Both forms
 * thus have the same fields in the same order. The length limit is applied at different moments:
 * the string is cut once it is complete, the printed line as each part arrives.
 */
#include "output/RecordSummary.h"

#include "model/Medium.h"
#include "model/SortOrders.h"
#include "model/TRecord.h"
#include "model/TextFunctions.h"
#include "output/TPrintedLine.h"

namespace {

// A summary made in a std::string.
struct TTextLine {
    std::string Text;

    // WriteSummary relies on just these two operators and AddNumber, which TPrintedLine offers in
    // the same form; a new kind of part needs support in both types.
    TTextLine& operator+=(std::string_view part) {
        Text += part;
        return *this;
    }
    TTextLine& operator+=(char c) {
        Text += c;
        return *this;
    }
    void AddNumber(uint64_t number) { Text += std::to_string(number); }
};

// The parts of the summary, one after the other, into either kind of line.
template <class TLine>
void WriteSummary(TLine& line, const TRecord& record, uint8_t sortKey, std::string_view separator) {
    const bool artistFirst = sortKey == skArtist;
    line += std::string_view(artistFirst ? record.Artist() : record.Title());
    line += separator;
    line += std::string_view(artistFirst ? record.Title() : record.Artist());
    line += separator;
    // Decides both the count and the plural: with the medium "LP", 2 pieces give "2 LPs" and 1
    // piece gives "LP".
    const bool severalPieces = record.Pieces() > 1;
    if (severalPieces) {
        line.AddNumber(record.Pieces());
        line += ' ';
    }
    // A code that names no medium leaves out the whole field, its separator too.
    if (const std::string_view medium = MediumAbbreviation(record.Medium()); !medium.empty()) {
        line += medium;
        if (severalPieces) {
            line += 's';
        }
        line += separator;
    }
    line.AddNumber(static_cast<uint64_t>(record.TrackCount()));
    line += " tracks";
    if (sortKey == skPlayTime) {
        line += " (";
        line += PlayTimeText(record.TotalTime());
        line += ')';
    }
    line += '.';
}

} // namespace

std::string RecordSummary(const TRecord& record, uint8_t sortKey, std::string_view separator) {
    TTextLine line;
    WriteSummary(line, record, sortKey, separator);
    return CutText(line.Text);
}

void AddRecordSummaryLine(TOutputBuffer& out, const TRecord& record, uint8_t sortKey,
                          std::string_view separator) {
    TPrintedLine line(out);
    WriteSummary(line, record, sortKey, separator);
    // Nothing before this ends the line, so without it the next entry would run on from the full
    // stop.
    line.End();
}
