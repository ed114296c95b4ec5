/*
 * Answers two yes-or-no questions, about the printer and about the screen mode.
 */
#include "shell/ScreenHelpers.h"

#include "host/TPrinter.h"
#include "ui/UiSettings.h"
#include "ui/ViewFlags.h"

bool PrinterReady(host::TPrinter& printer) {
    return printer.Ready();
}

bool ExtendedVideoMode() {
    return (ScreenMode & smFont8x8) != 0;
}
