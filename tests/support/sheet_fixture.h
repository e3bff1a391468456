// SPDX-License-Identifier: GPL-3.0-or-later
// GridTest with the built-in definition text, the nine sheets and a fresh
// sheet buffer: what every test of the sheets starts from.
#pragma once

#include <string>

#include "base/cp437.h"
#include "core/definition_reader.h"
#include "data/definition_text.h"
#include "radio/sheet_layout.h"
#include "tests/support/fake_terminal.h"
#include "tui/program_state.h"
#include "tui/screen.h"
#include "tui/sheet_view.h"

class SheetTest : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    ResetSheetState();
    ResetSheetViewState();
    UseDefinitionText(BuiltInDefinitionText());
  }
  void TearDown() override {
    ResetSheetState();
    ResetSheetViewState();
    GridTest::TearDown();
  }
  // Reads the sheets with or without the expert rows.
  void ReadAllSheets(bool expert) {
    Program.ExpertMode = expert;
    ReadProgramSheets();
  }
  // A screen row's text from column first on, as UTF-8 for readable checks.
  static std::string Row(int row, int first = 1, int last = -1) {
    return Cp437ToUtf8(ScreenText(row, first, last));
  }
  // Runs the table view of a sheet until the scripted keys run out.
  std::string RunTableView(int sheetCode) {
    std::string key;
    try {
      key = TableView(sheetCode);
    } catch (const ScriptEnded&) {
      key = "(script ended)";
    }
    return key;
  }
};
