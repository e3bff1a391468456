/*
 * Lends the terminal to a command interpreter: the current drive and directory are noted first,
 * the shell starts in its own remembered directory, and the screen is rebuilt once the terminal
 * has been resumed.
 */
#include "L_RPF3/dos_shell.h"

#include "L_RPF3/directories.h"
#include "L_RPF3/platform/services.h"
#include "L_RPF3/platform/shell.h"
#include "L_RPF3/platform/terminal.h"
#include "L_RPF3/program_state.h"
#include "L_RPF3/screen.h"
#include "L_RPF3/windows.h"

void DosShell() {
  std::string drive = CurrentDrive();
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

  if (!left.empty()) Program.ShellDirectory = left;
  // The directory is restored only once its drive is selected again.
  if (SelectDrive(drive) == 0) ChangeDirectory(directory);
  SetUpScreen();
}
