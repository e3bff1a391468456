// SPDX-License-Identifier: GPL-3.0-or-later
// The codec and the sheet lines on a bare radio image, the way a batch
// program uses them: no terminal, no screen grid, no navigation state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/definition_reader.h"
#include "core/radio_image.h"
#include "data/definition_text.h"
#include "platform/services.h"
#include "radio/cell_entry.h"
#include "radio/channel_record.h"
#include "radio/menu_codes.h"
#include "radio/sheet_layout.h"
#include "radio/sheet_lines.h"
#include "tui/program_state.h"
#include "tui/screen.h"
#include "tui/sheet_view.h"

namespace {

class BareImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    Console = ConsoleState{};  // nothing set up: no terminal, no grid
    UseSystemServices();
    Program.MenuPath = "";
    UseDefinitionText(BuiltInDefinitionText());
  }

  // The printed text of one row of a sheet (0-based data row).
  static std::string Row(int sheet, int row) {
    const std::vector<std::string> lines = BuildSheetLines(Program.Image, sheet, true, true);
    const int headerRows = sheet == CommonSheet || sheet == ExpertSheet ? 3 : 4;
    return lines.at(static_cast<size_t>(headerRows + row + 1));
  }
};

TEST_F(BareImageTest, FormatsEveryCellOfEverySheetAndWritesOneCellOfEachKind) {
  // Every sheet builds, frame to frame, in plain characters.
  for (int sheet = FirstSheetCode; sheet <= LastSheetCode; ++sheet) {
    const std::vector<std::string> lines = BuildSheetLines(Program.Image, sheet, true, true);
    ASSERT_GT(lines.size(), 5u) << sheet;
    EXPECT_EQ(lines[1].front(), '+') << sheet;
    EXPECT_EQ(lines.back().front(), '+') << sheet;
    for (const std::string& line : lines)
      EXPECT_EQ(line.find_first_of("\xBA\xCD\xB3"), std::string::npos) << sheet << ": " << line;
  }
  EXPECT_EQ(BuildSheetLines(Program.Image, MemoryChannelSheet, true, true).size(), 34u);
  EXPECT_EQ(BuildSheetLines(Program.Image, MemoryChannelSheet, false, true).size(), 31u);
  EXPECT_EQ(Row(CommonSheet, 0),
            "| DSC ID          |  OFF       || T.O.T (Sec)     |          0 |");

  const struct {
    SheetCell Cell;
    const char* Text;
    const char* Shown;  // the printed row afterwards
  } edits[] = {
      {{IntChannelSheet, 1, 0, true},
       "l",
       "|  1 |     |  L  |     |     |     || 60 |     |     |     |     |     |"},
      {{CommonSheet, 110, 1, true},
       "on",
       "| DSC TX on DUPch |  INHIBIT   || BEEP            |  ON        |"},
      {{MemoryChannelSheet, 90, 3, true},
       "usa 72",
       "|  3 | USA  72  |     |     |     |     |     |"},
      {{FreeChannelSheet, 93, 15, true},
       "156.05",
       "| P1 |     |     |     |     | 073.00000 | 156.05000 |"},
      {{CommonSheet, 100, 4, true},
       "0123456789",
       "| ATIS ID         | 0123456789 || WX ALERT        |  OFF       |"},
      {{CommonSheet, 110, 6, true},
       "-5:30",
       "| TX without ATIS |  INHIBIT   || U TIME DIFFER   |      -5:30 |"},
      {{ExpertSheet, 120, 6, true}, "255", "| WATCH TIMER(ms) |        255 | ---------- |"},
  };
  for (const auto& e : edits) {
    const EntryOutcome outcome = EnterCellText(Program.Image, e.Cell, e.Text);
    EXPECT_TRUE(outcome.Stored) << e.Text << ": " << outcome.Text;
    EXPECT_EQ(Row(e.Cell.Sheet, e.Cell.Row), e.Shown) << e.Text;
  }
  EXPECT_EQ(Services.Terminal, nullptr);
  EXPECT_TRUE(Console.Cells.empty());
}

// Where the editor refuses silently, the rules say why, with the field's
// own limit; nothing is written.
TEST_F(BareImageTest, RefusalsSayWhyAndWriteNothing) {
  const struct {
    SheetCell Cell;
    const char* Text;
    const char* Why;
    bool EndsEdit;
  } cases[] = {
      {{FreeChannelSheet, 92, 15, true}, "200", "200 is above 199.995 MHz", false},
      {{FreeChannelSheet, 93, 15, true}, "99.9", "99.9 is below 100 MHz", false},
      {{FreeChannelSheet, 93, 15, true},
       "1234.56789",
       "1234.56789 is longer than 9 characters",
       false},
      {{FreeChannelSheet, 93, 14, true}, "156", "the cell does not exist on this row", false},
      {{IntChannelSheet, 1, 0, true}, "x", "x is not L or empty", false},
      {{CommonSheet, 110, 1, true}, "maybe", "maybe is not one of OFF, ON", false},
      {{CommonSheet, 110, 3, true}, "", "an empty name is not one of OFF, 1, 2, 3", false},
      {{CommonSheet, 100, 0, true},
       "123456789",
       "123456789 is not ten digits (MMSI then 0) or OFF",
       false},
      {{CommonSheet, 100, 3, true}, "123456789", "123456789 is not ten digits or OFF", false},
      {{CommonSheet, 100, 5, true}, "0", "0 is below 1", false},
      {{CommonSheet, 110, 0, true}, "1000", "1000 is longer than 3 characters", false},
      {{CommonSheet, 110, 5, true}, "128", "128 is above 127", false},
      {{CommonSheet, 110, 6, true}, "12.90", "12.90 is more than 13 hours from UTC", false},
      {{CommonSheet, 110, 6, true}, "5-3", "a minus sign may only stand first in 5-3", true},
      {{ExpertSheet, 120, 6, true}, "", "an empty entry stores nothing", false},
      {{ExpertSheet, 130, 0, true}, "APPEAR", "the cell does not exist on this row", false},
      {{MemoryChannelSheet, 90, 0, true},
       "WX 11",
       "WX 11 is no WX channel: they are WX 1 to WX 10",
       false},
      {{MemoryChannelSheet, 90, 24, true},
       "inhibit",
       "the CALL, CH16 and DSC rows cannot be inhibited",
       false},
      {{MemoryChannelSheet, 90, 26, true},
       "WX 1",
       "the CH16 and DSC rows take no WX channel",
       false},
      {{MemoryChannelSheet, 90, 0, true}, "P10", "P10 names no channel", false},
      {{MemoryChannelSheet, 90, 0, true}, " ", "an empty entry names no channel", false},
      {{MemoryChannelSheet, 90, 25, false}, "16", "the cell does not exist on this row", false},
  };
  const std::string image = Program.Image.RadioImage;
  for (const auto& c : cases) {
    const EntryOutcome outcome = EnterCellText(Program.Image, c.Cell, c.Text);
    EXPECT_FALSE(outcome.Stored) << c.Text;
    EXPECT_EQ(outcome.Text, c.Why);
    EXPECT_EQ(outcome.EndsEdit, c.EndsEdit) << c.Text;
    EXPECT_EQ(Program.Image.RadioImage, image) << c.Text;
  }
}

// The entry box's width is the longest text a cell takes.
TEST_F(BareImageTest, EntryWidths) {
  const struct {
    SheetCell Cell;
    int Width;
  } cases[] = {
      {{FreeChannelSheet, 92, 15, true}, 9},  {{FreeChannelSheet, 92, 0, true}, 0},
      {{CommonSheet, 100, 0, true}, 10},      {{CommonSheet, 110, 6, true}, 6},
      {{CommonSheet, 110, 0, true}, 3},       {{CommonSheet, 110, 1, true}, 10},
      {{MemoryChannelSheet, 90, 0, true}, 8}, {{WxChannelSheet, 0, 0, true}, 1},
      {{ExpertSheet, 130, 4, true}, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EntryWidth(Program.Image, c.Cell), c.Width)
        << c.Cell.Sheet << " " << c.Cell.ColumnCode;
}

// A stored value on a DSC row leaves the record's checksum right.
TEST_F(BareImageTest, ADscEntryRefreshesTheChecksum) {
  const EntryOutcome outcome =
      EnterCellText(Program.Image, {MemoryChannelSheet, 90, 26, true}, "USA 16");
  EXPECT_TRUE(outcome.Stored);
  EXPECT_EQ(outcome.Text, "USA  16 ");
  EXPECT_TRUE(ChecksumOk(ReadNibbles(Program.Image, DscmRecordAddress, 4) +
                         ReadNibbles(Program.Image, DscmChecksumAddress, 2)));
}
}  // namespace
