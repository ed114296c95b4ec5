/*
 * Checks whether a terminal can be used by loading its terminfo description for a moment and
 * testing it for cursor addressing and screen size. The helpers query whichever description is
 * current, so they work only between setupterm and the restoring of the previous one.
 */
#include "term/TerminalDescription.h"

#include "host/Cp437.h"

#include <cstdlib>
#include <curses.h>
#include <sys/ioctl.h>
#include <term.h>

namespace {

// The screen size the terminal reports, else the environment's, else its description's.
void ScreenSize(int fd, int& width, int& height) {
    struct winsize size {};
    // A terminal may answer with zero rows or columns when it does not know its size; the
    // fallbacks are used then.
    if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        width = size.ws_col;
        height = size.ws_row;
        return;
    }
    const char* envColumns = std::getenv("COLUMNS");
    const char* envLines = std::getenv("LINES");
    // Text that is no number gives 0 and a missing capability gives a negative number, so both
    // fail a positive minimum.
    width = envColumns != nullptr ? std::atoi(envColumns) : tigetnum("cols");
    height = envLines != nullptr ? std::atoi(envLines) : tigetnum("lines");
}

bool HasCursorAddressing() {
    const char* value = tigetstr("cup");
    // tigetstr returns -1 as a pointer for a name that is no string capability, and null for one
    // that is absent.
    return value != nullptr && value != reinterpret_cast<char*>(-1) && *value != '\0';
}

} // namespace

std::string UnusableTerminalReason(const char* type, int outputFd, int minColumns, int minLines) {
    if (type == nullptr) {
        type = std::getenv("TERM");
    }
    if (type == nullptr || *type == '\0') {
        return "TERM is not set: the type of the terminal is not known.";
    }
    const std::string named = "TERM is \"" + host::PrintableUtf8(type) + "\"";
    TERMINAL* before = cur_term;
    int error = 0;
    // With an error pointer setupterm returns on failure; with a null one it would print a message
    // and exit the program.
    if (setupterm(type, outputFd, &error) != OK) {
        return named + ", a terminal this system has no description of.";
    }
    std::string reason;
    int width = 0;
    int height = 0;
    ScreenSize(outputFd, width, height);
    if (!HasCursorAddressing()) {
        reason = named + ", a terminal without cursor addressing.";
    } else if (width < minColumns || height < minLines) {
        reason = named + ", a terminal whose screen is of no known size or smaller than " +
                 std::to_string(minColumns) + "x" + std::to_string(minLines) + ".";
    }
    // The temporary description is freed while still current, then the caller's is made current
    // again.
    del_curterm(cur_term);
    set_curterm(before);
    return reason;
}
