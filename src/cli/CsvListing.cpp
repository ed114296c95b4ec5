#include "cli/CsvListing.h"

#include "cli/ListFields.h"
#include "model/TRecord.h"
#include "output/GlyphText.h"
#include "output/TListingPrinter.h"
#include "output/TOutputBuffer.h"

#include <algorithm>

namespace {

constexpr std::string_view RowEnd = "\r\n";
// The most bytes a field's text is written in at once: each byte takes at most a glyph.
constexpr size_t FieldPart = TOutputBuffer::MostRoom / MostGlyphBytes;

bool NeedsQuotes(std::string_view cp437) {
    return std::any_of(cp437.begin(), cp437.end(), [](char byte) {
        return byte == ',' || byte == '"' || byte == '\r' || byte == '\n';
    });
}

// Writes one byte of a field that ends a plain run (PutPlainRun) at `out`, a double quote
// doubled.
void PutFieldByte(char*& out, char c) {
    const auto byte = static_cast<uint8_t>(c);
    if (byte >= ' ' && byte < 0x7F) {
        *out++ = c;
        if (c == '"') {
            *out++ = c;
        }
    } else if (byte == '\r' || byte == '\n' || byte == '\t') {
        *out++ = c;
    } else {
        PutGlyph(out, byte);
    }
}

// Writes the bytes of a field at `out`, its double quotes doubled; gives the end.
char* PutFieldBytes(char* out, std::string_view cp437) {
    for (size_t at = 0;; ++at) {
        out = PutPlainRun(out, cp437, at, '"', '"');
        if (at == cp437.size()) {
            return out;
        }
        PutFieldByte(out, cp437[at]);
    }
}

// Writes the bytes of a field at `out` as long as none of them asks for quotes; gives the end,
// or nothing when one does.
char* PutUnquotedField(char* out, std::string_view cp437) {
    for (size_t at = 0;; ++at) {
        out = PutPlainRun(out, cp437, at, '"', ',');
        if (at == cp437.size()) {
            return out;
        }
        const char c = cp437[at];
        if (c == ',' || c == '"' || c == '\r' || c == '\n') {
            return nullptr;
        }
        PutFieldByte(out, c);
    }
}

void AddTime(TOutputBuffer& out, TPlayTime time) {
    char* at = out.Room(MostTimeBytes);
    out.Advance(PutTime(at, time));
}

class TCsvPrinter final : public TListingPrinter {
public:
    explicit TCsvPrinter(TOutputBuffer& out) : out(out) {}

    void Begin(const TListingHead& head) override {
        out.Add(head.OfTracks
                    ? "title,artist,time,record title,record artist,medium,track number"
                    : "title,artist,medium,pieces,tracks,total time,compilation,notes,text file");
        out.Add(RowEnd);
    }

    void Record(const TRecord& record) override {
        AddCsvField(out, record.Title());
        out.Add(',');
        AddCsvField(out, record.Artist());
        out.Add(',');
        out.Add(MediumName(record.Medium()));
        out.Add(',');
        out.AddNumber(record.Pieces());
        out.Add(',');
        out.AddNumber(static_cast<uint64_t>(record.TrackCount()));
        out.Add(',');
        AddTime(out, record.TotalTime());
        out.Add(record.Compilation() ? ",yes," : ",no,");
        AddCsvField(out, record.Notes());
        out.Add(',');
        AddCsvField(out, record.TextFile());
        out.Add(RowEnd);
    }

    void Track(const TListedTrack& track) override {
        AddCsvField(out, track.Title);
        out.Add(',');
        AddCsvField(out, track.Artist);
        out.Add(',');
        AddTime(out, track.Time);
        out.Add(',');
        if (const TRecord* record = track.Record) {
            AddCsvField(out, record->Title());
            out.Add(',');
            AddCsvField(out, record->Artist());
            out.Add(',');
            out.Add(MediumName(record->Medium()));
            out.Add(',');
            out.AddNumber(static_cast<uint64_t>(track.Number));
        } else {
            out.Add(",,,");
        }
        out.Add(RowEnd);
    }

    void End() override {}

    std::unique_ptr<TListingPrinter> Part(TOutputBuffer& part, size_t) const override {
        return std::make_unique<TCsvPrinter>(part);
    }

private:
    TOutputBuffer& out;
};

} // namespace

void AddCsvField(TOutputBuffer& out, std::string_view cp437) {
    if (cp437.size() <= FieldPart) {
        // Most fields need no quotes: written so at once, or written anew below when a byte
        // asks for them.
        char* at = out.Room(cp437.size() * MostGlyphBytes);
        if (const char* end = PutUnquotedField(at, cp437)) {
            out.Advance(end);
            return;
        }
    }
    const bool quoted = NeedsQuotes(cp437);
    if (quoted) {
        out.Add('"');
    }
    while (!cp437.empty()) {
        const size_t count = std::min(cp437.size(), FieldPart);
        char* at = out.Room(count * MostGlyphBytes);
        out.Advance(PutFieldBytes(at, cp437.substr(0, count)));
        cp437.remove_prefix(count);
    }
    if (quoted) {
        out.Add('"');
    }
}

std::string CsvField(std::string_view cp437) {
    std::string csv;
    TOutputBuffer out(AppendingTo(csv));
    AddCsvField(out, cp437);
    out.Finish();
    return csv;
}

std::unique_ptr<TListingPrinter> CsvListingPrinter(TOutputBuffer& out) {
    return std::make_unique<TCsvPrinter>(out);
}
