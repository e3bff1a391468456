// SPDX-License-Identifier: GPL-3.0-or-later
// The real terminal: the grid shown through ncursesw, keys read raw from
// standard input and decoded into PC form. One terminal per process.
#pragma once

#include <string>

#include "platform/terminal.h"

// Why the program cannot run full-screen, or "" when it can: standard input
// and output must be terminals, of at least MinimumCols x MinimumRows.
std::string TerminalStartProblem(bool inputIsTerminal, bool outputIsTerminal, int cols, int rows);
// The start-up check on the real standard input and output: the problem
// (TerminalStartProblem), "" when there is none. A terminal that tells no
// size is measured as curses measures it.
std::string CheckTerminal();

// Takes over the terminal (raw mode, the full-screen display) and returns
// it, or nullptr when it cannot be set up. From then on the terminal is
// restored on every exit: exit, a return from main, and SIGTERM,
// SIGHUP or SIGINT from outside (which end the program with status 0).
Terminal* StartTerminal();
// Hands the terminal back in its normal mode for good (before a last
// message on standard error); nothing happens when it was not taken.
void StopTerminal();

// The curses back end, for StartProgram.
inline constexpr TerminalBackEnd CursesTerminal{CheckTerminal, StartTerminal, StopTerminal};
