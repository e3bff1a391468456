// SPDX-License-Identifier: GPL-3.0-or-later
#include "tui/cell_help_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "radio/sheet_codes.h"
#include "radio/sheet_layout.h"
#include "tests/support/sheet_fixture.h"
#include "tui/keyboard.h"
#include "tui/screen.h"
#include "tui/status_line.h"

namespace {

// A cell of each kind, as the sheet names it, and parts of what its box says
// it takes and which keys change it (the DSC row takes neither WX channels
// nor INHIBIT).
struct HelpCase {
  const char* Name;
  int Sheet;
  int Downs, Rights;  // from the sheet's first cell
  const char *SheetName, *RowName, *ColumnName;
  const char* Takes;
  const char* Keys;  // part of the keys it names
};

void PrintTo(const HelpCase& c, std::ostream* out) {
  *out << c.Name;
}

const HelpCase HelpCases[] = {
    {"Flag", MemoryChannelSheet, 2, 3, "MEMORY CHANNEL", "2", "LOW PWR", "P (set) or blank (clear)",
     "Space or Backspace switches it; P sets it"},
    {"Choice", CommonSheet, 1, 1, "COMMON", "BEEP", "VALUE", "one of OFF, ON",
     "type a value's name (any of its letters starts it), then Enter takes it"},
    {"Identifier", CommonSheet, 0, 0, "COMMON", "DSC ID", "VALUE",
     "ten digits (MMSI then 0) or OFF", "Space or Backspace: OFF or 0000000000"},
    {"Frequency", FreeChannelSheet, 15, 4, "FREE CHANNEL", "P1", "RX FREQ. [MHz]",
     "100 to 199.995 MHz", "type the value (a digit or . starts it)"},
    {"Channel", MemoryChannelSheet, 0, 0, "MEMORY CHANNEL", "0", "CHANNEL",
     "the plan; WX 1 to WX 10; INHIBIT Keys:", "INT 16, USA 16, WX 1, INHIBIT in turn"},
    {"ChannelOnTheLastRow", MemoryChannelSheet, 27, 0, "MEMORY CHANNEL", "DSCS", "CHANNEL",
     "with INT or USA before it for the plan Keys:", "Backspace: INT 16, USA 16 in turn"},
};

// The program's smallest screen, the sheets read with their expert rows,
// and the cursor moved to the case's cell.
class HelpBoxTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    Term.Rows = 24;
    ResetConsole(80, 24);
    Console.ColourDisplay = 1;
    ReadAllSheets(true);
    SetCursorVisible(false);  // as the program has it on a sheet
  }
  void GoTo(const HelpCase& c) {
    Program.MenuPath = std::to_string(c.Sheet);
    MakeSheet(c.Sheet);
    ShowStatus(Program.CurrentFileName);
    for (int i = 0; i < c.Downs; ++i) Term.Keys.push_back(Key::Down);
    for (int i = 0; i < c.Rights; ++i) Term.Keys.push_back(Key::Right);
    RunTableView(c.Sheet);
  }
  // Runs of blanks as one: a text wrapped over lines reads as one.
  static std::string Compact(const std::string& text) {
    std::string out;
    for (char ch : text)
      if (ch != ' ' || (!out.empty() && out.back() != ' ')) out += ch;
    return out;
  }
};

class HelpBoxCellTest : public HelpBoxTest, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(HelpBoxCellTest, ShowsTheNamesAndValuesBesideTheCell) {
  const HelpCase& c = GetParam();
  GoTo(c);
  const std::vector<ScreenCell> before = Console.Cells;
  const int cellRow = Console.HighlightRow, cellColumn = Console.HighlightColumn;
  const int cellWidth = Console.HighlightLength;
  Term.Keys.push_back(Key::F1);
  RunTableView(c.Sheet);  // the script ends while the box is open

  // The box is everything that changed: a framed rectangle above the
  // status line, clear of the cell.
  int top = 99, bottom = 0, left = 99, right = 0;
  for (int row = 1; row <= 24; ++row)
    for (int column = 1; column <= 80; ++column) {
      const size_t i = static_cast<size_t>((row - 1) * 80 + column - 1);
      if (Console.Cells[i] == before[i]) continue;
      top = std::min(top, row), bottom = std::max(bottom, row);
      left = std::min(left, column), right = std::max(right, column);
    }
  ASSERT_LT(top, bottom);
  EXPECT_EQ(Row(top, left, left), "┌");
  EXPECT_EQ(Row(bottom, right, right), "┘");
  EXPECT_LE(bottom, 23);
  EXPECT_TRUE(cellRow < top || cellRow > bottom || cellColumn + cellWidth <= left ||
              cellColumn > right);
  EXPECT_EQ(ScreenAttr(cellRow, cellColumn), 0x70);  // the cell stays highlighted

  // The terminal's cursor at the start of the first line, for a screen reader.
  EXPECT_EQ(Term.Cursor.Row, top + 1);
  EXPECT_EQ(Term.Cursor.Column, left + 2);
  EXPECT_EQ(Row(top + 1, left + 2, left + 7), "Sheet:");

  std::string text;
  for (int row = top + 1; row < bottom; ++row) text += Row(row, left + 1, right - 1) + " ";
  text = Compact(text);
  for (const std::string& part :
       {"Sheet: " + std::string(c.SheetName), "Row: " + std::string(c.RowName),
        "Column: " + std::string(c.ColumnName), std::string("Holds: "), std::string("Keys: "),
        std::string("Takes: "), std::string(c.Takes), std::string(c.Keys)})
    EXPECT_NE(Compact(text).find(Compact(part)), std::string::npos) << part << "\n" << text;
}

TEST_P(HelpBoxCellTest, AFlagNamesTheMeaningOfItsLetter) {
  const HelpCase& c = GetParam();
  GoTo(c);
  Term.Keys.push_back(Key::F1);
  RunTableView(c.Sheet);
  const int top = Term.Cursor.Row;
  std::string text;
  for (int row = top; row < 24; ++row) text += Row(row) + "\n";
  EXPECT_EQ(text.find("Flag:   P = low transmit power") != std::string::npos,
            std::string(c.Name) == "Flag")
      << text;
}

INSTANTIATE_TEST_SUITE_P(Cells, HelpBoxCellTest, ::testing::ValuesIn(HelpCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Any key closes the box and does nothing else: no cell changes, no menu
// opens, the cursor stays, and the screen is as it was.
class HelpBoxClosingTest : public HelpBoxTest,
                           public ::testing::WithParamInterface<std::tuple<HelpCase, std::string>> {
};

TEST_P(HelpBoxClosingTest, TheNextKeyClosesItAndDoesNothingElse) {
  const auto& [c, key] = GetParam();
  GoTo(c);
  const std::vector<ScreenCell> before = Console.Cells;
  const TerminalCursor cursor = Term.Cursor;
  const std::string image = Program.Image.RadioImage;
  const SheetLayout layout = SheetLayoutOf(c.Sheet);
  Term.Keys.push_back(Key::F1);
  Term.Keys.push_back(key);
  EXPECT_EQ(RunTableView(c.Sheet), "(script ended)");
  EXPECT_EQ(Console.Cells, before);
  EXPECT_EQ(Term.Cursor, cursor);
  EXPECT_EQ(Program.Image.RadioImage, image);
  EXPECT_EQ(Program.MenuPath, std::to_string(c.Sheet));
  EXPECT_EQ(SheetLayoutOf(c.Sheet).CursorRow, layout.CursorRow);
  EXPECT_EQ(SheetLayoutOf(c.Sheet).CursorField, layout.CursorField);
  EXPECT_FALSE(SheetView.ShowingHelp);
}

INSTANTIATE_TEST_SUITE_P(Keys, HelpBoxClosingTest,
                         ::testing::Combine(::testing::ValuesIn(HelpCases),
                                            ::testing::Values(Key::Space, Key::Backspace, Key::Esc,
                                                              Key::Enter, Key::Down, Key::F1,
                                                              std::string("7"), std::string("P"))),
                         [](const auto& info) {
                           const std::string key = std::get<1>(info.param);
                           std::string name = std::get<0>(info.param).Name;
                           for (char ch : key)
                             name += std::isalnum(static_cast<unsigned char>(ch))
                                         ? std::string(1, ch)
                                         : std::to_string(static_cast<unsigned char>(ch));
                           return name;
                         });

// A window resized while the box is open: the sheet is drawn again at the
// new size once the box closes, without it, also where the box reached the
// row above the status line (U TIME DIFFER's, below a short sheet).
TEST_F(HelpBoxTest, AResizeWhileOpenDrawsTheSheetAgainWithoutTheBox) {
  const HelpCase timeDifference = {"Time",          CommonSheet, 6,  1, "COMMON",
                                   "U TIME DIFFER", "VALUE",     "", ""};
  const struct {
    HelpCase Cell;
    int Cols, Rows;
  } cases[] = {{HelpCases[0], 80, 30}, {timeDifference, 100, 24}, {timeDifference, 80, 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Cell.RowName + std::string(" at ") + std::to_string(c.Cols) + " x " +
                 std::to_string(c.Rows));
    Term.Cols = 80, Term.Rows = 24;
    ResetConsole(80, 24);
    Console.ColourDisplay = 1;
    GoTo(c.Cell);
    Term.Keys.push_back(Key::F1);
    Term.Cols = c.Cols, Term.Rows = c.Rows;
    Term.Keys.push_back("");  // the wait ends with the new size
    Term.Keys.push_back(Key::Space);
    RunTableView(c.Cell.Sheet);
    EXPECT_EQ(Console.ScreenRows, c.Rows);
    for (int row = 1; row <= c.Rows; ++row)
      for (const char* part : {"Sheet:", "┌", "└", "┘"})
        EXPECT_EQ(Row(row).find(part), std::string::npos) << row << ": " << Row(row);
    EXPECT_EQ(ScreenAttr(Console.HighlightRow, Console.HighlightColumn), 0x70);
  }
}

}  // namespace
