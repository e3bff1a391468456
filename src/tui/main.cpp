// SPDX-License-Identifier: GPL-3.0-or-later
// rz5270: reads, edits and writes the clone memory of the SB-R40.
#include "platform/curses/ncurses_terminal.h"
#include "tui/startup.h"

int main(int argc, char** argv) {
  StartProgram(argc, argv, CursesTerminal);
}
