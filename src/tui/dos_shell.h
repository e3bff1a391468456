// SPDX-License-Identifier: GPL-3.0-or-later
// The Dos command: the user's command interpreter and back.
#pragma once

// Runs the command interpreter in ShellDirectory with the terminal in its
// normal mode, learns the directory the user left it in for the next run,
// returns to the program's own directory and sets the screen up again.
// LastError holds the outcome of the return to the program's directory.
void DosShell();
