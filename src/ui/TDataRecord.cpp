/*
 * Converts control data to and from a flat byte record without tags or separators. Reader and
 * writer must therefore use the same calls, in the same order and with the same maxLen, or later
 * fields are read from the wrong place.
 */
#include "ui/TDataRecord.h"

#include <algorithm>

void TDataWriter::WriteText(const std::string& text, size_t maxLen) {
    // The length has to fit one byte, hence 255 even when maxLen is larger; the padding still
    // fills the field to maxLen.
    size_t length = std::min({text.size(), maxLen, size_t{255}});
    record.push_back(static_cast<uint8_t>(length));
    record.insert(record.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
    record.insert(record.end(), maxLen - length, 0);
}

void TDataWriter::WriteWord(uint16_t value) {
    record.push_back(static_cast<uint8_t>(value & 0xFF));
    record.push_back(static_cast<uint8_t>(value >> 8));
}

void TDataWriter::WriteLong(uint32_t value) {
    WriteWord(static_cast<uint16_t>(value & 0xFFFF));
    WriteWord(static_cast<uint16_t>(value >> 16));
}

void TDataWriter::WriteBytes(const uint8_t* bytes, size_t count) {
    record.insert(record.end(), bytes, bytes + count);
}

uint8_t TDataReader::NextByte() {
    if (position >= record.size()) {
        failed = true;
        return 0;
    }
    return record[position++];
}

std::string TDataReader::ReadText(size_t maxLen) {
    size_t length = std::min<size_t>(NextByte(), maxLen);
    std::string text;
    // Consumes the whole field whatever its length: with maxLen 8 and a stored length of 3, nine
    // bytes pass and three are returned.
    for (size_t i = 0; i < maxLen; ++i) {
        bool present = position < record.size();
        uint8_t c = NextByte();
        if (i < length && present) {
            text.push_back(static_cast<char>(c));
        }
    }
    return text;
}

uint16_t TDataReader::ReadWord() {
    // Separate statements fix the order, low byte first: 34 12 reads as 0x1234.
    uint16_t low = NextByte();
    uint16_t high = NextByte();
    return static_cast<uint16_t>(low | (high << 8));
}

uint32_t TDataReader::ReadLong() {
    uint32_t low = ReadWord();
    uint32_t high = ReadWord();
    return low | (high << 16);
}

void TDataReader::ReadBytes(uint8_t* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        bytes[i] = NextByte();
    }
}

void TDataReader::Skip(size_t count) {
    for (size_t i = 0; i < count; ++i) {
        NextByte();
    }
}
