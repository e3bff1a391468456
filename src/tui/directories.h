// SPDX-License-Identifier: GPL-3.0-or-later
// The current directory, changing it, and Quit.
#pragma once

#include <string>

// Clears LastError, then reads the current directory: absolute, with a
// leading "/" and no trailing "/" (the root is "/"). A current directory
// that has been removed gives 76. Returns the error.
int GetCurrentDirectory(std::string& directory);

// Clears LastError; removes a trailing "/" (unless the directory is the
// root, also in the caller's string) and changes into the directory,
// resolved ignoring case; relative names start from the current directory.
// A "\" is part of a name here: typed text is read by the dialog first.
// A missing directory gives 76. Returns the error.
int ChangeDirectory(std::string& directory);

// Back to the directory the program was started from, clear the screen and
// end the program with status 0.
[[noreturn]] void Quit();
