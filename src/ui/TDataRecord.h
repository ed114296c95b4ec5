#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A dialog's data record: the data of its controls one after the other, in insertion order.
// Texts take a length byte and MaxLen bytes, clusters 16-bit values, numbers 32-bit values,
// all little-endian as the catalogue files have them.
using TDataRecord = std::vector<uint8_t>;

// Appends fields to a data record.
class TDataWriter {
public:
    explicit TDataWriter(TDataRecord& target) : record(target) {}

    // A length byte and exactly maxLen bytes: the text cut to maxLen, then zeros.
    void WriteText(const std::string& text, size_t maxLen);
    void WriteWord(uint16_t value);
    void WriteLong(uint32_t value);
    void WriteBytes(const uint8_t* bytes, size_t count);

private:
    TDataRecord& record;
};

// Reads fields from a data record in the order they were written. Reading past the end gives
// zeros and empty texts and sets Failed(), so a short record cannot crash a dialog.
class TDataReader {
public:
    explicit TDataReader(const TDataRecord& source) : record(source) {}

    // The text stored with a length byte and maxLen bytes; a stored length above maxLen is cut.
    std::string ReadText(size_t maxLen);
    uint16_t ReadWord();
    uint32_t ReadLong();
    void ReadBytes(uint8_t* bytes, size_t count);
    void Skip(size_t count);

    size_t Position() const { return position; }
    bool AtEnd() const { return position >= record.size(); }
    bool Failed() const { return failed; }

private:
    uint8_t NextByte();

    const TDataRecord& record;
    size_t position = 0;
    bool failed = false;
};
