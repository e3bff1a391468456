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
#include "radio/sheet_codes.h"
#include "radio/sheet_layout.h"
#include "radio/sheet_lines.h"
#include "tui/program_state.h"
#include "tui/screen.h"
#include "tui/sheet_view.h"

namespace {

// Exercises cell entry and sheet printing directly on Program.Image, with no terminal attached.
// SetUp puts the shared program, console and service state back for each test. The first test
// enters texts through EnterCellText and reads them back as rows printed by BuildSheetLines, the
// second checks that refused texts give their reason and leave the image unchanged, and the third
// checks a record's checksum after an entry.
class BareImageTest : public ::testing::Test {
 protected:
  // The state is global and may carry over from another test, so each run starts by resetting it.
  // Unlike in MenuTest, ReadProgramSheets is not called, so the sheet lines have to build without
  // it.
  void SetUp() override {
    ResetProgramState();
    Console = ConsoleState{};  // nothing set up: no terminal, no grid
    // Drops any fake back end; the first test relies on this leaving Services.Terminal null.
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
    // The three bytes are box-drawing characters in code page 437; plain output has + and | in
    // their place.
    for (const std::string& line : lines)
      EXPECT_EQ(line.find_first_of("\xBA\xCD\xB3"), std::string::npos) << sheet << ": " << line;
  }
  EXPECT_EQ(BuildSheetLines(Program.Image, MemoryChannelSheet, true, true).size(), 34u);
  EXPECT_EQ(BuildSheetLines(Program.Image, MemoryChannelSheet, false, true).size(), 31u);
  EXPECT_EQ(Row(CommonSheet, 0),
            "| DSC ID          |  OFF       || T.O.T (Sec)     |          0 |");

  // The edits pile up in one image, but no two share a printed row, so each check stands alone.
  const struct {
    // Sheet, field, row and whether the cell exists. The field picks the column: on the common
    // sheet 100 with row 4 is ATIS ID on the left, 110 with row 1 is BEEP on the right.
    SheetCell Cell;
    // Lower case and short forms are accepted: usa 72 shows as USA  72 and 156.05 prints as
    // 156.05000.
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
  // Neither entry nor printing may bring up a terminal or a grid.
  EXPECT_EQ(Services.Terminal, nullptr);
  EXPECT_TRUE(Console.Cells.empty());
}

// Where the editor refuses silently, the rules say why, with the field's
// own limit or the forms it takes, and read the text as its keys would
// fill the entry box; nothing is written.
TEST_F(BareImageTest, RefusalsSayWhyAndWriteNothing) {
  // The row decides what follows this list: row 0 adds WX channels and INHIBIT, row 24 WX channels
  // only, row 26 nothing.
  const std::string AnyChannel =
      "the cell takes a channel: 0 to 116 (37A for an A channel), F1-F7, L1-L3, C1-C4, E1 or "
      "P1-P9, with INT or USA before it to set the plan";
  // The cases also fix the order of the checks. 1000 seconds is refused for its length, four
  // characters against three, before its value; 3.66123456E+09 gets the exponent message although
  // it exceeds ten characters; 0156.0500 fits the nine characters and fails on its four digits
  // before the point.
  const struct {
    SheetCell Cell;
    // Blanks count towards the length: 16A 9 is five characters against four, though 16A9 would
    // fit. In number fields that pass, blanks are dropped, so 5 30 reads as 530.
    const char* Text;
    // The full message is compared, with limits and corrections: 366123456 gets a 0 behind it in
    // rows 0 and 3 and a 9 before it in row 4. 12.90 means 12 hours and 90 minutes, or 13:30, past
    // the limit of 13 hours.
    std::string Why;
    // True only for the misplaced minus sign in 5-3.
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
       "12345678",
       "12345678 is not ten digits (MMSI then 0) or OFF",
       false},
      {{CommonSheet, 100, 0, true},
       "366123456",
       "ten digits, the MMSI followed by 0: 3661234560",
       false},
      {{CommonSheet, 100, 3, true},
       "366123456",
       "ten digits, the MMSI followed by 0: 3661234560",
       false},
      {{CommonSheet, 100, 4, true},
       "366123456",
       "ten digits, 9 followed by the MMSI: 9366123456",
       false},
      {{CommonSheet, 100, 4, true},
       "3.66123456E+09",
       "3.66123456E+09 is a number in exponent form: a spreadsheet turned the digits into a "
       "number; keep the column as text and give ten digits or OFF",
       false},
      {{CommonSheet, 100, 3, true}, "E+09", "E+09 is not ten digits or OFF", false},
      {{CommonSheet, 100, 0, true},
       "3.6612345678",
       "3.6612345678 is longer than 10 characters",
       false},
      {{CommonSheet, 110, 0, true}, "0", "0 is below 1 second", false},
      {{CommonSheet, 110, 0, true}, "9 9 9 9", "9 9 9 9 is longer than 3 characters", false},
      {{FreeChannelSheet, 92, 15, true},
       "0156.0500",
       "0156.0500 is not a frequency in MHz: the field takes 100 to 199.995 MHz, at most 3 "
       "digits before the point and 5 after it",
       false},
      {{FreeChannelSheet, 92, 15, true},
       "156.0a",
       "156.0a: the field does not take a: the field takes 100 to 199.995 MHz, at most 3 digits "
       "before the point and 5 after it",
       false},
      {{FreeChannelSheet, 92, 15, true},
       "156 .0a",
       "156 .0a reads as 156.0a: 156.0a: the field does not take a: the field takes 100 to "
       "199.995 MHz, at most 3 digits before the point and 5 after it",
       false},
      {{CommonSheet, 110, 6, true},
       "5 30",
       "5 30 reads as 530: 530 is more than 13 hours from UTC",
       false},
      {{CommonSheet, 110, 6, true},
       "5:3a",
       "5:3a: the field does not take a: the field takes -13:00 to 13:00 hours from UTC, the "
       "minutes after a colon or a point",
       false},
      {{CommonSheet, 100, 5, true}, "0", "0 is below 1", false},
      {{CommonSheet, 110, 0, true}, "1000", "1000 is longer than 3 characters", false},
      {{CommonSheet, 110, 5, true}, "128", "128 is above 127", false},
      {{CommonSheet, 110, 6, true}, "12.90", "12.90 is more than 13 hours from UTC", false},
      {{CommonSheet, 110, 6, true}, "5-3", "a minus sign may only stand first in 5-3", true},
      {{ExpertSheet, 120, 6, true},
       "",
       "an empty entry stores nothing: the field takes 1 to 255",
       false},
      {{CommonSheet, 100, 0, true},
       " ",
       "an empty entry stores nothing: the field takes ten digits (MMSI then 0) or OFF",
       false},
      {{CommonSheet, 110, 0, true},
       "",
       "an empty entry stores nothing: the field takes 1 to 999 seconds or OFF",
       false},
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
      {{MemoryChannelSheet, 90, 0, true},
       "P10",
       "P10 names no channel: " + AnyChannel + ", or WX 1 to WX 10, or INHIBIT",
       false},
      {{MemoryChannelSheet, 90, 0, true},
       "",
       "an empty entry names no channel: " + AnyChannel + ", or WX 1 to WX 10, or INHIBIT",
       false},
      {{MemoryChannelSheet, 90, 24, true},
       "usa 117",
       "USA 117 names no channel: " + AnyChannel + ", or WX 1 to WX 10",
       false},
      {{MemoryChannelSheet, 90, 26, true},
       "INT 117",
       "INT 117 names no channel: " + AnyChannel,
       false},
      {{MemoryChannelSheet, 90, 0, true},
       "USA 016A9",
       "USA 016A9 is longer than 8 characters",
       false},
      {{MemoryChannelSheet, 90, 0, true},
       "16A 9",
       "16A 9 is longer than the 4 characters a channel number takes",
       false},
      {{MemoryChannelSheet, 90, 25, false}, "16", "the cell does not exist on this row", false},
  };
  // One copy serves all cases, since none may write; a stray write would also fail the cases after
  // it.
  const std::string image = Program.Image.RadioImage;
  for (const auto& c : cases) {
    const EntryOutcome outcome = EnterCellText(Program.Image, c.Cell, c.Text);
    EXPECT_FALSE(outcome.Stored) << c.Text;
    EXPECT_EQ(outcome.Text, c.Why);
    EXPECT_EQ(outcome.EndsEdit, c.EndsEdit) << c.Text;
    EXPECT_EQ(Program.Image.RadioImage, image) << c.Text;
  }
}

// A stored value on a DSC row leaves the record's checksum right.
TEST_F(BareImageTest, ADscEntryRefreshesTheChecksum) {
  const EntryOutcome outcome =
      EnterCellText(Program.Image, {MemoryChannelSheet, 90, 26, true}, "USA 16");
  EXPECT_TRUE(outcome.Stored);
  // Eight characters: plan, blank and a four-character channel number, whose last place is left
  // for an A.
  EXPECT_EQ(outcome.Text, "USA  16 ");
  // The four data nibbles and the two checksum nibbles are read back from the image, so a checksum
  // that was not updated shows up here.
  EXPECT_TRUE(ChecksumOk(ReadNibbles(Program.Image, DscmRecordAddress, 4) +
                         ReadNibbles(Program.Image, DscmChecksumAddress, 2)));
}
}  // namespace
