// SPDX-License-Identifier: GPL-3.0-or-later
// The six menus and the nine sheets read from the built-in definition text
// over a fresh grid and an all-zero image (GridTest), and a driver that runs the
// dispatcher until the scripted keys are used up.
#pragma once

#include "core/definition_reader.h"
#include "data/definition_text.h"
#include "radio/channel_record.h"
#include "radio/sheet_layout.h"
#include "tests/support/fake_terminal.h"
#include "tui/dispatcher.h"
#include "tui/menu_interpreter.h"
#include "tui/menu_tables.h"
#include "tui/program_state.h"
#include "tui/screen.h"
#include "tui/sheet_view.h"

class MenuTest : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    ResetMenuTables();
    ResetMenuInterpreter();
    ResetDispatcher();
    ResetSheetState();
    ResetSheetViewState();
    UseDefinitionText(BuiltInDefinitionText());
    ReadMenus();
    ReadProgramSheets();
  }
  void TearDown() override {
    ResetSheetState();
    ResetSheetViewState();
    GridTest::TearDown();
  }

  // Passes of the dispatcher until a pass waits for a key that the script
  // does not hold, or the path is back at a sheet with no keys left.
  void RunDispatcher() {
    try {
      while (!(Term.Keys.empty() && Program.MenuPath.size() == 2)) Dispatch();
    } catch (const ScriptEnded&) {
    }
  }
  // The status line's text before the label, without the blanks after it.
  static std::string StatusText() {
    const std::string text = ScreenText(Console.ScreenRows, 1, Console.ScreenCols - 21);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  // RunDispatcher, then on as the program goes on to the table view's wait
  // for the next key: the status line and the cursor cell shown.
  void RunToNextKey() {
    RunDispatcher();
    try {
      if (Program.MenuPath.size() == 2) Dispatch();
    } catch (const ScriptEnded&) {
    }
  }
};
