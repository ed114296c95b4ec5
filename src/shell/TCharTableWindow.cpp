/*
 * Builds the window and keeps it single. ShowCharTable first broadcasts cmLocateCharTable to the
 * desktop; an open window selects itself and clears the event, and a non-null answer from message
 * stops a second one from being made.
 */
#include "shell/TCharTableWindow.h"

#include "shell/AppCommands.h"
#include "shell/TCharGrid.h"
#include "shell/TCharInfoLine.h"
#include "ui/TDeskTop.h"
#include "ui/TProgram.h"

TCharTableWindow::TCharTableWindow() : TWindow(TRect(0, 0, 34, 12), "ASCII table", wnNoNumber) {
    Flags = wfMove | wfClose;
    Palette = wpGrayWindow;

    InfoLine = Insert(std::make_unique<TCharInfoLine>(TRect(1, 10, 33, 11)));
    InfoLine->Options |= ofFramed;
    // The grid is 33 - 1 = 32 columns by 9 - 1 = 8 rows, 256 cells; row 9 stays free between it
    // and the info line.
    Grid = Insert(std::make_unique<TCharGrid>(TRect(1, 1, 33, 9)));
    Grid->Options |= ofFramed;
    Grid->Select();
}

void TCharTableWindow::HandleEvent(TEvent& event) {
    TWindow::HandleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmLocateCharTable) {
        Select();
        ClearEvent(event);
    }
}

void ShowCharTable() {
    TProgram* program = TProgram::Application;
    if (program == nullptr || program->DeskTop == nullptr ||
        message(program->DeskTop, evBroadcast, cmLocateCharTable) != nullptr) {
        return;
    }
    auto window = std::make_unique<TCharTableWindow>();
    window->MoveTo(2, 2);
    window->HelpCtx = hcNoContext;
    program->InsertWindow(std::move(window));
}
