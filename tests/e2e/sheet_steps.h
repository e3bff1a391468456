// SPDX-License-Identifier: GPL-3.0-or-later
// Steps that several end-to-end tests share.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/tmux_session.h"

// The sheet rows: everything above the status line.
inline std::vector<std::string> SheetRows(TmuxSession& s) {
  std::vector<std::string> rows = s.Screen();
  rows.pop_back();
  return rows;
}

// From the start screen of the USA plan to the MEMORY CHANNEL sheet, whose
// rows differ between the region plans; returns once the screen is still.
inline void StartOnMemoryChannels(TmuxSession& s) {
  ASSERT_TRUE(s.WaitForRow(4, "[COMMON]")) << s.ScreenText();
  s.SendKeys({"Escape", "S", "M"});
  ASSERT_TRUE(s.WaitForRow(4, "[MEMORY CHANNEL]")) << s.ScreenText();
  ASSERT_TRUE(s.WaitForRow(8, "║  0 ║ USA  16  │")) << s.ScreenText();
  s.WaitForQuiet();
}
