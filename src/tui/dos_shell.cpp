// SPDX-License-Identifier: GPL-3.0-or-later
#include "tui/dos_shell.h"

#include "platform/services.h"
#include "platform/shell.h"
#include "platform/terminal.h"
#include "tui/directories.h"
#include "tui/program_state.h"
#include "tui/screen.h"
#include "tui/windows.h"

// Lends the terminal to the command interpreter and takes it back, returning to the directory
// noted at the start. Suspend and Resume must enclose the run.
void DosShell() {
  std::string directory;
  GetCurrentDirectory(directory);

  // A directory that has gone meanwhile leaves the shell where we stand.
  std::string shellDirectory = Program.ShellDirectory;
  ChangeDirectory(shellDirectory);

  ClearScreen();
  UpdateTerminal();
  if (Services.Terminal) Services.Terminal->Suspend();
  std::string left = Services.Shell->Run();
  if (Services.Terminal) Services.Terminal->Resume();
  ClearScreen();

  // An empty result keeps the directory used this time for the next run.
  if (!left.empty()) Program.ShellDirectory = left;
  ChangeDirectory(directory);
  SetUpScreen();
}
