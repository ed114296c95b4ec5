// duvizo_uidemo: the text-mode framework on a real terminal, for the end-to-end tests and for
// looking at. Alt-X ends it.
#include "TDemoApp.h"
#include "term/TCursesBackend.h"

#include <cstdio>
#include <exception>

int main() {
    try {
        TCursesBackend backend;
        TDemoApp app(backend);
        app.Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "duvizo_uidemo: %s\n", e.what());
        return 1;
    }
    return 0;
}
