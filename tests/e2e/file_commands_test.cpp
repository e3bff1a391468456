// SPDX-License-Identifier: GPL-3.0-or-later
// File / Load and File / Save in a real terminal, on files in a temporary
// directory the program runs in.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/e2e/sheet_steps.h"
#include "tests/e2e/tmux_session.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(FileCommandsTest, SaveUnderANewNameThenLoadItBack) {
  TempDir work;
  TmuxSession s({}, {}, work.Path());
  StartOnMemoryChannels(s);

  Save(s, "NONAME.RPF", "keep");
  ASSERT_TRUE(s.WaitForRow(25, "KEEP.RPF")) << s.ScreenText();
  ASSERT_TRUE(FileExists(work / "keep.RPF"));
  s.WaitForQuiet();
  const std::vector<std::string> kept = SheetRows(s);

  // Space steps memory channel 0 from USA 16 to the next choice; that image
  // goes to a second file.
  s.SendKeys({"Space"});
  ASSERT_TRUE(s.WaitForRow(8, "║  0 ║ WX    1  │")) << s.ScreenText();
  Save(s, "keep.RPF", "other");
  ASSERT_TRUE(s.WaitForRow(25, "OTHER.RPF")) << s.ScreenText();
  EXPECT_NE(ReadWholeFile(work / "other.RPF"), ReadWholeFile(work / "keep.RPF"));

  // Loading the first file brings its channels and its name back.
  Load(s, "keep");
  ASSERT_TRUE(s.WaitForRow(25, "KEEP.RPF")) << s.ScreenText();
  ASSERT_TRUE(s.WaitForRow(8, "║  0 ║ USA  16  │")) << s.ScreenText();
  s.WaitForQuiet();
  EXPECT_EQ(SheetRows(s), kept) << s.ScreenText();
  EXPECT_EQ(s.Cells(25, 1, 9), "KEEP.RPF ") << s.ScreenText();
}

// Files the loader refuses at their first line: nothing of them reaches the
// image.
TEST(FileCommandsTest, AMalformedFileIsRefusedAndTheSheetStaysAsItWas) {
  const std::string region = ReadWholeFile(RZ5270_SOURCE_DIR "/data/R40_EUR.INI");
  ASSERT_FALSE(region.empty());
  std::string lineFeedsOnly, otherRevision = region;
  for (char c : region)
    if (c != '\r') lineFeedsOnly += c;
  otherRevision.replace(0, 8, "15420002");
  struct Case {
    const char* What;
    std::string Text;
  };
  const Case cases[] = {
      {"line ends without CR", lineFeedsOnly},
      {"another revision", otherRevision},
      {"not a clone file", "garbage\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TempDir work;
    work.WriteFile("BAD.RPF", c.Text);
    TmuxSession s({}, {}, work.Path());
    StartOnMemoryChannels(s);
    s.WaitForQuiet();
    const std::vector<std::string> before = SheetRows(s);

    Load(s, "bad");
    ASSERT_TRUE(s.WaitForRow(25, "ERROR: Illegal format file")) << s.ScreenText();
    s.WaitForQuiet();
    EXPECT_EQ(SheetRows(s), before) << s.ScreenText();
    // The next key brings back the name in use, which the failed load left.
    s.SendKeys({"Down"});
    EXPECT_TRUE(s.WaitForRow(25, "NONAME.RPF")) << s.ScreenText();
  }
}

// Not even the superuser may create files in /sys.
TEST(FileCommandsTest, SaveWhereNoFileCanBeCreatedShowsTheError) {
  struct stat info {};
  if (stat("/sys/kernel", &info) != 0) GTEST_SKIP() << "no /sys";
  TempDir work;
  TmuxSession s({}, {}, work.Path());
  StartOnMemoryChannels(s);

  Save(s, "NONAME.RPF", "/sys/new");
  ASSERT_TRUE(s.WaitForRow(25, "ERROR: Permisson denied")) << s.ScreenText();
  EXPECT_FALSE(FileExists("/sys/NEW.RPF"));
  EXPECT_TRUE(s.WaitForRow(4, "[MEMORY CHANNEL]")) << s.ScreenText();
  s.SendKeys({"Down"});
  EXPECT_TRUE(s.WaitForRow(25, "NONAME.RPF")) << s.ScreenText();
}

// A pipe with nobody writing to it, named on the command line or typed into
// Load, is refused at once; the program stays usable.
TEST(FileCommandsTest, APipeAsTheCloneFileIsRefusedAtOnce) {
  TempDir work;
  ASSERT_EQ(mkfifo((work / "pipe.rpf").c_str(), 0600), 0);
  TmuxSession s({"pipe.rpf"}, {}, work.Path());
  ASSERT_TRUE(s.WaitForRow(25, "ERROR: Path/File access error")) << s.ScreenText();
  s.SendKeys({"Down"});
  ASSERT_TRUE(s.WaitForRow(25, "NONAME.RPF")) << s.ScreenText();
  Load(s, "pipe.rpf");
  ASSERT_TRUE(s.WaitForRow(25, "ERROR: Path/File access error")) << s.ScreenText();
  s.SendKeys({"C-c"});
  EXPECT_EQ(s.WaitForExit(), 0);
}
}  // namespace
