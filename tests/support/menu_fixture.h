// The six menus and the nine sheets read from the built-in definition text
// over a fresh grid and an all-zero image (GridTest), and a driver that runs the
// dispatcher until the scripted keys are used up.
#pragma once

#include "L_RPF3/definition_reader.h"
#include "L_RPF3/menu_interpreter.h"
#include "L_RPF3/program_state.h"
#include "RZ5270/dispatcher.h"
#include "RZ5270/menu_tables.h"
#include "RZ5270/sheet_layout.h"
#include "RZ5270/sheet_view.h"
#include "RZ5270_R/channel_record.h"
#include "data/definition_text.h"
#include "tests/support/fake_terminal.h"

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
    ReadSheets();
    BuildChannelNameTable();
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
};
