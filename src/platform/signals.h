// SPDX-License-Identifier: GPL-3.0-or-later
// Every signal the program handles, in one place. What a handler needs is
// published before the signal can come, and a handler calls only
// async-signal-safe functions (write, tcsetattr, close, unlink, open, mkdir,
// alarm, raise, sigprocmask, _exit, ...). Every signal whose default action
// would end the program ends it through the same path:
//
// - SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGXCPU, SIGVTALRM,
//   SIGPROF, SIGPWR and SIGALRM: the terminal is given back, what
//   signal_path.h holds is undone, the last words start-up registered are
//   said on standard error (the interactive program's keep its unsaved
//   edits), and the program ends with status 0. While
//   the shell runs, SIGINT and SIGQUIT belong to it and are let pass.
// - SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGILL, SIGTRAP and SIGSYS: the same,
//   then the signal's default action ends the program.
// - SIGPIPE and SIGXFSZ are ignored, so that a write meeting them fails
//   with its error (EPIPE, EFBIG) instead.
// While one of these handlers runs, every signal handled here waits, SIGALRM
// excepted: it bounds the last words (StartAlarmBound). A crash signal that
// came meanwhile ends the program once the copy of unsaved edits is complete.
//
// - SIGTSTP: the terminal is given back and the program stops (as other
//   full-screen programs do); SIGCONT takes raw mode and the full-screen
//   display again and asks for a redraw. While the shell runs neither signal
//   touches the terminal, which is the shell's.
// - SIGWINCH: asks for the terminal to be measured again.
// Requests reach the program through a descriptor that becomes readable.
//
// A program without a full-screen terminal (rz5270-cli) may instead count
// SIGINT, SIGTERM, SIGHUP and SIGQUIT, so that a transfer decides itself
// when to stop; every other signal above then ends it at once with its
// default action, after undoing what signal_path.h holds.
#pragma once

#include <signal.h>
#include <termios.h>

#include <span>
#include <string_view>

// What the handlers write to leave and to take again the full-screen display.
struct ScreenBytes {
  std::string_view Leave;  // attributes off, cursor normal, main screen
  std::string_view Enter;  // the full-screen display again
};

// What a program says last when a signal ends it: called at most once, after
// the terminal is given back; returns the line for standard error ("" for
// none). It runs inside a signal handler, so it must be async-signal-safe.
using LastWords = const char* (*)();
void SetLastWords(LastWords words);

// To be called before curses starts: curses keeps out of SIGTSTP only when
// it finds it handled already; otherwise it puts in its own handler and
// ignores SIGTSTP around every screen update, which loses a stop sent then.
// SIGTSTP is ignored until TakeTerminalSignals handles it.
void KeepCursesOffStopSignal();
// Installs the handlers for a terminal now taken: shellMode is the mode to
// give back, rawMode the program's own. Replaces any handler curses put in.
void TakeTerminalSignals(const termios& shellMode, const termios& rawMode,
                         const ScreenBytes& bytes);
// The program's raw mode changed (taken again after the shell).
void PublishRawMode(const termios& rawMode);
// True while the shell has the terminal: the handlers leave it alone.
void HandTerminalOver(bool toShell);
// The terminal is no longer the program's: SIGTSTP, SIGCONT and SIGWINCH
// go back to their defaults. The handlers of the signals that end the
// program stay (with no terminal to give back), and so do the ignored ones.
void ReleaseTerminalSignals();
// True between TakeTerminalSignals and ReleaseTerminalSignals.
bool TerminalSignalsTaken();
// The signals that end the program as SIGTERM does (see above).
std::span<const int> EndSignalNumbers();
// The program ends on its own: those signals wait from here on, so that
// none cuts the end short (they are never taken); SIGALRM excepted, which
// bounds the last words.
void HoldEndSignals();

// The last words of the program (the copy of unsaved edits) run between
// these two. The crash signals wait meanwhile, so that a crash ends the
// program only once they are complete; HoldCrashSignals gives the mask to
// put back.
sigset_t HoldCrashSignals();
void PutBackSignalMask(const sigset_t& mask);
// alarm(1) bounds them: when a second passes first, SIGALRM writes
// timeoutLine (kept by the caller) on standard error and ends the program
// at once with status 142, as SIGALRM's default action did, also inside a
// handler of the signals above.
void StartAlarmBound(const char* timeoutLine);
void EndAlarmBound();

// Readable when a request below is waiting; -1 when there is none.
int SignalRequestDescriptor();
enum SignalRequest : int {
  NoRequest = 0,
  MeasureAgain = 1,     // the window changed its size
  TakeScreenAgain = 2,  // the program was stopped and continued
};
// The requests that came since the last call (bits), emptying the descriptor.
int TakeSignalRequests();

// Counts SIGINT, SIGTERM, SIGHUP and SIGQUIT from now on instead of
// ending the program; the count starts at 0. Every other signal that would
// end the program undoes what signal_path.h holds first.
void CountEndSignals();
// How many have come since CountEndSignals, and the first one's number
// (0 while none came).
int EndSignalCount();
int FirstEndSignal();
// Readable once a counted signal came; TakeEndSignalWakes empties it.
int EndSignalDescriptor();
void TakeEndSignalWakes();
