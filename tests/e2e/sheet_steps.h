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

// File / Save (S) or Load (L): waits for the name box to show its starting
// text, types name over it (the first character typed replaces it) and,
// once the box shows it, Enter. Each step waits for the screen to answer
// the one before.
inline void FileCommand(TmuxSession& s, const char* command, const std::string& shown,
                        const std::string& name) {
  s.SendKeys({"Escape", "F", command});
  ASSERT_TRUE(s.WaitForText("FILE: " + shown)) << s.ScreenText();
  s.Type(name);
  ASSERT_TRUE(s.WaitForText("FILE: " + name + " ")) << s.ScreenText();
  s.SendKeys({"Enter"});
}

inline void Save(TmuxSession& s, const std::string& shown, const std::string& name) {
  FileCommand(s, "S", shown, name);
}

inline void Load(TmuxSession& s, const std::string& name) {
  FileCommand(s, "L", "*.RPF", name);
}
