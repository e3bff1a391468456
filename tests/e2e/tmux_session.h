// SPDX-License-Identifier: GPL-3.0-or-later
// The built program in a real terminal: a private tmux server with one
// 80 x 25 pane running rz5270, driven with send-keys and read back with
// capture-pane (80 x 24 when asked). The exit status, standard error and the terminal modes
// before and after the run are kept in a temporary directory.
#pragma once

#include <string>
#include <utility>
#include <vector>

class TmuxSession {
 public:
  using Environment = std::vector<std::pair<std::string, std::string>>;

  // The program ("" = RZ5270_BINARY) with its arguments, the variables
  // added to its environment, and the directory it starts in ("" = this
  // session's temporary directory). Standard error is kept in a file for
  // StandardError(), or left on the terminal (for programs the tested one
  // starts, such as a shell, whose prompt goes there).
  explicit TmuxSession(const std::vector<std::string>& arguments = {},
                       const Environment& environment = {},
                       const std::string& workingDirectory = "", const std::string& program = "",
                       bool standardErrorToFile = true, int rows = 25);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // tmux key names: "Escape", "Enter", "Up", "C-c", "F1" ...
  void SendKeys(const std::vector<std::string>& keys);
  // Characters typed one by one, as they are.
  void Type(const std::string& text);
  // Waits until the program sleeps waiting for a key (or timeoutMs passed).
  void WaitForIdle(int timeoutMs = 3000);

  // Gives the terminal a new size (it starts at 80 x rows).
  void Resize(int cols, int rows);
  // Closes the window, as a user closes a terminal: its processes get SIGHUP.
  void KillWindow();

  // The screen rows, each as UTF-8 text padded with blanks to the width.
  std::vector<std::string> Screen();
  // The cells first..first+count-1 of a row (1-based), as UTF-8.
  std::string Cells(int row, int first, int count);
  // Where the terminal's cursor stands (1-based), shown or hidden.
  void Cursor(int& row, int& column);
  // The whole screen as one text, rows separated by line ends (for failure
  // messages).
  std::string ScreenText();

  // Waits until text appears anywhere on the screen, or on one row.
  bool WaitForText(const std::string& text, int timeoutMs = 5000);
  bool WaitForRow(int row, const std::string& text, int timeoutMs = 5000);
  // Waits until the screen stops changing for quietMs.
  void WaitForQuiet(int quietMs = 150, int timeoutMs = 5000);

  // The process id of the program (the pane wrapper's child), 0 when none.
  int ProgramPid();

  // Waits for the program to end: its exit status, -1 when it did not end.
  int WaitForExit(int timeoutMs = 5000);
  std::string StandardError() const;
  // "stty -g" of the terminal before the program ran and after it ended.
  std::string TerminalModesBefore() const;
  std::string TerminalModesAfter() const;

  // The temporary directory of this session (for files a test needs).
  const std::string& Directory() const { return dir_; }
  // The archive the program keeps its copies in unless the environment
  // given names another: a folder of that directory, made when needed.
  std::string Archive() const { return dir_ + "/archive"; }

 private:
  std::string Tmux(const std::vector<std::string>& args);
  // The process id of the pane's wrapper, "" when there is none.
  std::string PanePid();
  std::string dir_;
  std::string socket_;
  int cols_ = 80, rows_ = 25;
  int program_ = 0;  // the program's process id, once seen
};

// Waits until the process is gone (or timeoutMs passed): true when it is.
bool Gone(int pid, int timeoutMs = 2000);

// Runs a program with arguments (no shell in between) to its end: its exit
// status (-1 when it could not run or was killed) and, when asked for, its
// standard output. Standard error is dropped.
int RunCommand(const std::vector<std::string>& args, std::string* output = nullptr);
