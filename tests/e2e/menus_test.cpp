// SPDX-License-Identifier: GPL-3.0-or-later
// The menus in the built program, in a real terminal (tmux, 80 x 25).
#include <gtest/gtest.h>

#include "tests/e2e/tmux_session.h"

namespace {

// The items fill rows 4 to 11, eight of them, so the bottom border falls on row 12; a ninth item
// would push it down and fail the last check.
TEST(MenusTest, EscRightEnterOpensTheScreenBoxBelowItsItem) {
  TmuxSession s;
  ASSERT_TRUE(s.WaitForRow(25, "NONAME.RPF")) << s.ScreenText();
  s.SendKeys({"Escape"});
  ASSERT_TRUE(s.WaitForRow(1, "TOP MENU")) << s.ScreenText();
  s.SendKeys({"Right", "Enter"});
  ASSERT_TRUE(s.WaitForRow(4, " Common     ")) << s.ScreenText();
  // WaitForRow can return while later rows are still being drawn, so the output settles before
  // single cells are read.
  s.WaitForQuiet();
  EXPECT_EQ(s.Cells(2, 14, 8), " Screen ");
  EXPECT_EQ(s.Cells(3, 12, 14), "┌────────────┐") << s.ScreenText();
  EXPECT_EQ(s.Cells(4, 12, 14), "│ Common     │");
  EXPECT_EQ(s.Cells(11, 13, 12), " WX      ch ");
  EXPECT_EQ(s.Cells(12, 12, 14), "└────────────┘") << "eight items without /EXPERT";
}

// Ctrl-C arrives while the port box is open, so a box must pass the key on as a quit.
TEST(MenusTest, CtrlCInThePortBoxQuits) {
  TmuxSession s;
  ASSERT_TRUE(s.WaitForRow(25, "NONAME.RPF")) << s.ScreenText();
  s.SendKeys({"Escape", "C", "R"});
  ASSERT_TRUE(s.WaitForRow(6, " Port #1 ")) << s.ScreenText();
  s.SendKeys({"C-c"});
  EXPECT_EQ(s.WaitForExit(), 0);
  EXPECT_EQ(s.TerminalModesAfter(), s.TerminalModesBefore());
}

}  // namespace
