// SPDX-License-Identifier: GPL-3.0-or-later
#include "tui/dispatcher.h"

#include "base/text.h"
#include "tui/menu_codes.h"
#include "radio/sheet_layout.h"
#include "tui/menu_commands.h"
#include "tui/menu_interpreter.h"
#include "tui/menu_tables.h"
#include "tui/program_state.h"
#include "tui/sheet_view.h"
#include "tui/status_line.h"
#include "tui/windows.h"

// Drives the program from a path of two-character codes, the last of which says what to do next. A
// pass repeats that code until Redraw is no longer 0, then redraws from the path as it now stands.
// This state is shared with the code's actions, which may end the pass or change what counts as
// already drawn.
DispatcherState Dispatcher;

void ResetDispatcher() {
  Dispatcher = DispatcherState{};
}

namespace {
std::string LastCode(const std::string& path) {
  return path.size() < 2 ? path : path.substr(path.size() - 2);
}

void CarryOut(int code) {
  if (code == PortMenuCode) {
    Dispatcher.Redraw = RunMenu(MenuTables.Port);
    // The port follows the highlight at every step.
    Program.ClonePort = MenuTables.Port.Selection;
  } else if (MenuDef* menu = MenuForCode(code)) {
    Dispatcher.Redraw = RunMenu(*menu);
  } else if (IsMenuCommandCode(code)) {
    // Redraw is not set here: while it stays 0, the pass goes on with whatever code then ends the
    // path.
    RunMenuCommand(code);
  } else if (IsSheetCode(code)) {
    TableView(code);
    Dispatcher.Redraw = -1;
  } else {
    // An unknown code must end the pass too, or the loop in Dispatch would repeat it forever.
    Dispatcher.Redraw = -1;
  }
}

void RedrawFromPath() {
  const std::string& path = Program.MenuPath;
  const std::string last = LastCode(path);
  size_t start = 0;  // index of the first code drawn again
  // With the same last code only that one is drawn again: a path of 6 characters starts at index
  // 4.
  if (last == LastCode(Dispatcher.OldPath)) {
    start = path.size() < 2 ? 0 : path.size() - 2;
  } else if (LeadingNumber(last) > LastMenuCode) {
    ClearWorkArea();
    start = path.size() < 2 ? 0 : path.size() - 2;
  }
  DrawPathCodes(start, Dispatcher.OldPath);
}
}  // namespace

void DrawPathCodes(size_t start, const std::string& oldPath) {
  const std::string& path = Program.MenuPath;
  for (size_t i = start; i + 2 <= path.size(); i += 2) {
    const int code = LeadingNumber(path.substr(i, 2));
    if (MenuDef* menu = MenuForCode(code)) {
      DrawMenuBox(*menu);
      DrawMenuItems(*menu);
    } else if (IsSheetCode(code)) {
      DrawSheetCode(code, oldPath);
    }
  }
}

void Dispatch() {
  Dispatcher.OldPath = Program.MenuPath;
  Dispatcher.Redraw = 0;
  while (Dispatcher.Redraw == 0) {
    ShowFileStatus();
    CarryOut(LeadingNumber(LastCode(Program.MenuPath)));
  }
  RedrawFromPath();
}
