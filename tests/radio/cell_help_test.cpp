// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/cell_help.h"

#include <gtest/gtest.h>

#include "core/definition_reader.h"
#include "data/definition_text.h"
#include "radio/cell_entry.h"
#include "radio/memory_map.h"
#include "radio/sheet_layout.h"
#include "tests/radio/codec_fixture.h"

namespace {

// Checks the help given for a sheet cell against the other code that knows the same cell.
// ReadSheet supplies the rows and column codes, HelpOf turns a cell into the texts Holds, Takes
// and Letter, and CellAddress and KindOf decide which of these may be empty. EnterCellText must
// refuse a bad entry in the words of Takes. The tests share the static Image, which the fixture
// renews before each one, and HelpOf must leave it as it was.
constexpr int MemoryRecord0 = 0x088;

class CellHelpTest : public CodecTest {
 protected:
  void SetUp() override {
    // The base step comes first because it resets the program state and the image; the built-in
    // definitions are then set on that fresh state.
    CodecTest::SetUp();
    UseDefinitionText(BuiltInDefinitionText());
  }
};

// Every cell of every sheet says what it holds, and every cell that exists
// what it takes: a rule added without its texts shows here.
TEST_F(CellHelpTest, EveryCellOfEverySheetIsExplained) {
  for (int code = FirstSheetCode; code <= LastSheetCode; ++code) {
    const SheetTables tables = ReadSheet(code, true, false);
    // Rows count from 0, but columns run from 1 up to and including FieldCount, so entry 0 of
    // Columns is passed over.
    for (int r = 0; r < tables.Layout.LabelCount; ++r)
      for (int o = 1; o <= tables.Layout.FieldCount; ++o) {
        const SheetCell cell{code, tables.Columns[static_cast<size_t>(o)].ColumnCode, r, true};
        const CellHelp help = HelpOf(Image, cell);
        // A cell counts as absent for either of two reasons: it has no address on this row, or its
        // column has no kind. Takes must be empty in exactly these cases, and Letter must be
        // filled only for a flag that exists. Holds is never empty, since an absent cell still
        // says that it does not exist.
        const bool absent = CellAddress(Image, code, cell.ColumnCode, r, true).Absent ||
                            KindOf(cell) == CellKind::None;
        const std::string where = std::to_string(code) + " row " + std::to_string(r) + " column " +
                                  std::to_string(cell.ColumnCode);
        EXPECT_FALSE(help.Holds.empty()) << where;
        EXPECT_EQ(help.Takes.empty(), absent) << where;
        EXPECT_EQ(help.Letter.empty(), absent || KindOf(cell) != CellKind::Flag) << where;
      }
  }
}

TEST_F(CellHelpTest, TheValuesComeFromTheCellsRules) {
  const struct {
    SheetCell Cell;
    const char* Takes;
    const char* Letter;
  } cases[] = {
      {{FreeChannelSheet, RxFrequencyColumn, 15, true},
       "100 to 199.995 MHz, at most 3 digits before the point and 5 after it",
       ""},
      {{CommonSheet, 100, 0, true}, "ten digits (MMSI then 0) or OFF", ""},
      {{CommonSheet, 100, 4, true}, "ten digits or OFF", ""},
      {{CommonSheet, 110, 0, true}, "1 to 999 seconds or OFF", ""},
      {{CommonSheet, 110, 5, true}, "0 to 127", ""},
      {{CommonSheet, 110, 6, true},
       "-13:00 to 13:00 hours from UTC, the minutes after a colon or a point",
       ""},
      {{CommonSheet, 110, 3, true}, "one of OFF, 1, 2, 3", ""},
      {{ExpertSheet, 130, 1, true}, "one of APPEAR, DISAPPEAR", ""},
      {{MemoryChannelSheet, LockOutColumn, 0, true},
       "L (set) or blank (clear)",
       "L = locked out of scanning"},
      {{IntChannelSheet, TxInhibitColumn, 0, true},
       "I (set) or blank (clear)",
       "I = transmit inhibited: the channel only receives"},
      {{WxChannelSheet, ChInhibitColumn, 0, true},
       "I (set) or blank (clear)",
       "I = inhibited: the channel is switched off"},
      {{MemoryChannelSheet, ChannelColumn, 0, true},
       "00 to 116 (37A: an A channel), F1-F7, L1-L3, C1-C4, E1, P1-P9, with INT or USA before "
       "it for the plan; WX 1 to WX 10; INHIBIT",
       ""},
      // CALL cannot be inhibited; CH16 and the DSC rows take no WX channel either.
      {{MemoryChannelSheet, ChannelColumn, 24, true},
       "00 to 116 (37A: an A channel), F1-F7, L1-L3, C1-C4, E1, P1-P9, with INT or USA before "
       "it for the plan; WX 1 to WX 10",
       ""},
      {{MemoryChannelSheet, ChannelColumn, 26, true},
       "00 to 116 (37A: an A channel), F1-F7, L1-L3, C1-C4, E1, P1-P9, with INT or USA before "
       "it for the plan",
       ""},
  };
  // An empty Letter is checked too: a cell that is not a flag must give none. A mismatch does not
  // stop the loop, so one run shows all wrong texts.
  for (const auto& c : cases) {
    const CellHelp help = HelpOf(Image, c.Cell);
    EXPECT_EQ(help.Takes, c.Takes);
    EXPECT_EQ(help.Letter, c.Letter);
  }
  EXPECT_NE(HelpOf(Image, {CommonSheet, 100, 0, true}).Holds.find("MMSI followed by 0"),
            std::string::npos);
}

// A refused entry names the same values the help gives.
TEST_F(CellHelpTest, ARefusalNamesTheValuesTheHelpGives) {
  for (const SheetCell& cell :
       {SheetCell{CommonSheet, 100, 0, true}, SheetCell{CommonSheet, 100, 3, true},
        SheetCell{CommonSheet, 110, 1, true}}) {
    const std::string takes = HelpOf(Image, cell).Takes;
    // Five digits are too few for the two cells of column 100, which want ten, and the third cell
    // refuses them as well. The message is built from Takes, so a change of wording has to reach
    // both.
    const EntryOutcome outcome = EnterCellText(Image, cell, "12345");
    EXPECT_FALSE(outcome.Stored);
    EXPECT_EQ(outcome.Text, "12345 is not " + takes);
  }
}

TEST_F(CellHelpTest, ADashedCellSaysItDoesNotExist) {
  // Memory channel 0 holding WX 1: no Tx INH, LOW PWR, DUP or SCRAMBLER.
  Put(MemoryRecord0, {0, 4, 0, 1, 0});
  // The 4 in the record's second nibble marks a weather channel, which takes the Tx INH cell away
  // from this row.
  const CellHelp help = HelpOf(Image, {MemoryChannelSheet, TxInhibitColumn, 0, true});
  EXPECT_EQ(help.Holds, "nothing: the cell does not exist on this row");
  EXPECT_EQ(help.Takes, "");
}

TEST_F(CellHelpTest, ExplainingARowThatShowingWouldRepairChangesNothing) {
  Put(CallRecordAddress, {1, 8, 1, 6, 0});  // CALL, INT 16, with its lock-out bit set
  const std::string before = Image.RadioImage;
  // Decoding the CALL record clears its lock-out bit in the image, turning the first nibble from 1
  // to 0. Help for another cell of that row must not cause this write, so the whole image is
  // compared.
  HelpOf(Image, {MemoryChannelSheet, LowPowerColumn, 24, true});
  EXPECT_EQ(Image.RadioImage, before);
}

}  // namespace
