// SPDX-License-Identifier: GPL-3.0-or-later
// Every signal the program handles, in one place. What a handler needs is
// published before the signal can come, and a handler calls only
// async-signal-safe functions (write, tcsetattr, close, unlink, open, mkdir,
// alarm, raise, _exit, ...).
//
// - SIGTERM, SIGHUP, SIGINT: the terminal is given back, what signal_path.h
//   holds is undone, the last words start-up registered are said on
//   standard error (the program's keep its unsaved edits), and the program
//   ends with status 0. While the shell
//   runs, SIGINT belongs to it and is let pass.
// - SIGSEGV, SIGBUS, SIGFPE, SIGABRT: the same, then the signal's default
//   action ends the program.
// - SIGTSTP: the terminal is given back and the program stops (as other
//   full-screen programs do); SIGCONT takes raw mode and the full-screen
//   display again and asks for a redraw. While the shell runs neither signal
//   touches the terminal, which is the shell's.
// - SIGWINCH: asks for the terminal to be measured again.
// Requests reach the program through a descriptor that becomes readable.
//
// A program without a full-screen terminal (rz5270-cli) may instead count
// SIGINT and SIGTERM, so that a transfer decides itself when to stop.
#pragma once

#include <termios.h>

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
// Puts the default handlers back; the terminal is no longer the program's.
void ReleaseTerminalSignals();
// True between TakeTerminalSignals and ReleaseTerminalSignals.
bool TerminalSignalsTaken();
// The program ends on its own: SIGTERM, SIGHUP and SIGINT wait from here
// on, so that none cuts the end short (they are never taken).
void HoldEndSignals();

// Readable when a request below is waiting; -1 when there is none.
int SignalRequestDescriptor();
enum SignalRequest : int {
  NoRequest = 0,
  MeasureAgain = 1,     // the window changed its size
  TakeScreenAgain = 2,  // the program was stopped and continued
};
// The requests that came since the last call (bits), emptying the descriptor.
int TakeSignalRequests();

// Counts SIGINT and SIGTERM from now on instead of ending the program;
// the count starts at 0.
void CountEndSignals();
// How many have come since CountEndSignals, and the first one's number
// (SIGINT or SIGTERM; 0 while none came).
int EndSignalCount();
int FirstEndSignal();
// Readable once a counted signal came; TakeEndSignalWakes empties it.
int EndSignalDescriptor();
void TakeEndSignalWakes();
