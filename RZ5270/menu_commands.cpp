#include "RZ5270/menu_commands.h"

#include "L_RPF3/program_state.h"
#include "RZ5270/dispatcher.h"

namespace {
// Back to the table view of the path's sheet.
void BackToSheet() {
  Program.MenuPath = Program.MenuPath.substr(0, 2);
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

// The commands' own work is wired in as each service becomes available;
// meanwhile a command falls back to the sheet.
void RunMenuCommand(int) {
  BackToSheet();
  Dispatcher.Redraw = -1;
}
