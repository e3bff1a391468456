// SPDX-License-Identifier: GPL-3.0-or-later
// Clone / PC <- TR and PC -> TR of the whole program against rz5270-sim,
// seen as the user sees them: the progress on the status line, the errors,
// and a sheet that keeps the image a failed read must not touch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/sheet_steps.h"
#include "tests/e2e/tmux_session.h"
#include "tests/support/clone_sim.h"
#include "tests/support/temp_dir.h"

namespace {

const std::string EurFile = RZ5270_SOURCE_DIR "/data/R40_EUR.INI";

// Reads that fail leave the image, and so the sheet, as it was: the faults
// come after the blocks of memory channels 0-3 (blocks 0-4) went by.
TEST(CloneCommandsTest, AFailedReadShowsTheErrorAndKeepsTheSheet) {
  struct Case {
    std::vector<std::string> SimArgs;
    const char* Error;
  };
  const Case cases[] = {
      {{"--bad-checksum", "6", EurFile}, "ERROR: CLONE error"},
      {{"--stop-after", "5", EurFile}, "ERROR: CLONE error"},
      {{"--skip", "7", EurFile}, "ERROR: CLONE error"},
      // The transceiver always sends every block: an early end is a fault.
      {{"--end-after", "5", EurFile}, "ERROR: CLONE error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.SimArgs[0]);
    CloneSim sim(c.SimArgs);
    ASSERT_FALSE(sim.Path.empty());
    TmuxSession s({}, {{"RZ5270_COM1", sim.Path}});
    StartOnMemoryChannels(s);
    const std::vector<std::string> before = SheetRows(s);
    s.SendKeys({"Escape", "C", "T"});
    ASSERT_TRUE(s.WaitForRow(25, c.Error)) << s.ScreenText();
    s.WaitForQuiet();
    EXPECT_EQ(SheetRows(s), before) << s.ScreenText();
    s.SendKeys({"Down"});
    EXPECT_TRUE(s.WaitForRow(25, "NONAME.RPF")) << s.ScreenText();
  }
}

TEST(CloneCommandsTest, APortThatDoesNotExistIsACloneError) {
  TempDir dir;
  TmuxSession s({}, {{"RZ5270_COM1", dir / "no-such-port"}});
  StartOnMemoryChannels(s);
  for (const char* command : {"T", "P"}) {
    s.SendKeys({"Escape", "C", command});
    EXPECT_TRUE(s.WaitForRow(25, "ERROR: CLONE error")) << command << "\n" << s.ScreenText();
    EXPECT_TRUE(s.WaitForRow(4, "[MEMORY CHANNEL]")) << s.ScreenText();
    s.SendKeys({"Down"});
    EXPECT_TRUE(s.WaitForRow(25, "NONAME.RPF")) << s.ScreenText();
  }
}

}  // namespace
