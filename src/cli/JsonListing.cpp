/*
 * Writes a listing as JSON text straight into the output buffer, without building the document in
 * memory first. Begin opens the outer object and its array, Record or Track adds one entry, and
 * End closes both, so the calls must come in that order. A TJsonObject writes its opening brace
 * when constructed but its closing brace only in End, so each one needs that call after its last
 * member.
 */
#include "cli/JsonListing.h"

#include "cli/ListFields.h"
#include "model/TMusicCollection.h"
#include "model/TRecord.h"
#include "model/TTrack.h"
#include "output/GlyphText.h"
#include "output/TListingPrinter.h"
#include "output/TOutputBuffer.h"

#include <algorithm>
#include <optional>

namespace {

// The most bytes one byte of a text takes in a JSON string: \u00XX.
constexpr size_t MostEscapeBytes = 6;
constexpr size_t StringPart = TOutputBuffer::MostRoom / MostEscapeBytes;

// Writes one byte of a string's text that ends a plain run (PutPlainRun) at `out`, escaped.
void PutStringByte(char*& out, char c) {
    static constexpr char Hex[] = "0123456789abcdef";
    const auto byte = static_cast<uint8_t>(c);
    switch (byte) {
    case '"':
    case '\\':
        *out++ = '\\';
        *out++ = c;
        break;
    case '\b':
        out = std::copy_n("\\b", 2, out);
        break;
    case '\f':
        out = std::copy_n("\\f", 2, out);
        break;
    case '\n':
        out = std::copy_n("\\n", 2, out);
        break;
    case '\r':
        out = std::copy_n("\\r", 2, out);
        break;
    case '\t':
        out = std::copy_n("\\t", 2, out);
        break;
    default:
        if (byte < 0x20 || byte == 0x7F) {
            out = std::copy_n("\\u00", 4, out);
            *out++ = Hex[byte >> 4];
            *out++ = Hex[byte & 0xF];
        } else {
            PutGlyph(out, byte);
        }
    }
}

// Writes the bytes of a string's text at `out`, escaped; gives the end.
char* PutStringBytes(char* out, std::string_view cp437) {
    for (size_t at = 0;; ++at) {
        // The run leaves `at` on the first byte it did not copy, or at the end of the text. That
        // byte is then escaped and the loop steps over it.
        out = PutPlainRun(out, cp437, at, '"', '\\');
        if (at == cp437.size()) {
            return out;
        }
        PutStringByte(out, cp437[at]);
    }
}

// The members of one JSON object, written one after the other.
class TJsonObject {
public:
    // `separator` goes between members: ", " on one line, or a line break and indentation.
    TJsonObject(TOutputBuffer& out, std::string_view separator) : out(out), separator(separator) {
        out.Add('{');
    }

    void Text(std::string_view name, std::string_view cp437) {
        Name(name);
        AddJsonString(out, cp437);
    }
    void Number(std::string_view name, uint64_t number) {
        Name(name);
        out.AddNumber(number);
    }
    void Boolean(std::string_view name, bool value) {
        Name(name);
        out.Add(value ? "true" : "false");
    }
    void Time(std::string_view name, TPlayTime time) {
        Name(name);
        // Tested here because PutTime writes nothing for an unknown time, which would leave an
        // empty string instead of null.
        if (PlayTimeKnown(time)) {
            // Two bytes more than the time itself, for the quotes around it.
            char* at = out.Room(MostTimeBytes + 2);
            *at = '"';
            at = PutTime(at + 1, time);
            *at = '"';
            out.Advance(at + 1);
        } else {
            out.Add("null");
        }
    }
    void Medium(std::string_view name, uint8_t code) {
        const std::string_view medium = MediumName(code);
        // A code without a name gives null, not an empty string.
        if (medium.empty()) {
            Null(name);
        } else {
            Text(name, medium);
        }
    }
    void Null(std::string_view name) {
        Name(name);
        out.Add("null");
    }
    // A member whose value the caller writes next.
    void Name(std::string_view name) {
        // The first member gets no separator; whatever should stand between the brace and it is
        // added by the caller.
        if (members++ > 0) {
            out.Add(separator);
        }
        out.Add('"');
        // Written as it stands, so a name must hold nothing that JSON would have to escape.
        out.Add(name);
        out.Add("\": ");
    }
    // `close` goes before the closing brace (a line break and indentation, or nothing).
    void End(std::string_view close = {}) {
        out.Add(close);
        out.Add('}');
    }

private:
    TOutputBuffer& out;
    std::string_view separator;
    int members = 0;
};

// One track of a record, on one line.
void AddRecordTrack(TOutputBuffer& out, const TTrack& track, int number) {
    TJsonObject object(out, ", ");
    object.Number("number", static_cast<uint64_t>(number));
    object.Text("title", track.Title());
    object.Text("artist", track.Artist());
    object.Time("time", track.Time());
    object.End();
}

class TJsonPrinter final : public TListingPrinter {
public:
    // `entries`: how many entries of the listing come before those this printer writes.
    explicit TJsonPrinter(TOutputBuffer& out, size_t entries = 0) : out(out), entries(entries) {}

    void Begin(const TListingHead& head) override {
        count = head.Count;
        // Constructed here and not with the printer, because construction already writes the
        // brace. A printer made by Part for entries alone therefore writes none.
        document.emplace(out, ",\n  ");
        out.Add("\n  ");
        if (head.Catalogue != nullptr) {
            document->Text("name", head.Catalogue->Name());
            document->Text("description", head.Catalogue->Description());
        }
        document->Name(head.OfTracks ? "tracks" : "records");
        out.Add('[');
    }

    void Record(const TRecord& record) override {
        StartEntry();
        TJsonObject object(out, ",\n      ");
        out.Add("\n      ");
        object.Text("title", record.Title());
        object.Text("artist", record.Artist());
        object.Medium("medium", record.Medium());
        object.Number("pieces", record.Pieces());
        object.Time("totalTime", record.TotalTime());
        object.Boolean("compilation", record.Compilation());
        object.Text("notes", record.Notes());
        object.Text("textFile", record.TextFile());
        object.Name("tracks");
        out.Add('[');
        for (int n = 1; n <= record.TrackCount(); ++n) {
            out.Add(n > 1 ? ",\n        " : "\n        ");
            AddRecordTrack(out, *record.Track(n), n);
        }
        // A record without tracks gives "[]" on one line; otherwise the bracket goes on a line of
        // its own.
        out.Add(record.TrackCount() > 0 ? "\n      ]" : "]");
        object.End("\n    ");
    }

    // One track found, with its record, on one line.
    void Track(const TListedTrack& track) override {
        StartEntry();
        const TRecord* record = track.Record;
        TJsonObject object(out, ", ");
        object.Text("title", track.Title);
        object.Text("artist", track.Artist);
        object.Time("time", track.Time);
        if (record == nullptr) {
            // Both members are written even without a record, so every track entry has the same
            // set of names.
            object.Null("number");
            object.Null("record");
        } else {
            object.Number("number", static_cast<uint64_t>(track.Number));
            object.Name("record");
            TJsonObject owner(out, ", ");
            owner.Text("title", record->Title());
            owner.Text("artist", record->Artist());
            owner.Medium("medium", record->Medium());
            owner.End();
        }
        object.End();
    }

    void End() override {
        // Judged by the count given to Begin, not by `entries`: when parts write the entries, this
        // printer's own `entries` does not move.
        out.Add(count == 0 ? "]" : "\n  ]");
        document->End("\n");
        out.Add('\n');
    }

    // `first` decides how the part opens: a part starting at 0 begins with a plain line break, one
    // starting at 40 with a comma. Parts joined in order thus form one array.
    std::unique_ptr<TListingPrinter> Part(TOutputBuffer& part, size_t first) const override {
        return std::make_unique<TJsonPrinter>(part, first);
    }

private:
    // Entries one to a line.
    void StartEntry() { out.Add(entries++ == 0 ? "\n    " : ",\n    "); }

    TOutputBuffer& out;
    std::optional<TJsonObject> document; // from Begin on
    // How many entries precede the next one; anything above zero puts a comma before it.
    size_t entries;
    size_t count = 0; // of the whole listing
};

} // namespace

void AddJsonString(TOutputBuffer& out, std::string_view cp437) {
    out.Add('"');
    while (!cp437.empty()) {
        // A CP437 character is a single byte, so a long text can be cut at any position without
        // splitting one.
        const size_t count = std::min(cp437.size(), StringPart);
        char* at = out.Room(count * MostEscapeBytes);
        out.Advance(PutStringBytes(at, cp437.substr(0, count)));
        cp437.remove_prefix(count);
    }
    out.Add('"');
}

std::string JsonString(std::string_view cp437) {
    std::string json;
    TOutputBuffer out(AppendingTo(json));
    AddJsonString(out, cp437);
    // The buffer appends to `json`, so it must be finished before the string is returned.
    out.Finish();
    return json;
}

std::unique_ptr<TListingPrinter> JsonListingPrinter(TOutputBuffer& out) {
    return std::make_unique<TJsonPrinter>(out);
}
