#include "cli/CsvListing.h"

#include "cli/ListFields.h"
#include "cli/Listing.h"
#include "cli/ListingParts.h"
#include "host/Cp437.h"
#include "model/TRecord.h"
#include "model/TTrack.h"

namespace {

constexpr std::string_view RowEnd = "\r\n";
// What a row takes on average, to make room once for a large listing.
constexpr size_t TypicalRowSize = 110;

bool NeedsQuotes(std::string_view cp437) {
    for (const char byte : cp437) {
        if (byte == ',' || byte == '"' || byte == '\r' || byte == '\n') {
            return true;
        }
    }
    return false;
}

void AddRecord(std::string& csv, const TRecord& record) {
    AppendCsvField(csv, record.Title());
    csv += ',';
    AppendCsvField(csv, record.Artist());
    csv += ',';
    csv += MediumName(record.Medium());
    csv += ',';
    AppendNumber(csv, record.Pieces());
    csv += ',';
    AppendNumber(csv, record.TrackCount());
    csv += ',';
    AppendTime(csv, record.TotalTime());
    csv += record.Compilation() ? ",yes," : ",no,";
    AppendCsvField(csv, record.Notes());
    csv += ',';
    AppendCsvField(csv, record.TextFile());
    csv += RowEnd;
}

void AddTrack(std::string& csv, const TTrack& track) {
    AppendCsvField(csv, track.Title());
    csv += ',';
    AppendCsvField(csv, track.Artist());
    csv += ',';
    AppendTime(csv, track.Time());
    csv += ',';
    if (const std::shared_ptr<TRecord> record = track.Owner()) {
        AppendCsvField(csv, record->Title());
        csv += ',';
        AppendCsvField(csv, record->Artist());
        csv += ',';
        csv += MediumName(record->Medium());
        csv += ',';
        AppendNumber(csv, TrackNumber(track, record.get()));
    } else {
        csv += ",,,";
    }
    csv += RowEnd;
}

} // namespace

void AppendCsvField(std::string& csv, std::string_view cp437) {
    const bool quoted = NeedsQuotes(cp437);
    if (quoted) {
        csv += '"';
    }
    for (const char byte : cp437) {
        if (byte >= ' ' && byte < 0x7F && byte != '"') {
            csv += byte;
        } else if (byte == '"') {
            csv += "\"\"";
        } else if (byte == '\r' || byte == '\n' || byte == '\t') {
            csv += byte;
        } else {
            csv += host::Cp437Utf8(static_cast<uint8_t>(byte));
        }
    }
    if (quoted) {
        csv += '"';
    }
}

std::string CsvField(std::string_view cp437) {
    std::string field;
    AppendCsvField(field, cp437);
    return field;
}

std::string CsvListing(const TListing& listing) {
    std::string csv;
    if (listing.OfTracks) {
        csv += "title,artist,time,record title,record artist,medium,track number";
        csv += RowEnd;
        AppendInParts(csv, listing.Tracks.size(),
                      [&listing](std::string& part, size_t from, size_t to) {
                          part.reserve(part.size() + (to - from) * TypicalRowSize);
                          for (size_t i = from; i < to; ++i) {
                              AddTrack(part, *listing.Tracks[i]);
                          }
                      });
    } else {
        csv += "title,artist,medium,pieces,tracks,total time,compilation,notes,text file";
        csv += RowEnd;
        AppendInParts(csv, listing.Records.size(),
                      [&listing](std::string& part, size_t from, size_t to) {
                          part.reserve(part.size() + (to - from) * TypicalRowSize);
                          for (size_t i = from; i < to; ++i) {
                              AddRecord(part, *listing.Records[i]);
                          }
                      });
    }
    return csv;
}
