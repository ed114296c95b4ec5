#include "search/TResultSet.h"

#include "ui/TDeskTop.h"
#include "ui/TProgram.h"

void DestroyResultWindow(TView* window) {
    // Asked of the desktop by address, so that a window already gone is never touched.
    TDeskTop* desktop = TProgram::Application != nullptr ? TProgram::Application->DeskTop : nullptr;
    if (window != nullptr && desktop != nullptr && desktop->Contains(window)) {
        desktop->Destroy(window);
    }
}
