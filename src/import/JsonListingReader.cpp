/*
 * Rebuilds records from a JSON listing, which holds either whole records or single tracks that
 * name their record. The small helpers each fetch one member, check its type and throw a
 * TJsonFault that says where it went wrong; ReadJsonListing catches it and turns it into the
 * result's error. Whole records are converted and cut here, while track rows keep their UTF-8
 * texts and go to RecordsOfTrackRows along with the fitter.
 */
#include "import/JsonListingReader.h"

#include <nlohmann/json.hpp>
#include <string>

namespace {

using TJson = nlohmann::json;

// A fault in the document: what is wrong, and where.
struct TJsonFault {
    std::string What;
};

// Returns a reference into `object`, valid only as long as the parsed document lives. `where` is
// the phrase that names the object in messages, such as "track 2 of record 1".
const TJson& Member(const TJson& object, const char* name, const std::string& where) {
    const auto found = object.find(name);
    if (found == object.end()) {
        throw TJsonFault{where + " has no \"" + name + "\""};
    }
    return *found;
}

std::string Text(const TJson& object, const char* name, const std::string& where) {
    const TJson& value = Member(object, name, where);
    if (!value.is_string()) {
        throw TJsonFault{"the \"" + std::string(name) + "\" of " + where + " is not a text"};
    }
    return value.get<std::string>();
}

// A text that may be left out.
std::string OptionalText(const TJson& object, const char* name, const std::string& where) {
    // Only absence is excused: a member that is there but is no string, null included, is still a
    // fault.
    return object.contains(name) ? Text(object, name, where) : std::string();
}

// A value that is no string and a string that names no medium end in the same message.
uint8_t Medium(const TJson& object, const std::string& where) {
    const TJson& value = Member(object, "medium", where);
    if (value.is_string()) {
        if (const std::optional<uint8_t> medium = MediumOfName(value.get<std::string>())) {
            return *medium;
        }
    }
    throw TJsonFault{"the \"medium\" of " + where +
                     " is not CD, LP, EP, Single, Cassette or Video"};
}

TPlayTime Time(const TJson& object, const std::string& where) {
    const TJson& value = Member(object, "time", where);
    // null stands for an unknown time and becomes 0:00. A missing "time" is a fault, thrown by
    // Member.
    if (value.is_null()) {
        return {0, 0};
    }
    if (value.is_string()) {
        if (const std::optional<TPlayTime> time = PlayTimeOfText(value.get<std::string>())) {
            return *time;
        }
    }
    throw TJsonFault{"the \"time\" of " + where + " is not a play time such as \"3:05\""};
}

uint8_t Pieces(const TJson& object, const std::string& where) {
    if (!object.contains("pieces")) {
        return 1;
    }
    // On a const object, operator[] must not be given a key that is absent; the check above
    // ensures it is there.
    const TJson& value = object["pieces"];
    // The parser stores whole numbers without a sign as unsigned, so -1 and 2.0 are refused. The
    // upper bound keeps the cast from wrapping, as 256 would become 0.
    if (value.is_number_unsigned() && value.get<uint64_t>() <= 255) {
        return static_cast<uint8_t>(value.get<uint64_t>());
    }
    throw TJsonFault{"the \"pieces\" of " + where + " is not a number from 0 to 255"};
}

bool Compilation(const TJson& object, const std::string& where) {
    if (!object.contains("compilation")) {
        return false;
    }
    const TJson& value = object["compilation"];
    if (!value.is_boolean()) {
        throw TJsonFault{"the \"compilation\" of " + where + " is not true or false"};
    }
    return value.get<bool>();
}

const TJson& Array(const TJson& object, const char* name, const std::string& where) {
    const TJson& value = Member(object, name, where);
    if (!value.is_array()) {
        throw TJsonFault{"the \"" + std::string(name) + "\" of " + where + " is not a list"};
    }
    return value;
}

// Run before members are read: find and contains treat a value that is no object as one without
// the member, which would give a misleading message or let an optional member pass as absent.
void RequireObject(const TJson& value, const std::string& where) {
    if (!value.is_object()) {
        throw TJsonFault{where + " is not an object"};
    }
}

// The compilation flag and the artist have to be read before the tracks, whose artists depend on
// both.
TRecordDraft Record(const TJson& json, const std::string& where, TTextFitter& texts) {
    RequireObject(json, where);
    TRecordDraft record;
    record.Title = texts.Fit(Text(json, "title", where), FileTextLength);
    record.Artist = texts.Fit(Text(json, "artist", where), FileTextLength);
    record.Medium = Medium(json, where);
    record.Pieces = Pieces(json, where);
    record.Compilation = Compilation(json, where);
    record.Notes = texts.Fit(OptionalText(json, "notes", where), FileTextLength);
    record.TextFile = texts.Fit(OptionalText(json, "textFile", where), TextFileLength);
    const TJson& tracks = Array(json, "tracks", where);
    for (size_t n = 0; n < tracks.size(); ++n) {
        const std::string trackWhere = "track " + std::to_string(n + 1) + " of " + where;
        const TJson& track = tracks[n];
        RequireObject(track, trackWhere);
        TTrackDraft draft;
        draft.Title = texts.Fit(Text(track, "title", trackWhere), FileTextLength);
        // Outside a compilation a track takes the record's artist, already converted and cut, and
        // an "artist" of its own is not looked at. In a compilation a missing one becomes an empty
        // text.
        draft.Artist = record.Compilation
                           ? texts.Fit(OptionalText(track, "artist", trackWhere), FileTextLength)
                           : record.Artist;
        draft.Time = Time(track, trackWhere);
        record.Tracks.push_back(std::move(draft));
    }
    return record;
}

// The texts are taken over unconverted and uncut. The record's title, artist and medium come from
// the nested "record" object, which must be present.
TTrackRow Row(const TJson& json, const std::string& where) {
    RequireObject(json, where);
    TTrackRow row;
    row.Title = Text(json, "title", where);
    row.Artist = Text(json, "artist", where);
    row.Time = Time(json, where);
    const TJson& record = Member(json, "record", where);
    const std::string recordWhere = "the record of " + where;
    RequireObject(record, recordWhere);
    row.RecordTitle = Text(record, "title", recordWhere);
    row.RecordArtist = Text(record, "artist", recordWhere);
    row.Medium = Medium(record, recordWhere);
    const TJson& number = Member(json, "number", where);
    // A number that is negative, fractional, above 1000 or no number at all becomes 0 here instead
    // of a fault; a missing one is a fault.
    row.Number = number.is_number_unsigned() && number.get<uint64_t>() <= 1000
                     ? static_cast<int>(number.get<uint64_t>())
                     : 0;
    return row;
}

} // namespace

TListingRecords ReadJsonListing(std::string_view json, TTextFitter& texts) {
    TListingRecords result;
    // The last argument turns off the parser's exceptions; a syntax error gives a discarded value
    // instead, which the next line tests.
    const TJson document = TJson::parse(json.begin(), json.end(), nullptr, false);
    if (document.is_discarded()) {
        result.Error = "not a JSON document";
        return result;
    }
    try {
        RequireObject(document, "the document");
        // "records" takes precedence: when a document has both members, "tracks" is not read.
        if (document.contains("records")) {
            const TJson& records = Array(document, "records", "the document");
            for (size_t n = 0; n < records.size(); ++n) {
                result.Records.push_back(
                    Record(records[n], "record " + std::to_string(n + 1), texts));
            }
        } else if (document.contains("tracks")) {
            const TJson& tracks = Array(document, "tracks", "the document");
            std::vector<TTrackRow> rows;
            for (size_t n = 0; n < tracks.size(); ++n) {
                rows.push_back(Row(tracks[n], "track " + std::to_string(n + 1)));
            }
            result.Records = RecordsOfTrackRows(rows, texts);
        } else {
            throw TJsonFault{"the document has neither \"records\" nor \"tracks\""};
        }
    } catch (const TJsonFault& fault) {
        // Records read before the fault are dropped, so an error never comes with part of the
        // listing. Cuts already counted in `texts` stay counted.
        result.Records.clear();
        result.Error = fault.What;
    }
    return result;
}
