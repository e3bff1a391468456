// SPDX-License-Identifier: GPL-3.0-or-later
// The whole journey of a user in a real terminal: start, edit a memory
// channel, save, write the image into a transceiver, read another one back,
// quit. The transceivers are rz5270-sim on pseudo-terminals.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/e2e/tmux_session.h"
#include "tests/support/clone_sim.h"
#include "tests/support/temp_dir.h"

namespace {

const std::string RegionFiles = RZ5270_SOURCE_DIR "/data/";

// A clone file as the saver writes it: the header line and 32 data lines of
// 16 bytes at 0000, 0010 ... 01F0, upper-case hexadecimal, CR LF line ends.
void ExpectCloneFileLayout(const std::string& text) {
  ASSERT_EQ(text.size(), 10u + 32u * 40u);
  EXPECT_EQ(text.substr(0, 10), "15420001\r\n");
  for (int block = 0; block < 32; ++block) {
    std::string line = text.substr(10 + 40 * static_cast<size_t>(block), 40);
    char head[8];
    std::snprintf(head, sizeof head, "%04X10", block * 16);
    EXPECT_EQ(line.substr(0, 6), head) << "line " << block + 2;
    EXPECT_EQ(line.substr(38), "\r\n") << "line " << block + 2;
    EXPECT_EQ(line.substr(6, 32).find_first_not_of("0123456789ABCDEF"), std::string::npos)
        << "line " << block + 2 << ": " << line;
  }
}

TEST(JourneyTest, EditSaveWriteReadAndQuit) {
  TempDir work;
  CloneSim writer({"--save", work / "TR.RPF"});
  CloneSim reader({RegionFiles + "R40_EUR.INI"});
  ASSERT_FALSE(writer.Path.empty());
  ASSERT_FALSE(reader.Path.empty());
  TmuxSession s({}, {{"RZ5270_COM1", writer.Path}, {"RZ5270_COM2", reader.Path}}, work.Path());

  // Started without arguments: COMMON and the unnamed file.
  ASSERT_TRUE(s.WaitForRow(4, "[COMMON]")) << s.ScreenText();
  ASSERT_TRUE(s.WaitForRow(25, "NONAME.RPF")) << s.ScreenText();

  // Esc, Right, Enter opens the Screen menu; M shows MEMORY CHANNEL.
  s.SendKeys({"Escape", "Right", "Enter"});
  ASSERT_TRUE(s.WaitForText("Memory  ch")) << s.ScreenText();
  s.SendKeys({"M"});
  ASSERT_TRUE(s.WaitForRow(4, "[MEMORY CHANNEL]")) << s.ScreenText();
  ASSERT_TRUE(s.WaitForRow(11, "║  3 ║ USA  13  │")) << s.ScreenText();

  // On memory channel 3 the typed 7 keeps the plan; 2 and Enter store USA 72
  // and the row is drawn again from the image, its flags kept.
  s.SendKeys({"Down", "Down", "Down", "7"});
  ASSERT_TRUE(s.WaitForRow(11, "║  3 ║ USA 7    │")) << s.ScreenText();
  s.SendKeys({"2", "Enter"});
  ASSERT_TRUE(s.WaitForRow(11, "USA  72")) << s.ScreenText();
  EXPECT_EQ(s.Cells(11, 2, 47), "║  3 ║ USA  72  │     │     │  P  │     │     ║")
      << s.ScreenText();
  EXPECT_EQ(s.Cells(8, 2, 17), "║  0 ║ USA  16  │") << s.ScreenText();

  // File / Save under a new name.
  s.SendKeys({"Escape", "F", "S"});
  ASSERT_TRUE(s.WaitForText("FILE: NONAME.RPF")) << s.ScreenText();
  s.Type("trip");
  ASSERT_TRUE(s.WaitForText("FILE: trip ")) << s.ScreenText();
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForRow(25, "TRIP.RPF")) << s.ScreenText();
  EXPECT_TRUE(s.WaitForRow(4, "[MEMORY CHANNEL]")) << s.ScreenText();
  const std::string saved = ReadWholeFile(work / "trip.RPF");
  ExpectCloneFileLayout(saved);
  // The saved image is the region's with memory channel 3 (nibbles
  // 0x097-0x09B, bytes 0x4B-0x4D) rewritten, nothing else.
  const std::string region = ReadCloneFileMemory(RegionFiles + "R40_USA.INI");
  const std::string image = ReadCloneFileMemory(work / "trip.RPF");
  ASSERT_EQ(image.size(), 512u);
  ASSERT_EQ(region.size(), 512u);
  std::string unchanged = image, expected = region;
  unchanged.replace(0x4B, 3, 3, '\0');
  expected.replace(0x4B, 3, 3, '\0');
  EXPECT_EQ(unchanged, expected);
  EXPECT_NE(image.substr(0x4B, 3), region.substr(0x4B, 3));

  // Clone / PC -> TR on COM1: the transceiver gets exactly the saved image.
  s.SendKeys({"Escape", "C", "P"});
  ASSERT_EQ(writer.ReadLine(5000), "stored");
  EXPECT_EQ(ReadCloneFileMemory(work / "TR.RPF"), image);
  ASSERT_TRUE(s.WaitForRow(4, "[MEMORY CHANNEL]")) << s.ScreenText();
  EXPECT_TRUE(s.WaitForRow(25, "TRIP.RPF")) << s.ScreenText();
  EXPECT_EQ(s.Screen()[24].find("ERROR"), std::string::npos) << s.ScreenText();

  // Port #2, then Clone / PC <- TR from the other transceiver: the sheet
  // shows its memory channels.
  s.SendKeys({"Escape", "C", "R"});
  ASSERT_TRUE(s.WaitForText("Port #2")) << s.ScreenText();
  s.SendKeys({"2", "T"});
  ASSERT_TRUE(s.WaitForRow(11, "║  3 ║ INT  72  │")) << s.ScreenText();
  EXPECT_EQ(s.Cells(8, 2, 17), "║  0 ║ INT  16  │") << s.ScreenText();
  EXPECT_EQ(s.Cells(9, 2, 17), "║  1 ║ INT  06  │") << s.ScreenText();
  EXPECT_TRUE(s.WaitForRow(25, "TRIP.RPF")) << s.ScreenText();
  EXPECT_EQ(s.Screen()[24].find("ERROR"), std::string::npos) << s.ScreenText();

  // File / Quit: status 0 and the terminal as it was.
  s.SendKeys({"Escape", "F", "Q"});
  EXPECT_EQ(s.WaitForExit(), 0);
  EXPECT_FALSE(s.TerminalModesBefore().empty());
  EXPECT_EQ(s.TerminalModesAfter(), s.TerminalModesBefore());
  EXPECT_EQ(s.StandardError(), "");
}

}  // namespace
