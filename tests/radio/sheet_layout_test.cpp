// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/sheet_layout.h"

#include <gtest/gtest.h>

#include "base/cp437.h"
#include "core/definition_reader.h"
#include "data/definition_text.h"
#include "tui/program_state.h"
#include "tui/screen.h"

// Column entries in failure messages: (Start, Width, SpanLeft, SpanRight, ColumnCode).
void PrintTo(const SheetColumn& c, std::ostream* out) {
  *out << "(" << c.Start << ", " << c.Width << ", " << c.SpanLeft << ", " << c.SpanRight << ", "
       << c.ColumnCode << ")";
}

namespace {

// Each test starts from reset program, console and sheet state, with a colour display and the
// built-in definitions. ColourDisplay is set after ResetConsole so that the reset cannot undo it,
// and tests that want plain frames or expert mode change the state before they call ReadSheets.
class SheetLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    ResetConsole();
    ResetSheetState();
    Console.ColourDisplay = 1;
    UseDefinitionText(BuiltInDefinitionText());
  }
  void TearDown() override { ResetSheetState(); }

  // Reads one template from a small text of our own.
  SheetLayout ReadOwnTemplate(std::vector<std::string> text) {
    // Moved into the fixture so that the text lives until the test ends, not just for this call.
    Own = std::move(text);
    UseDefinitionText(Own);
    PositionDefinitions(1);
    SheetLayout sheet;
    // The order matters: the row labels follow the template in the text and are read from where it
    // ended, and the column table is built from the finished template.
    ReadSheetTemplate(sheet, false);
    ReadRowLabels(sheet, Labels, false);
    BuildColumnTable(sheet, Columns);
    return sheet;
  }
  std::vector<std::string> Own, Labels;
  std::vector<SheetColumn> Columns;
};

// In code page 437 a frame character is one byte, so string lengths and substr count screen
// positions. In UTF-8 the same character takes three bytes.
std::string Cp(const char* utf8) {
  return Utf8ToCp437(utf8);
}
// Frame lines are kept 120 bytes wide. Pad only after Cp, or the longer UTF-8 characters would use
// up part of the width.
std::string Padded(std::string text) {
  text.resize(120, ' ');
  return text;
}

using ColumnList = std::vector<SheetColumn>;

// The right half repeats the left one 36 positions further on, with column codes 6 higher: start 9
// with code 0 becomes start 45 with code 6. Code 5 is not used. The span at 45 begins at 36, the
// border that ends the left half, and so takes in the labels between the halves.
const ColumnList ChannelColumns = {{9, 1, 6, 13, 0},   {15, 1, 12, 19, 1}, {21, 1, 18, 25, 2},
                                   {27, 1, 24, 31, 3}, {33, 1, 30, 37, 4}, {45, 1, 36, 49, 6},
                                   {51, 1, 48, 55, 7}, {57, 1, 54, 61, 8}, {63, 1, 60, 67, 9},
                                   {69, 1, 66, 73, 10}};

TEST_F(SheetLayoutTest, DerivesTheColumnTablesOfEverySheet) {
  const std::pair<int, ColumnList> cases[] = {
      {MemoryChannelSheet,
       {{8, 8, 1, 18, 90},
        {20, 1, 17, 24, 1},
        {26, 1, 23, 30, 2},
        {32, 1, 29, 36, 3},
        {38, 1, 35, 42, 4},
        {44, 1, 41, 48, 5}}},
      {WxChannelSheet, {{9, 1, 6, 13, 0}, {15, 1, 12, 19, 1}}},
      {IntChannelSheet, ChannelColumns},
      {UsaChannelSheet, ChannelColumns},
      {IntPrivateSheet, ChannelColumns},
      {UsaPrivateSheet, ChannelColumns},
      {FreeChannelSheet,
       {{9, 1, 6, 13, 0},
        {15, 1, 12, 19, 1},
        {21, 1, 18, 25, 2},
        {27, 1, 24, 31, 3},
        {32, 9, 30, 43, 92},
        {44, 9, 42, 55, 93}}},
      {CommonSheet, {{21, 10, 19, 33, 100}, {53, 10, 32, 52, 110}}},
      {ExpertSheet, {{21, 10, 19, 33, 120}, {34, 10, 32, 46, 130}}},
  };
  // Expert mode is off here, yet the Expert sheet must have its columns too.
  ReadSheets(Program.ExpertMode, Console.ColourDisplay == 0);
  for (const auto& [code, expected] : cases) {
    SCOPED_TRACE(code);
    const ColumnList& columns = SheetColumns(code);
    // Fields are numbered from 1 and entry 0 is a filler, hence the extra element. This has to be
    // an ASSERT, as begin() + 1 below is not valid on an empty table.
    ASSERT_EQ(columns.size(), expected.size() + 1);
    EXPECT_EQ(ColumnList(columns.begin() + 1, columns.end()), expected);
    EXPECT_EQ(SheetLayoutOf(code).FieldCount, static_cast<int>(expected.size()));
  }
}

TEST_F(SheetLayoutTest, ReadsTheLayoutValuesOfEverySheet) {
  struct Case {
    int Code, HeaderRows, Frozen, Labels, Height, Width;
  };
  const Case cases[] = {
      {MemoryChannelSheet, 4, 1, 28, 32, 47}, {WxChannelSheet, 4, 6, 10, 14, 18},
      {IntChannelSheet, 4, 6, 58, 62, 72},    {UsaChannelSheet, 4, 6, 58, 62, 72},
      {IntPrivateSheet, 4, 6, 62, 66, 72},    {UsaPrivateSheet, 4, 6, 62, 66, 72},
      {FreeChannelSheet, 4, 6, 24, 28, 54},   {CommonSheet, 3, 19, 7, 10, 64},
      {ExpertSheet, 3, 19, 7, 10, 45},
  };
  // The 28 labels expected of the memory channel sheet exist only in expert mode; without it there
  // are 25.
  Program.ExpertMode = true;
  ReadSheets(Program.ExpertMode, Console.ColourDisplay == 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Code);
    const SheetLayout& sheet = SheetLayoutOf(c.Code);
    EXPECT_EQ(sheet.HeaderRows, c.HeaderRows);
    EXPECT_EQ(sheet.FrozenColumns, c.Frozen);
    EXPECT_EQ(sheet.LabelCount, c.Labels);
    // Header rows and labels make up the whole sheet: 4 + 28 = 32 for the memory channels, 3 + 7 =
    // 10 for the Common sheet.
    EXPECT_EQ(sheet.TotalRows, c.HeaderRows + c.Labels);
    EXPECT_EQ(sheet.SheetHeight, c.Height);
    EXPECT_EQ(sheet.SheetWidth, c.Width);
    EXPECT_EQ(sheet.LineWidth, c.Width);
    EXPECT_EQ(sheet.ScrollRow, 1);
    EXPECT_EQ(sheet.ScrollColumn, 1);
    EXPECT_EQ(sheet.ScreenTop, 4);
    EXPECT_EQ(sheet.ScreenLeft, 2);
    // The cursor starts on the first row below the header, row 5 under four header rows.
    EXPECT_EQ(sheet.CursorRow, c.HeaderRows + 1);
    EXPECT_EQ(sheet.CursorField, 1);
    for (const auto& frame : sheet.FrameLines) EXPECT_EQ(frame.size(), 120u);
    EXPECT_EQ(sheet.BlankRow.size(), 120u);
    // The '#' marks of the template only tell where the fields are and must not reach the screen.
    EXPECT_EQ(sheet.BlankRow.find('#'), std::string::npos);
    // Labels are numbered from 1 as well, so entry 0 is extra.
    EXPECT_EQ(SheetRowLabels(c.Code).size(), static_cast<size_t>(c.Labels) + 1);
  }
  EXPECT_EQ(SheetLayoutOf(IntChannelSheet).BlankRow,
            Padded(Cp("║    ║     │     │     │     │     ║║    ║     │     │     │     │     ║")));
  // One label line serves both halves, here channels 1 and 60. Where the right half has run out,
  // as in the last private row, its label is blank.
  EXPECT_EQ(SheetRowLabels(IntChannelSheet)[1], Cp("║  1 ║     │     │     │     │     ║║ 60 ║"));
  EXPECT_EQ(SheetRowLabels(IntPrivateSheet)[62], Cp("║ 59A║     │     │     │     │     ║║    ║"));
  EXPECT_EQ(SheetRowLabels(CommonSheet)[7],
            Cp("║ TX without ATIS │            ║║ U TIME DIFFER   │"));
}

// The three expert rows are the last ones, after CALL, so leaving them out shortens the sheet from
// 32 to 29 rows and keeps the numbers of the other rows.
TEST_F(SheetLayoutTest, MemoryChannelHasItsExpertRowsOnlyInExpertMode) {
  ReadSheets(Program.ExpertMode, Console.ColourDisplay == 0);
  const SheetLayout& trimmed = SheetLayoutOf(MemoryChannelSheet);
  EXPECT_EQ(trimmed.LabelCount, 25);
  EXPECT_EQ(trimmed.TotalRows, 29);
  EXPECT_EQ(trimmed.SheetHeight, 29);
  ASSERT_EQ(SheetRowLabels(MemoryChannelSheet).size(), 26u);
  EXPECT_EQ(SheetRowLabels(MemoryChannelSheet)[1], Cp("║  0 ║"));
  EXPECT_EQ(SheetRowLabels(MemoryChannelSheet)[25], Cp("║CALL║"));
  // The sheets after it are still read from their own lines.
  EXPECT_EQ(SheetLayoutOf(WxChannelSheet).FrameLines[0].substr(0, 18), Cp("╔[WX CHANNEL]════╗"));

  Program.ExpertMode = true;
  // Reading again without a reset must replace the tables, not add to them: 29 labels, not 26 and
  // 29 together.
  ReadSheets(Program.ExpertMode, Console.ColourDisplay == 0);
  EXPECT_EQ(SheetLayoutOf(MemoryChannelSheet).LabelCount, 28);
  EXPECT_EQ(SheetLayoutOf(MemoryChannelSheet).SheetHeight, 32);
  ASSERT_EQ(SheetRowLabels(MemoryChannelSheet).size(), 29u);
  EXPECT_EQ(SheetRowLabels(MemoryChannelSheet)[26], Cp("║CH16║"));
  EXPECT_EQ(SheetRowLabels(MemoryChannelSheet)[28], Cp("║DSCS║"));
}

TEST_F(SheetLayoutTest, UsaSheetsAreInternationalOnesUnderTheirOwnTitle) {
  ReadSheets(Program.ExpertMode, Console.ColourDisplay == 0);
  const std::pair<int, const char*> titles[] = {
      {IntChannelSheet, "╔[INT CHANNEL]═══╤"},
      {UsaChannelSheet, "╔[USA CHANNEL]═══╤"},
      {IntPrivateSheet, "╔[INT PRIVATE CHANNEL]═╤"},
      {UsaPrivateSheet, "╔[USA PRIVATE CHANNEL]═╤"},
  };
  for (const auto& [code, title] : titles) {
    // The titles differ in length, so just the start of the frame line is compared, over as many
    // bytes as the converted title has.
    const std::string expected = Cp(title);
    EXPECT_EQ(SheetLayoutOf(code).FrameLines[0].substr(0, expected.size()), expected) << code;
  }
  EXPECT_EQ(SheetLayoutOf(UsaChannelSheet).FrameLines[1],
            SheetLayoutOf(IntChannelSheet).FrameLines[1]);
  // Shared tables: the same storage, so a width the formatter changes holds
  // for both; the view state is each sheet's own.
  EXPECT_EQ(&SheetColumns(UsaChannelSheet), &SheetColumns(IntChannelSheet));
  EXPECT_EQ(&SheetRowLabels(UsaChannelSheet), &SheetRowLabels(IntChannelSheet));
  EXPECT_EQ(&SheetColumns(UsaPrivateSheet), &SheetColumns(IntPrivateSheet));
  EXPECT_EQ(&SheetRowLabels(UsaPrivateSheet), &SheetRowLabels(IntPrivateSheet));
  // Separate layouts let each sheet keep its own scroll and cursor position although the tables
  // are shared.
  EXPECT_NE(&SheetLayoutOf(UsaChannelSheet), &SheetLayoutOf(IntChannelSheet));
}

// The second argument of ReadSheets asks for plain frames. They must reach frame lines, blank row
// and labels alike, with the same widths as the drawn ones.
TEST_F(SheetLayoutTest, PlainFramesWithoutColourDisplay) {
  Console.ColourDisplay = 0;
  ReadSheets(Program.ExpertMode, Console.ColourDisplay == 0);
  const SheetLayout& memory = SheetLayoutOf(MemoryChannelSheet);
  EXPECT_EQ(memory.FrameLines[0], Padded("+[MEMORY CHANNEL]-----+-----+-----+-----+-----+"));
  EXPECT_EQ(memory.FrameLines[3], Padded("+----+----------+-----+-----+-----+-----+-----+"));
  EXPECT_EQ(memory.BlankRow, Padded("|    |          |     |     |     |     |     |"));
  EXPECT_EQ(SheetRowLabels(MemoryChannelSheet)[1], "|  0 |");
  EXPECT_EQ(SheetLayoutOf(UsaChannelSheet).FrameLines[0].substr(0, 18), "+[USA CHANNEL]---+");
}

// Corners and crossings become '+', the double horizontal line '-', and both vertical lines '|'.
// Each character is replaced by one character, so positions stay valid.
TEST(BoxToAscii, TurnsFrameCharactersIntoPlainOnes) {
  EXPECT_EQ(BoxToAscii(Cp("╔╦╤╗╠╬╪╣╚╩╧╝═│║")), "++++++++++++-||");
  EXPECT_EQ(BoxToAscii(Cp("╔[WX CHANNEL]════╗")), "+[WX CHANNEL]----+");
  // Characters that are no frame characters of the sheets stay as they are.
  const std::string others = Cp("─┌┐└┘├┤┬┴┼╒╓ é# A");
  EXPECT_EQ(BoxToAscii(others), others);
  EXPECT_EQ(BoxToAscii(""), "");
}

// The three quoted lines after the header are read together by position. Runs of '#' give start
// and width, the text below them the column code, and the '*' marks the span. A letter counts on
// from ten in either case: A is 10 and b is 11.
TEST_F(SheetLayoutTest, ReadsLetterAndNumberColumnCodes) {
  const SheetLayout sheet = ReadOwnTemplate({
      "1, 1, 4, 2, 6, 20, 2, 3",
      "4, 1",
      "\"T\", \"H1\", \"H2\", \"S\", \"B\"",
      "\"|  #  | ## |#| ###|\"",
      "\"|  A  | b  |7| 90 |\"",
      "\"*     *    * *    *\"",
      "2, \"|r1|\", \"|r2|\"",
  });
  EXPECT_EQ(sheet.FieldCount, 4);
  EXPECT_EQ(sheet.CursorRow, 6);
  EXPECT_EQ(sheet.CursorField, 3);
  // The line width does not come from the 20 in the first line of the text.
  EXPECT_EQ(sheet.LineWidth, 1);
  EXPECT_EQ(sheet.BlankRow, Padded("|     |    | |    |"));
  // For the second field, '##' starts at 9 and is 2 wide. The marks around it stand at 7 and 12,
  // and the span ends one past the right one, which gives 7 to 13.
  EXPECT_EQ(
      ColumnList(Columns.begin() + 1, Columns.end()),
      (ColumnList{{4, 1, 1, 8, 10}, {9, 2, 7, 13, 11}, {13, 1, 12, 15, 7}, {16, 3, 14, 20, 90}}));
  EXPECT_EQ(Labels, (std::vector<std::string>{"", "|r1|", "|r2|"}));
}

// Without a '#' the column table holds just its filler entry 0, but the labels are still read: 4
// header rows and 1 label make 5 rows.
TEST_F(SheetLayoutTest, AFieldRowWithoutMarksGivesNoColumns) {
  const SheetLayout sheet = ReadOwnTemplate({
      "1, 1, 4, 2, 5, 6, 1, 1",
      "4, 1",
      "\"a\", \"b\", \"c\", \"d\", \"e\"",
      "\"|    |\", \"|    |\", \"*    *\"",
      "1, \"|xx|\"",
  });
  EXPECT_EQ(sheet.FieldCount, 0);
  EXPECT_EQ(Columns.size(), 1u);
  EXPECT_EQ(sheet.LabelCount, 1);
  EXPECT_EQ(sheet.TotalRows, 5);
}

}  // namespace
