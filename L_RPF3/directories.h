// Drives, the current directory, the program's own directory and Quit.
// There are no drive letters here: the current drive is the empty text.
#pragma once

#include <string>

// The current drive letter: always empty.
std::string CurrentDrive();

// Clears LastError, then reads the current directory: absolute, with a
// leading "/" and no trailing "/" (the root is "/"). A current directory
// that has been removed gives 76. Returns the error.
int GetCurrentDirectory(std::string& directory);

// Clears LastError; the empty drive (the only one) is always ready and
// gives 0, any drive letter gives 68.
int SelectDrive(const std::string& drive);

// Clears LastError; removes a trailing "/" (unless the directory is the
// root, also in the caller's string) and changes into the directory,
// resolved ignoring case; relative names start from the current directory.
// A "\" is part of a name here: typed text is read by the dialog first.
// A missing directory gives 76. Returns the error.
int ChangeDirectory(std::string& directory);

// Back to the directory the program was started from, clear the screen and
// end the program with status 0.
[[noreturn]] void Quit();

// The directory of the running program file, with a trailing "/".
std::string ProgramFileDirectory();

// Where a region default file is: next to the program, else in
// ../share/rz5270/ beside it; when neither holds it, the path next to the
// program (the one "FILE ERROR:" names).
std::string RegionFilePath(const std::string& programDirectory, const std::string& fileName);
