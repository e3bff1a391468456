// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: the command line, the program-wide tables and defaults, the
// starting image, and the interactive start-up that ends in the dispatcher.
#pragma once

#include <string>
#include <vector>

struct TerminalBackEnd;

inline const std::string UsageLine =
    " usage: rz5270 [userfile[.RPF]] /EUR /FRA /HOL /UK [/USA] /EXPERT";

// At most nine arguments are looked at; the rest are dropped. Returns the
// number of tokens kept.
int ParseCommandLine(const std::vector<std::string>& arguments, std::vector<std::string>& tokens);

enum class CommandLineOutcome { Run, Help, Version, Usage };

// Applies the tokens: a region option sets RegionFile, /EXPERT sets
// ExpertMode, any other token is the user file (".RPF" added when its name
// has no "."). Usage for an option not in the list or more than one region
// option; Help for -h or --help, Version for --version (the first of them).
CommandLineOutcome ReadCommandLine(const std::vector<std::string>& tokens);

// Reads the error texts, memory ranges and transfer blocks from the
// definition text in use, and builds the channel name table.
void ReadProgramTables();

// The first image: the user file, else the region default file. Returns
// false when the region default file cannot be loaded; an error of the
// user file stays pending in LastError. The user file becomes the current
// file; without one, NONAME.RPF in the current directory does.
bool LoadStartingImage();

// 1 when the display takes bright backgrounds (and so box-drawing frames).
int ProbeColourDisplay();

// The whole screen again after the terminal changed size: the sheet with
// its cursor kept in view, the open menus over it, the status line. Returns
// false, drawing nothing, while a cell editor, a file dialog or the shell
// has the screen: the path cannot draw them, so their picture is kept.
bool RedrawAfterResize();

// The whole start-up in order, then the dispatcher for ever, on the
// terminal of backEnd (main passes the curses one).
[[noreturn]] void StartProgram(int argc, char** argv, const TerminalBackEnd& backEnd);
