#pragma once

#include <string_view>
#include <termios.h>

// The signal handlers of a program that drives the terminal, and the process-wide state they
// share with it (signal handlers are process-wide, so there is one set).
//
// - SIGHUP, SIGTERM and SIGINT ask the program to end: the request is noted (EndRequested)
//   and the program keeps its work and ends as it does after a normal run.
// - Every other signal from outside whose default action ends the program (SIGQUIT, SIGUSR1,
//   SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGPWR, SIGIO, SIGPIPE, SIGSTKFLT, the
//   real-time signals) asks for the same, and is remembered: once the work is kept and the
//   terminal given back, EndByRememberedSignal ends the program by it, so that the parent sees
//   what ended it.
// - The faults a program raises itself (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS,
//   SIGABRT) give the terminal back at once and take their default action: the program cannot
//   go on.
// - SIGWINCH notes a resize; SIGXFSZ is caught and ignored, so that a write beyond the
//   file-size limit fails as a full disk does.
//
// Only async-signal-safe operations happen in the handlers; a blocked wait (poll, a child's
// end) is woken by the wake descriptor or returns EINTR.
namespace terminal_signals {

// Installs the handlers. `terminal` is the descriptor given back on a fault: `resetSequence`
// is written to it (at most 511 bytes are kept) and its modes are set back to `modes` (none
// when null).
void Install(int terminal, const termios* modes, std::string_view resetSequence);
// Puts back the handlers found before Install and closes the wake descriptor.
void Drop();

// A descriptor that becomes readable when a signal wants the program's attention; -1 when
// there is none. Drain it with DrainWake.
int WakeDescriptor();
void DrainWake();

// Whether the program has been asked to end since the request was last taken.
bool EndRequested();
// Takes the request: true once for each time it was made.
bool TakeEndRequest();
// Makes the request from the program itself (the terminal has gone away).
void RequestEnd();

// Takes a resize noted since the last call.
bool TakeResize();

// While a command shell has the terminal, SIGINT typed there is the shell's, not ours.
void SetShellRunning(bool running);

// The signal that asked the program to end and must end it (0 when none did).
int RememberedSignal();
// Ends the program by the remembered signal, with its default action; returns when there is
// none.
void EndByRememberedSignal();

} // namespace terminal_signals
