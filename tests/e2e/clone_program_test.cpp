// SPDX-License-Identifier: GPL-3.0-or-later
// The clone link in the built program, in a real terminal (tmux, 80 x 25),
// against the simulated transceiver: the Clone menu, the progress line, the
// rebuilt sheet, and Esc from the real keyboard during a read.
#include <gtest/gtest.h>

#include <vector>

#include "tests/e2e/tmux_session.h"
#include "tests/support/clone_sim.h"

namespace {

const std::string UsaPlan = RZ5270_BUILD_DIR "/R40_USA.INI";

// The sheet area: rows 4-24.
std::vector<std::string> Sheet(TmuxSession& s) {
  std::vector<std::string> screen = s.Screen();
  return {screen.begin() + 3, screen.end() - 1};
}

// The MEMORY CHANNEL sheet of a program started on the EUR plan, with the
// simulator on COM1.
void OpenMemorySheet(TmuxSession& s) {
  ASSERT_TRUE(s.WaitForRow(25, "NONAME.RPF")) << s.ScreenText();
  s.SendKeys({"Escape", "S", "M"});
  ASSERT_TRUE(s.WaitForRow(4, "[MEMORY CHANNEL]")) << s.ScreenText();
  s.WaitForQuiet();
}

std::vector<std::string> UsaMemorySheet() {
  TmuxSession usa({"/USA"});
  OpenMemorySheet(usa);
  return Sheet(usa);
}

TEST(CloneProgramTest, ReadRebuildsTheSheetFromTheTransceiver) {
  CloneSim sim({UsaPlan});
  ASSERT_FALSE(sim.Path.empty());
  TmuxSession s({"/EUR"}, {{"RZ5270_COM1", sim.Path}});
  OpenMemorySheet(s);
  const std::vector<std::string> usa = UsaMemorySheet();
  ASSERT_NE(Sheet(s), usa) << "the two plans must differ on this sheet";

  s.SendKeys({"Escape", "C", "T"});
  ASSERT_TRUE(s.WaitForRow(25, "NONAME.RPF")) << s.ScreenText();
  s.WaitForQuiet();
  EXPECT_EQ(Sheet(s), usa) << s.ScreenText();
}

TEST(CloneProgramTest, EscFromTheKeyboardTerminatesAPacedRead) {
  CloneSim sim({"--pace", UsaPlan});
  TmuxSession s({"/EUR"}, {{"RZ5270_COM1", sim.Path}});
  OpenMemorySheet(s);
  const std::vector<std::string> before = Sheet(s);

  s.SendKeys({"Escape", "C", "T"});
  ASSERT_TRUE(s.WaitForRow(25, "Receiving oo")) << s.ScreenText();
  s.SendKeys({"Escape"});
  ASSERT_TRUE(s.WaitForRow(25, "ERROR: Clone terminated", 1000)) << s.ScreenText();
  s.WaitForQuiet();
  EXPECT_EQ(Sheet(s), before) << "a terminated read leaves the image as it was";
}

TEST(CloneProgramTest, NothingOnThePortIsACloneError) {
  TmuxSession s({"/EUR"}, {{"RZ5270_COM1", "/dev/null"}});
  ASSERT_TRUE(s.WaitForRow(25, "NONAME.RPF")) << s.ScreenText();
  s.SendKeys({"Escape", "C", "P"});
  EXPECT_TRUE(s.WaitForRow(25, "ERROR: CLONE error")) << s.ScreenText();
}

}  // namespace
