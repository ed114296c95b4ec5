/*
 * Makes, measures and formats play times as plain values, with no shared state.
 */
#include "model/TPlayTime.h"

TPlayTime MakePlayTime(uint8_t minutes, uint8_t seconds) {
    return {minutes, seconds};
}

bool PlayTimeKnown(TPlayTime time) {
    return time.Minutes != 0 || time.Seconds != 0;
}

uint32_t PlayTimeSeconds(TPlayTime time) {
    // Cannot overflow: the largest value, 65535 minutes and 255 seconds, gives 3932355.
    return time.Minutes * 60U + time.Seconds;
}

std::string PlayTimeText(TPlayTime time) {
    if (!PlayTimeKnown(time)) {
        return {};
    }
    std::string minutes = std::to_string(time.Minutes);
    if (minutes.size() < 2) {
        minutes.insert(0, 1, ' ');
    }
    std::string seconds = std::to_string(time.Seconds);
    if (time.Seconds < 10) {
        seconds.insert(0, 1, '0');
    }
    return minutes + ':' + seconds;
}
