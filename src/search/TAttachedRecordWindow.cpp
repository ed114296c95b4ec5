/*
 * Keeps at most one record view window attached to a result window. Show destroys the previous one
 * before inserting the next, while Keep gives the window up and clears the pointer, so that the
 * destructor no longer reaches it.
 */
#include "search/TAttachedRecordWindow.h"

#include "search/ResultWindows.h"
#include "ui/TDeskTop.h"
#include "ui/TProgram.h"

TAttachedRecordWindow::~TAttachedRecordWindow() {
    DestroyWindow();
}

void TAttachedRecordWindow::DestroyWindow() {
    DestroyResultWindow(window);
    window = nullptr;
}

void TAttachedRecordWindow::Show(std::shared_ptr<TRecord> record, std::string_view title,
                                 TView* resultWindow) {
    DestroyWindow();
    TDeskTop* desktop = TProgram::Application->DeskTop;
    auto shown = std::make_unique<TRecordWindow>(std::move(record), title, view);
    // Inserted while it cannot be selected, so that the focus stays where it is.
    shown->Options &= ~ofSelectable;
    window = desktop->Insert(std::move(shown));
    if (resultWindow != nullptr && resultWindow->Owner == desktop) {
        resultWindow->MakeFirst();
    }
    window->Options |= ofSelectable;
}

void TAttachedRecordWindow::Keep() {
    if (window == nullptr) {
        return;
    }
    window->MoveTo(window->Origin.x + 2, window->Origin.y);
    // CloseResultWindow closes only linked windows, so this one stays open when the search ends.
    window->Linked = false;
    window->Select();
    window = nullptr;
}
