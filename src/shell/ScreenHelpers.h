#pragma once

namespace host {
class TPrinter;
}

// Whether the printer takes output: feeds it one empty line and tells whether that worked.
bool PrinterReady(host::TPrinter& printer);

// Whether the screen is in its tall mode (43 lines or more).
bool ExtendedVideoMode();
