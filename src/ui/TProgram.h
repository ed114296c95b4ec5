#pragma once

#include "term/ScreenBackend.h"
#include "term/ScreenBuffer.h"
#include "ui/TEventSource.h"
#include "ui/TGroup.h"

#include <deque>
#include <functional>
#include <memory>

class TDeskTop;
class TWindow;

// The root of the view tree: owns the screen, reads events from the back end, and holds the
// desktop, the menu bar and the status line. One program exists at a time
// (TProgram::Application); creating one resets the framework's settings and command set.
class TProgram : public TGroup {
public:
    explicit TProgram(TScreenBackend& backend);
    ~TProgram() override;

    static TProgram* Application;

    TDeskTop* DeskTop = nullptr;
    TView* MenuBar = nullptr;    // top line
    TView* StatusLine = nullptr; // bottom line; sees every key press before any other view

    // Builds the desktop, the status line and the menu bar through the Init* functions below
    // (once). Run does it when it has not been done; a derived class whose constructor needs
    // the views calls it from its constructor body.
    void InitViews();
    virtual std::unique_ptr<TDeskTop> InitDeskTop(const TRect& bounds);
    virtual std::unique_ptr<TView> InitMenuBar(const TRect& bounds);    // none by default
    virtual std::unique_ptr<TView> InitStatusLine(const TRect& bounds); // none by default

    // The event loop; returns when cmQuit was accepted or the input has ended.
    virtual void Run();
    void GetEvent(TEvent& event) override;
    void PutEvent(const TEvent& event) override;
    // Whether an event is waiting, without waiting for one.
    bool PeekEvent();
    // Called before the program waits for input: broadcasts cmCommandSetChanged after a change
    // of the command set and redraws the status line when the help context changed.
    virtual void Idle();

    // Work that goes on while the program waits for input, such as a printout on its way to
    // the spooler. Each task runs before every wait for input and returns whether it has more
    // to do; while any is left, the wait is cut to IdleTaskTickMs so that they run again soon.
    // A task may run a modal view (a message box). Run lets the tasks finish before it
    // returns, unless the program was asked to end; those left are destroyed with the program.
    void AddIdleTask(std::function<bool()> task);
    // Runs each task once; whether any is left.
    bool RunIdleTasks();
    static constexpr int IdleTaskTickMs = 50;
    void HandleEvent(TEvent& event) override;
    void EventError(TEvent&) override {}
    const TPalette& GetPalette() const override;

    // The view when it was built completely (Valid(cmValid)); otherwise it is destroyed,
    // OutOfMemory is called and the result is null.
    template <class T>
    std::unique_ptr<T> ValidView(std::unique_ptr<T> view) {
        if (view == nullptr) {
            return nullptr;
        }
        if (!view->Valid(cmValid)) {
            view.reset();
            OutOfMemory();
            return nullptr;
        }
        return view;
    }
    virtual void OutOfMemory() {}
    // Runs view modally on the desktop; cmCancel when the view fails Valid(cmValid).
    uint16_t ExecView(TView* view) override;
    // Inserts a valid window into the desktop; null when it was not valid.
    TWindow* InsertWindow(std::unique_ptr<TWindow> window);

    // Asks for 25 lines, or 50 with smFont8x8, and follows the size the screen really has. A
    // terminal that takes the request answers with a new size at once; one that keeps its size
    // (tmux, a window that cannot grow) says nothing, so the answer is waited for only
    // ResizeAnswerMs. A later answer is still followed, as every resize is.
    virtual void SetScreenMode(uint16_t mode);
    static constexpr int ResizeAnswerMs = 500;
    // Takes the back end's current size: lays out the menu bar, desktop and status line again
    // and redraws everything.
    void ScreenResized();

    // The system asked the program to end (SIGTERM, SIGHUP, a terminal that went away). By
    // default every modal loop ends (dialogs return cmCancel) and Run returns; a program that
    // must save first overrides this and calls the base.
    virtual void TerminateRequested();
    // Keeps at once what the program must not lose, when it cannot wait until its loops have
    // ended: the system asked it to end while a command shell has the terminal (the program
    // ends only when the shell does), or an error is ending the run. Nothing by default.
    virtual void KeepWorkNow() {}
    // True once the loops are ending: after TerminateRequested or at the end of the input.
    bool Ending() const { return ending; }

    // Shows the composed screen and the text cursor of the focused view.
    void FlushScreen();
    TScreenBackend& Backend() { return backend; }
    const TScreenBuffer& Screen() const { return screen; }

protected:
    void WriteRow(int x, int y, int count, const TScreenCell* cells) override;
    void EndAllLoops() { ending = true; }

private:
    // A signal interrupted the wait for a command shell: a request to end is acted on now.
    void ShellWaitInterrupted();
    // After the loop: the tasks left run on (input is read, so that a request to end is seen,
    // but not acted on otherwise) until they are done or the program is asked to end.
    void FinishIdleTasks();
    void LayOutViews();
    // Waits up to `timeoutMs` for the screen to take a new size: true when it did (the views
    // are laid out again). Input that arrives meanwhile is kept, in order, for the loops.
    bool AwaitResize(int timeoutMs);
    void UpdateCursor();
    bool ReadInput(TEvent& event, int timeoutMs);
    void PreProcess(TEvent& event);

    TScreenBackend& backend;
    TEventSource events;
    TScreenBuffer screen;
    std::deque<TEvent> pending;
    std::deque<std::function<bool()>> idleTasks;
    bool viewsBuilt = false;
    bool ending = false;
    uint16_t lastHelpCtx = 0xFFFF;
};
