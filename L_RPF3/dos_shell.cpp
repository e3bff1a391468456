#include "L_RPF3/dos_shell.h"

#include "L_RPF3/directories.h"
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
  if (Console.Term) Console.Term->Suspend();
  std::string left = ActiveCommandInterpreter().Run();
  if (Console.Term) Console.Term->Resume();
  ClearScreen();

  RefreshDriveTable();
  if (!left.empty()) Program.ShellDirectory = left;
  if (SelectDrive(drive) == 0) ChangeDirectory(directory);
  SetUpScreen();
}
