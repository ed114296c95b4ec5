#pragma once

#include <cstdint>
#include <string>

// A play time: a track's (minutes and seconds as stored, one byte each) or a record's total,
// whose minutes may reach beyond 255 and so are held in 16 bits. 0:00 means no time entered.
struct TPlayTime {
    uint16_t Minutes = 0;
    uint8_t Seconds = 0;

    friend bool operator==(const TPlayTime&, const TPlayTime&) = default;
};

TPlayTime MakePlayTime(uint8_t minutes, uint8_t seconds);

// False exactly for 0:00.
bool PlayTimeKnown(TPlayTime time);

// The length in seconds, by which play times are ordered.
uint32_t PlayTimeSeconds(TPlayTime time);

// "" for 0:00; otherwise the minutes right-aligned in two characters (more when they need
// them), ":" and the seconds with two digits at least: " 3:05", "12:40", "300:00".
std::string PlayTimeText(TPlayTime time);
