// SPDX-License-Identifier: GPL-3.0-or-later
// The installed program: cmake --install into a temporary prefix, and the
// program started from there finds its region files under share/rz5270.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "tests/e2e/tmux_session.h"
#include "tests/support/temp_dir.h"

namespace {

bool IsExecutable(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

TEST(InstallTest, InstalledProgramFindsItsRegionFiles) {
  TempDir prefix;
  std::string output;
  ASSERT_EQ(
      RunCommand({"cmake", "--install", RZ5270_BUILD_DIR, "--prefix", prefix.Path()}, &output), 0)
      << output;

  EXPECT_TRUE(IsExecutable(prefix / "bin/rz5270"));
  EXPECT_TRUE(IsExecutable(prefix / "bin/rz5270-sim"));
  EXPECT_FALSE(FileExists(prefix / "bin/R40_UK.INI"));
  for (const char* region : {"USA", "EUR", "FRA", "HOL", "UK"}) {
    const std::string name = std::string("R40_") + region + ".INI";
    EXPECT_EQ(ReadWholeFile(prefix / ("share/rz5270/" + name)),
              ReadWholeFile(RZ5270_SOURCE_DIR "/data/" + name))
        << name;
  }
  const std::string manual = ReadWholeFile(prefix / "share/man/man1/rz5270.1");
  EXPECT_EQ(manual.rfind(".TH RZ5270 1", 0), 0u) << manual.substr(0, 80);
  EXPECT_NE(manual.find(".SH SYNOPSIS"), std::string::npos);

  // Nothing but bin/ lies beside the installed program: the UK plan (its P4
  // on the FREE CHANNEL sheet) comes from share/rz5270.
  TmuxSession s({"/UK"}, {}, "", prefix / "bin/rz5270");
  ASSERT_TRUE(s.WaitForRow(4, "[COMMON]")) << s.StandardError() << s.ScreenText();
  ASSERT_TRUE(s.WaitForRow(25, "NONAME.RPF")) << s.ScreenText();
  s.SendKeys({"Escape", "S", "F"});
  ASSERT_TRUE(s.WaitForRow(4, "[FREE CHANNEL]")) << s.ScreenText();
  s.SendKeys(std::vector<std::string>(20, "Down"));
  EXPECT_TRUE(s.WaitForText("║ P4 ║     │     │     │     │ 161.42500 │ 161.42500 ║"))
      << s.ScreenText();
  s.SendKeys({"Escape", "F", "Q"});
  EXPECT_EQ(s.WaitForExit(), 0);
}

}  // namespace
