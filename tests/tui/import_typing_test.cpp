// SPDX-License-Identifier: GPL-3.0-or-later
// rz5270-cli import against the sheets' key dialogues: a CSV line leaves
// the clone file as typing its value into that cell leaves the image.
#include <gtest/gtest.h>

#include "core/clone_file.h"
#include "radio/memory_map.h"
#include "radio/sheet_layout.h"
#include "tests/support/cli_process.h"
#include "tests/support/temp_dir.h"
#include "tests/tui/edit_fixture.h"

namespace {

const std::string Sp = Key::Space;

class ImportTypingTest : public EditTest {
 protected:
  const std::string Base = std::string(RZ5270_BUILD_DIR) + "/R40_USA.INI";
  TempDir Dir;
};

// The CHANNEL entry clears DUP and keeps the plan (or WX) of the cell for a
// first digit, a DSC row gets its checksum afresh, a box that takes no
// blank drops it; what typing refuses, import refuses.
TEST_F(ImportTypingTest, AnEditChangesWhatTypingChanges) {
  const struct {
    const char* Line;
    SheetCell Cell;
    std::vector<std::string> Keys;  // what a user types for the value
  } cases[] = {
      {"MEMORY CHANNEL,0,CHANNEL,USA 72", {MemoryChannelSheet, ChannelColumn, 0}, Typed("USA 72")},
      {"MEMORY CHANNEL,1,CHANNEL,72", {MemoryChannelSheet, ChannelColumn, 1}, Typed("72")},
      {"MEMORY CHANNEL,9,CHANNEL,5", {MemoryChannelSheet, ChannelColumn, 9}, Typed("5")},
      {"MEMORY CHANNEL,9,CHANNEL,10", {MemoryChannelSheet, ChannelColumn, 9}, Typed("10")},
      {"MEMORY CHANNEL,9,CHANNEL,16", {MemoryChannelSheet, ChannelColumn, 9}, Typed("16")},
      {"MEMORY CHANNEL,9,CHANNEL,usa 16", {MemoryChannelSheet, ChannelColumn, 9}, Typed("usa 16")},
      {"MEMORY CHANNEL,DSCM,CHANNEL,INT 70",
       {MemoryChannelSheet, ChannelColumn, 26},
       Typed("INT 70")},
      {"MEMORY CHANNEL,3,LOW PWR,", {MemoryChannelSheet, LowPowerColumn, 3}, {Sp}},
      {"INT CHANNEL,60,LOCK-OUT,l", {IntChannelSheet, 7, 0}, {"l"}},
      {"COMMON,BEEP,VALUE,off", {CommonSheet, CommonRightColumn, 1}, Typed("off")},
      {"COMMON,DSC ID,VALUE,0012345678", {CommonSheet, CommonLeftColumn, 0}, Typed("0012345678")},
      {"COMMON,DSC ID,VALUE,366123456", {CommonSheet, CommonLeftColumn, 0}, Typed("366123456")},
      {"COMMON,U TIME DIFFER,VALUE,-5:30", {CommonSheet, CommonRightColumn, 6}, Typed("-5:30")},
      {"COMMON,U TIME DIFFER,VALUE,5 30", {CommonSheet, CommonRightColumn, 6}, Typed("5 30")},
      {"COMMON,U TIME DIFFER,VALUE,1 2:3 0", {CommonSheet, CommonRightColumn, 6}, Typed("1 2:3 0")},
      {"FREE CHANNEL,P9,TX FREQ. [MHz],156.05",
       {FreeChannelSheet, TxFrequencyColumn, 23},
       Typed("156.05")},
      {"EXPERT,SCAN TIMER,CONDITION,ON", {ExpertSheet, ConditionColumn, 2}, Typed("ON")},
      {"EXPERT,WATCH TIMER(ms),CONDITION,255", {ExpertSheet, ConditionColumn, 6}, Typed("255")},
  };
  const std::string base = ReadWholeFile(Base);
  for (const auto& c : cases) {
    ASSERT_EQ(LoadCloneFile(Program.Image, Base, "1542", "0001"), 0);
    OnSheet(c.Cell.Sheet);
    Edit(c.Cell.ColumnCode, c.Cell.Row, c.Keys);
    const std::string typed = CloneFileText(Program.Image, "1542", "0001");

    Dir.WriteFile("in.csv", std::string("sheet,row,column,value\n") + c.Line + "\n");
    std::remove((Dir / "out.RPF").c_str());
    const CliOutcome run =
        RunCliProgram({"import", "--base", Base, "-o", Dir / "out.RPF", Dir / "in.csv"});
    if (typed == base) {
      EXPECT_EQ(run.Status, 3) << c.Line << ": typing stores nothing";
      EXPECT_FALSE(FileExists(Dir / "out.RPF")) << c.Line;
    } else {
      ASSERT_EQ(run.Status, 0) << c.Line << ": " << run.Err;
      EXPECT_EQ(ReadWholeFile(Dir / "out.RPF"), typed) << c.Line;
    }
  }
}

}  // namespace
