#include "cli/JsonListing.h"

#include "cli/ListFields.h"
#include "cli/Listing.h"
#include "cli/ListingParts.h"
#include "host/Cp437.h"
#include "model/TMusicCollection.h"
#include "model/TRecord.h"
#include "model/TTrack.h"

namespace {

// The members of one JSON object, appended one after the other.
class TJsonObject {
public:
    // `separator` goes between members: ", " on one line, or a line break and indentation.
    TJsonObject(std::string& json, std::string_view separator) : json(json), separator(separator) {
        json += '{';
    }

    void Text(std::string_view name, std::string_view cp437) {
        AppendJsonString(Name(name), cp437);
    }
    void Number(std::string_view name, int number) { AppendNumber(Name(name), number); }
    void Boolean(std::string_view name, bool value) { Name(name) += value ? "true" : "false"; }
    void Time(std::string_view name, TPlayTime time) {
        Name(name);
        if (PlayTimeKnown(time)) {
            json += '"';
            AppendTime(json, time);
            json += '"';
        } else {
            json += "null";
        }
    }
    void Medium(std::string_view name, uint8_t code) {
        const std::string_view medium = MediumName(code);
        if (medium.empty()) {
            Name(name) += "null";
        } else {
            AppendJsonString(Name(name), medium);
        }
    }
    // A member whose value the caller appends next.
    std::string& Name(std::string_view name) {
        json += members++ > 0 ? separator : std::string_view();
        json += '"';
        json += name;
        json += "\": ";
        return json;
    }
    // `close` goes before the closing brace (a line break and indentation, or nothing).
    void End(std::string_view close = {}) {
        json += close;
        json += '}';
    }

private:
    std::string& json;
    std::string_view separator;
    int members = 0;
};

// One track of a record, on one line.
void AddRecordTrack(std::string& json, const TTrack& track, int number) {
    TJsonObject object(json, ", ");
    object.Number("number", number);
    object.Text("title", track.Title());
    object.Text("artist", track.Artist());
    object.Time("time", track.Time());
    object.End();
}

void AddRecord(std::string& json, const TRecord& record) {
    TJsonObject object(json, ",\n      ");
    json += "\n      ";
    object.Text("title", record.Title());
    object.Text("artist", record.Artist());
    object.Medium("medium", record.Medium());
    object.Number("pieces", record.Pieces());
    object.Time("totalTime", record.TotalTime());
    object.Boolean("compilation", record.Compilation());
    object.Text("notes", record.Notes());
    object.Text("textFile", record.TextFile());
    object.Name("tracks") += '[';
    for (int n = 1; n <= record.TrackCount(); ++n) {
        json += n > 1 ? ",\n        " : "\n        ";
        AddRecordTrack(json, *record.Track(n), n);
    }
    json += record.TrackCount() > 0 ? "\n      ]" : "]";
    object.End("\n    ");
}

// One track found, with its record, on one line.
void AddTrack(std::string& json, const TTrack& track) {
    const std::shared_ptr<TRecord> record = track.Owner();
    TJsonObject object(json, ", ");
    object.Text("title", track.Title());
    object.Text("artist", track.Artist());
    object.Time("time", track.Time());
    if (record == nullptr) {
        object.Name("number") += "null";
        object.Name("record") += "null";
    } else {
        object.Number("number", TrackNumber(track, record.get()));
        object.Name("record");
        TJsonObject owner(json, ", ");
        owner.Text("title", record->Title());
        owner.Text("artist", record->Artist());
        owner.Medium("medium", record->Medium());
        owner.End();
    }
    object.End();
}

// `"name": [` the entries, one to a line, `]`.
template <class Entry>
void AddArray(TJsonObject& document, std::string& json, std::string_view name,
              const std::vector<std::shared_ptr<Entry>>& entries,
              void (*add)(std::string&, const Entry&)) {
    document.Name(name) += '[';
    AppendInParts(json, entries.size(), [&entries, add](std::string& part, size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            part += i == 0 ? "\n    " : ",\n    ";
            add(part, *entries[i]);
        }
    });
    json += entries.empty() ? "]" : "\n  ]";
}

} // namespace

void AppendJsonString(std::string& json, std::string_view cp437) {
    static constexpr char Hex[] = "0123456789abcdef";
    json += '"';
    for (const char c : cp437) {
        const auto byte = static_cast<uint8_t>(c);
        switch (byte) {
        case '"':
            json += "\\\"";
            break;
        case '\\':
            json += "\\\\";
            break;
        case '\b':
            json += "\\b";
            break;
        case '\f':
            json += "\\f";
            break;
        case '\n':
            json += "\\n";
            break;
        case '\r':
            json += "\\r";
            break;
        case '\t':
            json += "\\t";
            break;
        default:
            if (byte < 0x20 || byte == 0x7F) {
                json += "\\u00";
                json += Hex[byte >> 4];
                json += Hex[byte & 0xF];
            } else if (byte < 0x80) {
                json += c;
            } else {
                json += host::Cp437Utf8(byte);
            }
        }
    }
    json += '"';
}

std::string JsonString(std::string_view cp437) {
    std::string json;
    AppendJsonString(json, cp437);
    return json;
}

std::string JsonListing(const TListing& listing) {
    std::string json;
    TJsonObject document(json, ",\n  ");
    json += "\n  ";
    document.Text("name", listing.Catalogue.Name());
    document.Text("description", listing.Catalogue.Description());
    if (listing.OfTracks) {
        AddArray(document, json, "tracks", listing.Tracks, AddTrack);
    } else {
        AddArray(document, json, "records", listing.Records, AddRecord);
    }
    document.End("\n");
    json += '\n';
    return json;
}
