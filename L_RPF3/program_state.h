// Program-wide state shared by every module: error word, navigation path,
// file names, clone link defaults and the tables read at start-up.
// Each module keeps its own state struct; this one holds what the library
// needs and the program fills in at start-up. ResetProgramState() gives a
// test a fresh start.
#pragma once

#include <array>
#include <functional>
#include <string>

struct ProgramState {
  // Error word: 0 = none, otherwise an error number 1-78.
  int LastError = 0;
  // The error number whose message is on the status line, 0 when none.
  int ErrorShown = 0;
  // Message per error number, entries 0-78.
  std::array<std::string, 79> ErrorText{};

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

  std::string ModelCode = "1542";
  std::string ModelRevision = "0001";
  int ClonePort = 1;
  int CloneBaud = 1200;

  // 141 three-character channel labels for the channel numbers 0-140.
  std::string ChannelNameTable;

  // Where the program started, and where the next shell starts.
  std::string StartDirectory = "/";
  std::string ShellDirectory = "/";
};

extern ProgramState Program;

// Starts the program-wide state afresh (tests, start-up).
void ResetProgramState();

// Ends the program with the given exit status: the handler runs, then the
// process exits (restoring the terminal). The program's handler keeps
// unsaved edits; tests replace it to unwind instead.
[[noreturn]] void EndProgram(int status);
void SetEndProgramHandler(std::function<void(int)> handler);
