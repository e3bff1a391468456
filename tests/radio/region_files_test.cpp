// SPDX-License-Identifier: GPL-3.0-or-later
// The region default files in data/: they are what the generator writes from
// the region plans, and read back through the codec they show each region's
// channel plan.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/clone_file.h"
#include "core/radio_image.h"
#include "core/transceiver_model.h"
#include "radio/cell_text.h"
#include "radio/channel_record.h"
#include "radio/finish_image.h"
#include "radio/memory_map.h"
#include "tests/support/test_image.h"
#include "tui/program_state.h"
#include "tui/screen.h"

namespace {

// The same names serve for the generator's output directory and for data/, so a region added to
// the generator is tested only once it is listed here.
const char* const RegionFiles[] = {"R40_USA.INI", "R40_EUR.INI", "R40_FRA.INI", "R40_HOL.INI",
                                   "R40_UK.INI"};

// Read in binary so the comparison is of exact bytes, line ends included. A file that can't be
// opened reads as an empty string.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The files in the source tree, not the copies in the build directory.
std::string DataFile(const std::string& name) {
  return std::string(RZ5270_SOURCE_DIR) + "/data/" + name;
}

TEST(RegionFiles, AreWhatTheGeneratorWritesFromThePlans) {
  // An array and not a pointer to a literal, because mkdtemp writes the name it chose over the
  // X's.
  char pattern[] = "/tmp/rz5270-regions-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string directory = pattern;
  // The quotes keep a path with blanks in it as one word for the shell. The generator must have
  // been built before this test runs.
  const std::string command = std::string("'") + RZ5270_BUILD_DIR +
                              "/tools/region_files/make_region_files' '" + directory + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  for (const char* name : RegionFiles) {
    // EXPECT lets the loop go on, so one run names each file that differs.
    EXPECT_EQ(FileBytes(directory + "/" + name), FileBytes(DataFile(name)))
        << name << " differs from the generator's output; rebuild it with the target "
        << "regenerate_region_files";
  }
  std::filesystem::remove_all(directory);
}

class RegionFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    Image = StandardImage();
    ResetConsole();
  }
  // Loads over whatever Image holds: StandardImage for the first file of a test, the region loaded
  // before it for the next.
  void Load(const char* name) {
    ASSERT_EQ(LoadCloneFile(Image, DataFile(name), ModelCode, ModelRevision), 0) << name;
  }
};

// The text a sheet shows in one cell.
std::string Cell(int sheet, int columnCode, int row) {
  int width = CellWidth(columnCode);
  return FormatCell(Image, sheet, columnCode, row, width, true);
}

// Rows of the channel sheets: channel n of 1-28 (left half) or 60-88 (right
// half), "A" rows after their channel.
int PlanRow(int channel, bool a = false) {
  // Two rows to a channel, counted from the start of its half: 1 is row 0, 1A row 1, 22A row 43,
  // and 70 row 20. Channels 29 to 59 have no row here and must not be passed.
  return 2 * (channel <= 28 ? channel - 1 : channel - 60) + a;
}
// Channels 1 and 60 share row 0, so the column tells them apart: a flag of the right half has the
// code of the left one plus 6. Use it with PlanRow for any channel from 60 up.
int Column(int channel, int flagColumn) {
  return channel <= 28 ? flagColumn : flagColumn + 6;
}

TEST_F(RegionFileTest, EveryFileIsFinishedAndCarriesNoIdentity) {
  for (const char* name : RegionFiles) {
    SCOPED_TRACE(name);
    Load(name);
    // Kept to show that finishing changes nothing: the files are stored already finished, so
    // loading one and finishing it gives the same bytes.
    const std::string loaded = Image.RadioImage;
    FinishImage(Image);
    EXPECT_EQ(Image.RadioImage, loaded);
    // Row 3 is INDIVIDUAL ADDR. A file that gave a cell like this a value would hand the same
    // identity to each radio set up from it.
    for (int row : {0, 3, 4}) EXPECT_EQ(Cell(CommonSheet, CommonLeftColumn, row), " OFF      ");
    EXPECT_EQ(Cell(CommonSheet, CommonRightColumn, 0), "       300");
    EXPECT_EQ(Cell(CommonSheet, CommonRightColumn, 6), "      0:00");
  }
}

TEST_F(RegionFileTest, UnusedFreeChannelsHoldAPlainFrequency) {
  const int p1 = 15;  // FREE rows: F1-F7, L1-L3, C1-C4, E1, P1 ...
  for (const char* name : RegionFiles) {
    SCOPED_TRACE(name);
    Load(name);
    // P1 to P9, rows 15 to 23. The UK file is let off row 18, which is P4.
    for (int row = p1; row < p1 + 9; ++row) {
      if (std::string(name) == "R40_UK.INI" && row == p1 + 3) continue;  // P4 is M2
      EXPECT_EQ(Cell(FreeChannelSheet, RxFrequencyColumn, row), "156.00000") << row;
      EXPECT_EQ(Cell(FreeChannelSheet, TxFrequencyColumn, row), "156.00000") << row;
    }
  }
}

TEST_F(RegionFileTest, BothPlansKeepChannel16OpenAnd70ForDscOutOfTheScan) {
  for (const char* name : RegionFiles) {
    SCOPED_TRACE(name);
    Load(name);
    for (int sheet : {IntChannelSheet, UsaChannelSheet}) {
      // Channel 16 is in the left half, so its flag needs no shift; 70 and 71 are in the right
      // half and go through Column.
      EXPECT_EQ(Cell(sheet, ChInhibitColumn, PlanRow(16)), " ") << sheet;
      EXPECT_EQ(Cell(sheet, Column(70, TxInhibitColumn), PlanRow(70)), "I") << sheet;
      EXPECT_EQ(Cell(sheet, Column(70, LockOutColumn), PlanRow(70)), "L") << sheet;  // no scan
      EXPECT_EQ(Cell(sheet, Column(70, ChInhibitColumn), PlanRow(70)), " ") << sheet;
      // The neighbouring channel shows that the lock-out belongs to 70 and isn't simply set down
      // the column.
      EXPECT_EQ(Cell(sheet, Column(71, LockOutColumn), PlanRow(71)), " ") << sheet;
    }
    EXPECT_EQ(Cell(MemoryChannelSheet, ChannelColumn, 25), "     16 ");  // CH16
    // The CH16 cell shows no plan: the record must still be the region's.
    ChannelRecord ch16;
    // Reads the record itself, from nibble 0x1BB, because the text "     16 " is the same for both
    // plans. The flag must be set for the European regions and clear for USA.
    DecodeChannel(Image, 0x1BB, 0, ch16);
    EXPECT_EQ(ch16.International != 0, std::string(name) != "R40_USA.INI");
  }
}

TEST_F(RegionFileTest, UsaFileHoldsTheUsaPlanAndWeather) {
  Load("R40_USA.INI");
  EXPECT_EQ(Cell(MemoryChannelSheet, ChannelColumn, 24), "USA  09 ");  // CALL
  EXPECT_EQ(Cell(MemoryChannelSheet, ChannelColumn, 0), "USA  16 ");
  EXPECT_EQ(Cell(MemoryChannelSheet, ChannelColumn, 26), "USA  70 ");  // DSCM
  EXPECT_EQ(Cell(MemoryChannelSheet, ChannelColumn, 27), "USA  16 ");  // DSCS
  EXPECT_EQ(Cell(MemoryChannelSheet, ChannelColumn, 23), "INHIBIT ");
  // The plain channel and its A row are separate entries: in this plan 22A, row 43, is open while
  // 22, row 42, is inhibited.
  EXPECT_EQ(Cell(UsaChannelSheet, ChInhibitColumn, PlanRow(22, true)), " ");  // 22A
  EXPECT_EQ(Cell(UsaChannelSheet, ChInhibitColumn, PlanRow(22)), "I");
  EXPECT_EQ(Cell(UsaChannelSheet, LowPowerColumn, PlanRow(13)), "P");
  EXPECT_EQ(Cell(UsaChannelSheet, Column(67, LowPowerColumn), PlanRow(67)), "P");
  EXPECT_EQ(Cell(UsaChannelSheet, DuplexColumn, PlanRow(20)), "D");
  EXPECT_EQ(Cell(UsaChannelSheet, TxInhibitColumn, PlanRow(15)), "I");
  // WX channel n is on row n - 1. The first nine are open and the tenth is inhibited.
  for (int wx = 1; wx <= 10; ++wx) {
    EXPECT_EQ(Cell(WxChannelSheet, ChInhibitColumn, wx - 1), wx <= 9 ? " " : "I") << wx;
  }
  EXPECT_EQ(Cell(CommonSheet, CommonRightColumn, 4), " ON       ");  // WX ALERT
}

TEST_F(RegionFileTest, EuropeanFilesHoldTheInternationalPlanWithoutWeather) {
  for (const char* name : {"R40_EUR.INI", "R40_FRA.INI", "R40_HOL.INI", "R40_UK.INI"}) {
    SCOPED_TRACE(name);
    Load(name);
    EXPECT_EQ(Cell(MemoryChannelSheet, ChannelColumn, 24), "INT  16 ");  // CALL
    EXPECT_EQ(Cell(MemoryChannelSheet, ChannelColumn, 26), "INT  70 ");  // DSCM
    EXPECT_EQ(Cell(IntChannelSheet, DuplexColumn, PlanRow(1)), "D");
    EXPECT_EQ(Cell(IntChannelSheet, DuplexColumn, PlanRow(6)), " ");
    EXPECT_EQ(Cell(IntChannelSheet, ChInhibitColumn, PlanRow(1, true)), "I");  // no 1A
    // The private sheet begins at channel 29, so row 0 is 29 itself.
    EXPECT_EQ(Cell(IntPrivateSheet, ChInhibitColumn, 0), "I");  // 29 is not in the plan
    for (int wx = 1; wx <= 10; ++wx) EXPECT_EQ(Cell(WxChannelSheet, ChInhibitColumn, wx - 1), "I");
    EXPECT_EQ(Cell(CommonSheet, CommonRightColumn, 4), " OFF      ");  // WX ALERT
  }
}

TEST_F(RegionFileTest, HolFileFollowsTheInlandRules) {
  Load("R40_HOL.INI");
  EXPECT_EQ(Cell(CommonSheet, CommonLeftColumn, 6), " INHIBIT  ");  // TX without ATIS
  // A sample from both halves that takes in their first and last channels, 1 and 28, 60 and 88.
  // Channel 16, below, must stay without the flag.
  for (int channel : {1, 10, 13, 28, 60, 77, 88}) {
    EXPECT_EQ(Cell(IntChannelSheet, Column(channel, LowPowerColumn), PlanRow(channel)), "P")
        << channel;
  }
  EXPECT_EQ(Cell(IntChannelSheet, LowPowerColumn, PlanRow(16)), " ");
  // The EUR file is the counterpart: the same two cells differ there, so the low power and the
  // INHIBIT are shown to be the inland region's own.
  Load("R40_EUR.INI");
  EXPECT_EQ(Cell(IntChannelSheet, LowPowerColumn, PlanRow(10)), " ");
  EXPECT_EQ(Cell(CommonSheet, CommonLeftColumn, 6), " ACCEPT   ");
}

TEST_F(RegionFileTest, UkFileHasTheMarinaChannels) {
  Load("R40_UK.INI");
  // The private sheet starts at 29 with two rows to a channel, so 37A is 2 * 8 + 1 = row 17.
  const int row37A = 2 * (37 - 29) + 1;
  EXPECT_EQ(Cell(IntPrivateSheet, ChInhibitColumn, row37A), " ");
  const int p4 = 18;  // FREE rows: F1-F7, L1-L3, C1-C4, E1, P1 ...
  EXPECT_EQ(Cell(FreeChannelSheet, ChInhibitColumn, p4), " ");
  EXPECT_EQ(Cell(FreeChannelSheet, RxFrequencyColumn, p4), "161.42500");
  EXPECT_EQ(Cell(FreeChannelSheet, TxFrequencyColumn, p4), "161.42500");
  // P3, the row before, is still inhibited, so P4 was opened by itself.
  EXPECT_EQ(Cell(FreeChannelSheet, ChInhibitColumn, p4 - 1), "I");
  // Memory channels 1 to 3 lead to the marina channels: 80 from the plan, 37A from the private
  // sheet and P4 from the FREE sheet. The cell names a plan only for the first.
  EXPECT_EQ(Cell(MemoryChannelSheet, ChannelColumn, 1), "INT  80 ");
  EXPECT_EQ(Cell(MemoryChannelSheet, DuplexColumn, 1), "D");
  EXPECT_EQ(Cell(MemoryChannelSheet, ChannelColumn, 2), "     37A");
  EXPECT_EQ(Cell(MemoryChannelSheet, ChannelColumn, 3), "     P4 ");
  // Elsewhere 37A stays closed.
  Load("R40_EUR.INI");
  EXPECT_EQ(Cell(IntPrivateSheet, ChInhibitColumn, row37A), "I");
}

}  // namespace
