// duvizo_dialogdemo: the dialog controls on a real terminal, for the end-to-end tests and for
// looking at. F2 opens the dialog, Alt-X ends the program.
#include "TDialogDemoApp.h"
#include "term/TCursesBackend.h"

#include <cstdio>
#include <exception>

int main() {
    try {
        TCursesBackend backend;
        TDialogDemoApp app(backend);
        app.Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "duvizo_dialogdemo: %s\n", e.what());
        return 1;
    }
    return 0;
}
