/*
 * Reads a CSV track listing in three steps: the whole text is split into rows of unquoted fields,
 * the first row is compared with the known headers, and each further row is checked and turned
 * into a TTrackRow. Only when all rows have passed are they handed to RecordsOfTrackRows together
 * with the text fitter. The first fault ends the reading, so a result with an error from here
 * carries no records.
 */
#include "import/CsvListingReader.h"

#include <charconv>
#include <string>
#include <vector>

namespace {

// Compared in full with the first row, so names, order and letter case all count. TrackRow
// addresses the fields by their position in this list.
constexpr std::string_view TrackHeader =
    "title,artist,time,record title,record artist,medium,track number";
constexpr std::string_view RecordHeader =
    "title,artist,medium,pieces,tracks,total time,compilation,notes,text file";
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

using TRow = std::vector<std::string>;

// Splits the document into rows of fields: fields between commas, a field in double quotes
// may hold commas, line breaks and doubled quotes; rows end with CR LF or LF. False when a
// quoted field is not closed.
bool SplitRows(std::string_view csv, std::vector<TRow>& rows, std::string& error) {
    TRow row;
    std::string field;
    size_t i = 0;
    // Tells a blank line, which is skipped, from a row that merely ends in an empty field: "a,"
    // has its second field still to be added at the line end, although `field` is empty.
    bool rowStarted = false;
    while (i < csv.size()) {
        const char c = csv[i];
        // A quote opens a quoted field only while the field is empty; later on it is an ordinary
        // character, so 12" Mix keeps its quote.
        if (c == '"' && field.empty()) {
            ++i;
            for (;;) {
                if (i >= csv.size()) {
                    error = "a quoted field of row " + std::to_string(rows.size() + 1) +
                            " is not closed";
                    return false;
                }
                if (csv[i] == '"') {
                    // A doubled quote stands for one quote and does not close the field: "say
                    // ""hi""" gives say "hi".
                    if (i + 1 < csv.size() && csv[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += csv[i++];
            }
            // Set even when the quotes held nothing, so a line of just "" is a row with one empty
            // field.
            rowStarted = true;
        } else if (c == ',') {
            row.push_back(std::move(field));
            field.clear();
            rowStarted = true;
            ++i;
        } else if (c == '\r' || c == '\n') {
            // CR LF is taken as one line end. A lone CR or LF also ends the row.
            i += c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n' ? 2 : 1;
            if (rowStarted || !field.empty()) {
                row.push_back(std::move(field));
                rows.push_back(std::move(row));
            }
            // Both may have been moved from; clearing gives them a known empty state for the next
            // row.
            row.clear();
            field.clear();
            rowStarted = false;
        } else {
            field += c;
            rowStarted = true;
            ++i;
        }
    }
    // The last row may lack a line end.
    if (rowStarted || !field.empty()) {
        row.push_back(std::move(field));
        rows.push_back(std::move(row));
    }
    return true;
}

// Works on the split fields, so a header whose names are quoted matches as well.
std::string JoinedHeader(const TRow& row) {
    std::string header;
    for (size_t n = 0; n < row.size(); ++n) {
        header += n > 0 ? "," : "";
        header += row[n];
    }
    return header;
}

// The row as a track row; the fault when it is none.
std::optional<TTrackRow> TrackRow(const TRow& row, size_t line, std::string& error) {
    const std::string where = "row " + std::to_string(line);
    if (row.size() != 7) {
        error = where + " has " + std::to_string(row.size()) + " fields, not 7";
        return std::nullopt;
    }
    TTrackRow track;
    track.Title = row[0];
    track.Artist = row[1];
    const std::optional<TPlayTime> time = PlayTimeOfText(row[2]);
    const std::optional<uint8_t> medium = MediumOfName(row[5]);
    int number = 0;
    // The number must fill the field: "3a" parses as 3 but stops before the "a" and is refused
    // below. An empty field or a number too large for int sets `failure`.
    const auto [end, failure] =
        std::from_chars(row[6].data(), row[6].data() + row[6].size(), number);
    // The checks run in a fixed order and stop at the first fault, so a row with several is
    // reported for one of them.
    if (!time) {
        error = "the time of " + where + " is not a play time such as 3:05";
    } else if (row[3].empty()) {
        error = where + " names no record";
    } else if (!medium) {
        error = "the medium of " + where + " is not CD, LP, EP, Single, Cassette or Video";
    } else if (failure != std::errc() || end != row[6].data() + row[6].size() || number < 1) {
        error = "the track number of " + where + " is not a number from 1";
    } else {
        track.Time = *time;
        track.RecordTitle = row[3];
        track.RecordArtist = row[4];
        track.Medium = *medium;
        track.Number = number;
        return track;
    }
    return std::nullopt;
}

} // namespace

TListingRecords ReadCsvTrackListing(std::string_view csv, TTextFitter& texts) {
    TListingRecords result;
    // Left in place, the mark would become part of the first header field, and the header would
    // not match.
    if (csv.starts_with(ByteOrderMark)) {
        csv.remove_prefix(ByteOrderMark.size());
    }
    std::vector<TRow> rows;
    if (!SplitRows(csv, rows, result.Error)) {
        return result;
    }
    const std::string header = rows.empty() ? std::string() : JoinedHeader(rows.front());
    if (header == RecordHeader) {
        result.Error = "a listing of records holds no tracks: list them with --tracks";
        return result;
    }
    if (header != TrackHeader) {
        result.Error = "the first row is not \"" + std::string(TrackHeader) + "\"";
        return result;
    }
    std::vector<TTrackRow> tracks;
    for (size_t n = 1; n < rows.size(); ++n) {
        // n + 1 counts from 1 with the header as row 1. Blank lines are not counted, and a quoted
        // line break does not start a new row, so this can differ from the line in a text editor.
        std::optional<TTrackRow> track = TrackRow(rows[n], n + 1, result.Error);
        if (!track) {
            return result;
        }
        tracks.push_back(std::move(*track));
    }
    result.Records = RecordsOfTrackRows(tracks, texts);
    return result;
}
