/*
 * Forms the root of the view tree and connects it to the screen backend. Run builds the views,
 * draws them, runs the modal loop and then finishes the remaining idle tasks. Views draw into the
 * screen buffer through WriteRow, and FlushScreen sends it to the backend before the program waits
 * for input. GetEvent serves the pending queue first and reads the backend only when that is
 * empty, then lets PreProcess translate or drop the event. The ending flag stops the reading loops
 * here, so code that waits for events must check it.
 */
#include "ui/TProgram.h"

#include "host/CommandShell.h"
#include "term/KeyCodes.h"
#include "ui/TDeskTop.h"
#include "ui/THistoryList.h"
#include "ui/TWindow.h"
#include "ui/UiSettings.h"

TProgram* TProgram::Application = nullptr;

TProgram::TProgram(TScreenBackend& backend)
    : TGroup(TRect(0, 0, backend.Width(), backend.Height())), backend(backend), events(backend),
      screen(backend.Width(), backend.Height()) {
    Application = this;
    ResetUiSettings(backend.Height());
    ClearHistory();
    CurCommandSet = InitialCommands();
    CommandSetChanged = false;
    // The root has no owner to focus it, so its state is set directly.
    State = sfVisible | sfSelected | sfFocused | sfModal | sfActive;
    Options = 0;
    // The callback captures this, so the destructor has to unregister it.
    host::OnShellWaitInterrupted([this] { ShellWaitInterrupted(); });
}

TProgram::~TProgram() {
    idleTasks.clear();
    ReleaseDestroyedViews(true);
    // Children are destroyed here and not left to the base destructor, which runs after the
    // members of this class, such as the screen buffer, are gone.
    DestroyChildren();
    ReleaseDestroyedViews(true);
    // If a newer program has taken over, both the pointer and the shell callback belong to it and
    // stay.
    if (Application == this) {
        Application = nullptr;
        host::OnShellWaitInterrupted(nullptr);
    }
}

// ---------------------------------------------------------------------------------------------
// Views

void TProgram::InitViews() {
    // A second call must not insert a second set of views.
    if (viewsBuilt) {
        return;
    }
    viewsBuilt = true;
    TRect r = GetExtent();
    // The lower right corner is exclusive. On an 80 by 25 screen the menu bar gets row 0, the
    // desktop rows 1 to 23 and the status line row 24.
    TRect deskRect(r.a.x, r.a.y + 1, r.b.x, r.b.y - 1);
    if (auto desk = InitDeskTop(deskRect)) {
        DeskTop = Insert(std::move(desk));
    }
    if (auto status = InitStatusLine(TRect(r.a.x, r.b.y - 1, r.b.x, r.b.y))) {
        StatusLine = Insert(std::move(status));
    }
    if (auto menu = InitMenuBar(TRect(r.a.x, r.a.y, r.b.x, r.a.y + 1))) {
        MenuBar = Insert(std::move(menu));
    }
    if (DeskTop != nullptr) {
        DeskTop->Select();
    }
    Awaken();
}

std::unique_ptr<TDeskTop> TProgram::InitDeskTop(const TRect& bounds) {
    return std::make_unique<TDeskTop>(bounds);
}

std::unique_ptr<TView> TProgram::InitMenuBar(const TRect&) {
    return nullptr;
}

std::unique_ptr<TView> TProgram::InitStatusLine(const TRect&) {
    return nullptr;
}

const TPalette& TProgram::GetPalette() const {
    return ProgramPalette();
}

uint16_t TProgram::ExecView(TView* view) {
    if (view == nullptr || !view->Valid(cmValid)) {
        return cmCancel;
    }
    // A view already inserted in the program runs here; others run inside the desktop, if there is
    // one.
    if (DeskTop != nullptr && view->Owner != this) {
        return DeskTop->ExecView(view);
    }
    return TGroup::ExecView(view);
}

TWindow* TProgram::InsertWindow(std::unique_ptr<TWindow> window) {
    window = ValidView(std::move(window));
    // On this path a window still held by the pointer is destroyed on return, so callers must not
    // keep a raw pointer to it.
    if (window == nullptr || DeskTop == nullptr) {
        return nullptr;
    }
    return DeskTop->Insert(std::move(window));
}

// ---------------------------------------------------------------------------------------------
// Screen

void TProgram::LayOutViews() {
    TRect r = GetExtent();
    if (MenuBar != nullptr) {
        MenuBar->ChangeBounds(TRect(r.a.x, r.a.y, r.b.x, r.a.y + 1));
    }
    if (StatusLine != nullptr) {
        StatusLine->ChangeBounds(TRect(r.a.x, r.b.y - 1, r.b.x, r.b.y));
    }
    if (DeskTop != nullptr) {
        DeskTop->ChangeBounds(TRect(r.a.x, r.a.y + 1, r.b.x, r.b.y - 1));
    }
}

void TProgram::ScreenResized() {
    int w = backend.Width();
    int h = backend.Height();
    // The buffer takes its new size before the views are laid out and redrawn, since WriteRow
    // clips against it.
    screen.Resize(w, h);
    FollowScreenLines(h);
    ChangeBounds(TRect(0, 0, w, h));
    LayOutViews();
    InvalidateBuffer();
    DrawView();
}

void TProgram::SetScreenMode(uint16_t mode) {
    const int lines = (mode & smFont8x8) ? 50 : 25;
    // Waits only when the height has to change; otherwise no resize answer is due.
    if (backend.RequestLines(lines) && lines != backend.Height()) {
        AwaitResize(ResizeAnswerMs);
    }
    ScreenMode = mode;
    ScreenResized(); // the mode follows the lines the screen really has
}

bool TProgram::AwaitResize(int timeoutMs) {
    const uint32_t start = backend.MilliSeconds();
    while (!ending) {
        // Unsigned subtraction keeps the result right when the counter wraps: from 0xFFFFFFF0 to
        // 0x10 is 32 ms.
        const auto waited = static_cast<int32_t>(backend.MilliSeconds() - start);
        if (waited >= timeoutMs) {
            return false;
        }
        TEvent event;
        // Only the time left is passed on, so other events cannot prolong the wait: with a limit
        // of 500 and 120 gone, it is 380.
        switch (events.Read(event, timeoutMs - waited)) {
        case TEventSource::Result::Event:
            pending.push_back(event); // read in its turn, after the answer
            break;
        case TEventSource::Result::Resize:
            ScreenResized();
            FlushScreen();
            return true;
        case TEventSource::Result::Terminate:
            TerminateRequested();
            return false;
        case TEventSource::Result::Ended:
            ending = true;
            return false;
        case TEventSource::Result::Timeout:
            return false;
        }
    }
    return false;
}

void TProgram::WriteRow(int x, int y, int count, const TScreenCell* cells) {
    if (y < 0 || y >= screen.Height()) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        // Clips cell by cell: with x = -2 and count = 5, cells 2 to 4 land in columns 0 to 2.
        if (x + i >= 0 && x + i < screen.Width()) {
            screen.At(x + i, y) = cells[i];
        }
    }
}

void TProgram::UpdateCursor() {
    TView* v = this;
    // Follows the focused Current views down to the innermost one, which owns the cursor.
    while (auto* g = dynamic_cast<TGroup*>(v)) {
        if (g->Current == nullptr || !(g->Current->State & sfFocused)) {
            break;
        }
        v = g->Current;
    }
    bool visible =
        v != this && (v->State & sfCursorVis) && v->Exposed() && v->GetExtent().Contains(v->Cursor);
    // The cursor shows only where the focused view itself can be seen.
    TPoint p = v->Cursor;
    for (TView* c = v; visible && c->Owner != nullptr; c = c->Owner) {
        // Turns p into the owner's coordinates at each step, so at the top it is a screen
        // position. A cursor at (3, 2) in a view at (10, 5), in a window at (4, 1), on a desktop
        // at (0, 1), ends at (17, 9).
        p += c->Origin;
        visible = c->Owner->GetExtent().Contains(p) && !c->Owner->IsCovered(c, p);
    }
    if (visible) {
        backend.SetCursor(p.x, p.y,
                          (v->State & sfCursorIns) ? TCursorShape::Block : TCursorShape::Underline);
    } else {
        backend.SetCursor(0, 0, TCursorShape::Hidden);
    }
}

void TProgram::FlushScreen() {
    backend.Flush(screen);
    UpdateCursor();
}

// ---------------------------------------------------------------------------------------------
// Events

void TProgram::Run() {
    InitViews();
    DrawView();
    Execute();
    FinishIdleTasks();
}

void TProgram::AddIdleTask(std::function<bool()> task) {
    idleTasks.push_back(std::move(task));
}

bool TProgram::RunIdleTasks() {
    // A task is taken out while it runs: one that runs a modal view comes back here from that
    // view's loop, where the others go on.
    for (size_t round = idleTasks.size(); round > 0 && !idleTasks.empty(); --round) {
        // The starting count limits the pass, so a task put back at the end does not keep it
        // going. The emptiness test is needed too, as a nested pass may have shortened the queue.
        std::function<bool()> task = std::move(idleTasks.front());
        idleTasks.pop_front();
        if (task()) {
            idleTasks.push_back(std::move(task));
        }
    }
    return !idleTasks.empty();
}

void TProgram::FinishIdleTasks() {
    while (!ending && RunIdleTasks()) {
        FlushScreen();
        TEvent ignored;
        // Input is dropped at this stage, but the read paces the loop and still handles resizes
        // and termination.
        ReadInput(ignored, IdleTaskTickMs);
    }
}

void TProgram::TerminateRequested() {
    EndAllLoops();
}

void TProgram::ShellWaitInterrupted() {
    // Asks the backend directly, because this runs from the shell wait and not from a read of the
    // event source.
    if (backend.TakeTerminateRequest()) {
        TerminateRequested();
        KeepWorkNow();
    }
}

void TProgram::PutEvent(const TEvent& event) {
    // Goes behind events already waiting, and GetEvent delivers it before reading new input.
    pending.push_back(event);
}

bool TProgram::ReadInput(TEvent& event, int timeoutMs) {
    while (!ending) {
        switch (events.Read(event, timeoutMs)) {
        case TEventSource::Result::Event:
            return true;
        // A resize is no event for the caller: it is handled here and the read starts again with
        // the full timeout.
        case TEventSource::Result::Resize:
            ScreenResized();
            FlushScreen();
            break;
        case TEventSource::Result::Terminate:
            TerminateRequested();
            return false;
        case TEventSource::Result::Ended:
            ending = true;
            return false;
        case TEventSource::Result::Timeout:
            return false;
        }
    }
    return false;
}

bool TProgram::PeekEvent() {
    if (pending.empty()) {
        TEvent event;
        if (ReadInput(event, 0)) {
            // Parked so that GetEvent still delivers it; PreProcess runs only then.
            pending.push_back(event);
        }
    }
    return !pending.empty();
}

void TProgram::PreProcess(TEvent& event) {
    // The status line converts its keys (and takes clicks on itself) before anyone else.
    if (StatusLine != nullptr && Contains(StatusLine)) {
        bool onStatusLine = (event.what & evMouseDown) &&
                            StatusLine->MouseInView(event.mouse.where) &&
                            !IsCovered(StatusLine, MakeLocal(event.mouse.where));
        if ((event.what & evKeyDown) || onStatusLine) {
            StatusLine->HandleEvent(event);
        }
    }
    // A disabled command cannot be issued.
    if (event.what == evCommand && !CommandEnabled(event.message.command)) {
        event.what = evNothing;
    }
}

void TProgram::GetEvent(TEvent& event) {
    ReleaseDestroyedViews();
    event = TEvent{};
    if (!pending.empty()) {
        event = pending.front();
        pending.pop_front();
    } else if (!ending) {
        // Idle and the tasks may redraw, so they come before the flush; the screen is then current
        // during the wait.
        Idle();
        const bool busy = RunIdleTasks();
        FlushScreen();
        // With tasks left the wait is short, so they get another turn. The event may then stay
        // evNothing, which callers must expect.
        ReadInput(event, busy ? IdleTaskTickMs : -1);
    }
    if (event.what != evNothing) {
        PreProcess(event);
    }
}

void TProgram::Idle() {
    if (CommandSetChanged) {
        // Cleared before the broadcast, so a change made by one of its receivers is announced on
        // the next idle pass.
        CommandSetChanged = false;
        message(this, evBroadcast, cmCommandSetChanged, nullptr);
    }
    uint16_t helpCtx = GetHelpCtx();
    if (helpCtx != lastHelpCtx) {
        lastHelpCtx = helpCtx;
        if (StatusLine != nullptr) {
            StatusLine->DrawView();
        }
    }
}

void TProgram::HandleEvent(TEvent& event) {
    if (event.what == evKeyDown) {
        // Alt-1..Alt-9 select the window with that number.
        char c = keys::AltCharOf(event.keyDown.keyCode);
        // The digit becomes the window number, '3' giving 3. If no window answers, the key goes on
        // to the views as usual.
        if (c >= '1' && c <= '9' && DeskTop != nullptr &&
            message(DeskTop, evBroadcast, cmSelectWindowNum, static_cast<int32_t>(c - '0')) !=
                nullptr) {
            ClearEvent(event);
            return;
        }
    }
    TGroup::HandleEvent(event);
    // Tested after the views have seen the command, so one that clears it keeps the program
    // running.
    if (event.what == evCommand && event.message.command == cmQuit) {
        EndModal(cmQuit);
        ClearEvent(event);
    }
}
