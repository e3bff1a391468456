#include "RZ5270/menu_commands.h"

#include <string>

#include "L_RPF3/clone_protocol.h"
#include "L_RPF3/dos_shell.h"
#include "L_RPF3/program_state.h"
#include "RZ5270/dispatcher.h"
#include "RZ5270/screen_print.h"

namespace {
// Back to the table view of the path's sheet.
void BackToSheet() {
  Program.MenuPath = Program.MenuPath.substr(0, 2);
  Dispatcher.Redraw = -1;
}

void DosCommand() {
  DosShell();
  BackToSheet();
}

// The sheet is rebuilt from what was read.
void ReadFromRadio() {
  RunClone(CloneDirection::Read, Program.ModelCode, Program.ModelRevision, Program.CloneBaud,
           Program.ClonePort);
  BackToSheet();
  Dispatcher.OldPath = "";
}

// Print keeps its box open: only the command code leaves the path.
void CurrentCommand() {
  PrintScreen();
  Program.MenuPath.erase(Program.MenuPath.size() - 2);
  Dispatcher.Redraw = -1;
}
}  // namespace

bool IsMenuCommandCode(int code) {
  switch (code) {
    case 11:
    case 12:
    case 13:
    case 14:
    case 31:
    case 32:
    case 41:
      return true;
    default:
      return false;
  }
}

void RunMenuCommand(int code) {
  switch (code) {
    case 13:
      DosCommand();
      break;
    case 32:
      ReadFromRadio();
      break;
    case 41:
      CurrentCommand();
      break;
    default:
      // Load, Save, Quit and PC -> TR are wired in as their services land;
      // meanwhile they fall back to the sheet.
      BackToSheet();
      break;
  }
}
