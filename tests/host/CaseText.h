#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// A text as the short, quoted name of a parameterised test case: printable ASCII as it is and
// every other byte as \xNN, so that names stay on one line and readable in any terminal. Long
// texts are cut, marked with "...", to keep the test list narrow.
inline std::string QuotedCaseText(std::string_view text, size_t most = 36) {
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        std::string shown(1, c);
        if (byte < 0x20 || byte >= 0x7F) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            shown = hex;
        } else if (c == '"' || c == '\\') {
            shown = std::string("\\") + c;
        }
        if (quoted.size() + shown.size() > most) {
            return quoted + "\"...";
        }
        quoted += shown;
    }
    return quoted + '"';
}
