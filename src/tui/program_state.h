// SPDX-License-Identifier: GPL-3.0-or-later
// The interactive program's own state: the navigation path, the file in
// use, the chosen port, the image the sheets show and edit, and what the
// status line says. Each part of the program keeps its own state struct;
// ResetProgramState() gives a test a fresh start (the error word too).
#pragma once

#include <functional>
#include <string>

#include "core/radio_image.h"
#include "tui/edit_history.h"

struct ProgramState {
  // The error number whose message is on the status line, 0 when none
  // (the error word itself is Errors, core/errors.h).
  int ErrorShown = 0;
  // A message that takes the status line in place of the file name, as an
  // error does, until the next key ("refused: ..." after a refused entry);
  // "" when none.
  std::string StatusNotice;

  // Navigation: two-digit menu codes from the sheet to the innermost menu.
  std::string MenuPath = "68";
  std::string HomeSheet = "68";

  bool ExpertMode = false;
  std::string ProgramDirectory;
  std::string RegionFile;
  std::string UserFile;
  // The clone file in use: its name as typed or picked (the status line
  // shows it upper-cased), and its absolute path, fixed when it became the
  // current file so that browsing elsewhere never moves it. Without a user
  // file the path is NONAME.RPF in the start directory, and the file is
  // not named: no file is behind it until it has been loaded or saved.
  std::string CurrentFileName = "NONAME.RPF";
  std::string CurrentFilePath;
  bool CurrentFileNamed = false;

  int ClonePort = 1;

  // The image the sheets show and edit, and its steps for undo and redo.
  ImageState Image = StandardImage();
  EditHistory History;

  // Where the program started, and where the next shell starts.
  std::string StartDirectory = "/";
  std::string ShellDirectory = "/";
};

extern ProgramState Program;

// Starts the program-wide state afresh (tests, start-up).
void ResetProgramState();

// Makes name the current clone file: CurrentFileName, and CurrentFilePath,
// its absolute path resolved from the current directory now; the file is
// named from here on.
void TakeAsCurrentFile(const std::string& name);
// What the copy of unsaved edits names: the current file's path, or
// NONAME.RPF until a file is named.
std::string CurrentFileForCopy();

// Ends the program with the given exit status: the handler runs, then the
// process exits (restoring the terminal). The program's handler keeps
// unsaved edits; tests replace it to unwind instead.
[[noreturn]] void EndProgram(int status);
void SetEndProgramHandler(std::function<void(int)> handler);
