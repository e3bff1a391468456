// SPDX-License-Identifier: GPL-3.0-or-later
#include "tui/sheet_view.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <tuple>
#include <vector>

#include "core/clone_file.h"
#include "core/errors.h"
#include "core/radio_image.h"
#include "radio/cell_text.h"
#include "radio/unsaved_edits.h"
#include "tests/support/fake_printer.h"
#include "tests/support/sheet_fixture.h"
#include "tests/tui/edit_fixture.h"
#include "tui/keyboard.h"
#include "tui/screen.h"
#include "tui/screen_print.h"
#include "tui/startup.h"
#include "tui/status_line.h"

namespace {

constexpr int ReverseAttr = 0x70, NormalAttr = 0x07;

class SheetViewTest : public SheetTest {
 protected:
  // Builds a sheet as the dispatcher does when the user jumps to it.
  void Enter(int sheetCode, bool expert = true) {
    ReadAllSheets(expert);
    Program.MenuPath = std::to_string(sheetCode);
    MakeSheet(sheetCode);
  }
  void Press(const std::string& key, int times = 1) {
    for (int i = 0; i < times; ++i) Term.Keys.push_back(key);
  }
};

TEST_F(SheetViewTest, MemoryChannelFillsRowsEightToTwentyFour) {
  Enter(61);
  EXPECT_EQ(Row(4, 2, 18), "╔[MEMORY CHANNEL]");
  EXPECT_EQ(Row(7, 2, 7), "╠════╬");
  EXPECT_EQ(Row(8, 2, 7), "║  0 ║");   // data line 5
  EXPECT_EQ(Row(24, 2, 7), "║ 16 ║");  // data line 21
  RunTableView(61);
  EXPECT_EQ(ScreenAttr(8, 9), ReverseAttr);  // the CHANNEL cell, 8 wide
  EXPECT_EQ(ScreenAttr(8, 16), ReverseAttr);
  EXPECT_EQ(ScreenAttr(8, 17), NormalAttr);
}

struct ScrollCase {
  const char* Name;
  bool Expert;
  int Downs;
  int ScrollRow;
  int CursorScreenRow;
  const char* Row8Label;
  const char* Row23Label;
  const char* Row24Start;
};

void PrintTo(const ScrollCase& c, std::ostream* out) {
  *out << c.Name;
}

class MemoryChannelScrollTest : public SheetViewTest,
                                public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(MemoryChannelScrollTest, KeepsTheCursorBetweenRowsEightAndTwentyThree) {
  const ScrollCase& c = GetParam();
  Enter(61, c.Expert);
  Press(Key::Down, c.Downs);
  RunTableView(61);
  const SheetLayout& sheet = SheetLayoutOf(61);
  EXPECT_EQ(sheet.ScrollRow, c.ScrollRow);
  EXPECT_EQ(sheet.CursorRow - sheet.ScrollRow + sheet.ScreenTop, c.CursorScreenRow);
  EXPECT_EQ(ScreenAttr(c.CursorScreenRow, 9), ReverseAttr);
  EXPECT_EQ(Row(8, 2, 7), c.Row8Label);
  EXPECT_EQ(Row(23, 2, 7), c.Row23Label);
  EXPECT_EQ(Row(24, 2, 7), c.Row24Start);
  EXPECT_EQ(Row(5, 2, 12), "║CH  ║ CHAN");  // headings never scroll
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MemoryChannelScrollTest,
    ::testing::Values(
        ScrollCase{"LastRowWithoutScrolling", true, 15, 1, 23, "║  0 ║", "║ 15 ║", "║ 16 ║"},
        ScrollCase{"OneBelowScrollsByOne", true, 16, 2, 23, "║  1 ║", "║ 16 ║", "║ 17 ║"},
        ScrollCase{"LastRowShowsBottomLine", true, 40, 13, 23, "║ 12 ║", "║DSCS║", "╚════╩"},
        ScrollCase{"WithoutExpertEndsWithCall", false, 40, 10, 23, "║  9 ║", "║CALL║", "╚════╩"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SheetViewTest, UpOnTheFirstRowAndLeftOnTheFirstColumnChangeNothing) {
  Enter(61);
  ShowStatus(Program.CurrentFileName);
  RunTableView(61);
  std::vector<ScreenCell> before = Console.Cells;
  Press(Key::Up);
  Press(Key::Left);
  Press(Key::Ctrl('E'));
  Press(Key::Ctrl('S'));
  RunTableView(61);
  EXPECT_EQ(Console.Cells, before);
  EXPECT_EQ(SheetLayoutOf(61).CursorRow, 5);
  EXPECT_EQ(SheetLayoutOf(61).CursorField, 1);
}

// A move within the window touches only the old and the new cursor cell.
TEST_F(SheetViewTest, ACursorMoveChangesOnlyTheTwoCells) {
  Enter(61);
  ShowStatus(Program.CurrentFileName);
  RunTableView(61);
  std::vector<ScreenCell> before = Console.Cells;
  Press(Key::Right);
  RunTableView(61);
  std::vector<std::pair<int, int>> changed;
  for (int row = 1; row <= Console.ScreenRows; ++row)
    for (int column = 1; column <= Console.ScreenCols; ++column) {
      size_t i = static_cast<size_t>((row - 1) * Console.ScreenCols + column - 1);
      if (!(Console.Cells[i] == before[i])) changed.emplace_back(row, column);
    }
  std::vector<std::pair<int, int>> expected;
  for (int column = 9; column <= 16; ++column) expected.emplace_back(8, column);  // CHANNEL
  expected.emplace_back(8, 21);                                                   // LOCK-OUT
  EXPECT_EQ(changed, expected);
  EXPECT_EQ(ScreenAttr(8, 21), ReverseAttr);
}

// What reaches the terminal for a move within the window: the changed span
// of each changed row, and the terminal's cursor on the new cursor cell.
TEST_F(SheetViewTest, ACursorMoveFlushesOnlyTheChangedSpans) {
  struct Case {
    int Sheet;
    std::string Key;
    std::vector<std::tuple<int, int, int>> Runs;  // row, first column, cells
    int Row, Column;                              // where the cursor is left
  };
  const Case cases[] = {
      {68, Key::Down, {{7, 22, 10}, {8, 22, 10}}, 8, 22},  // COMMON: one row down
      {61, Key::Right, {{8, 9, 13}}, 8, 21},               // MEMORY CHANNEL: CHANNEL to LOCK-OUT
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Sheet);
    SetCursorVisible(false);  // as the program has it on a sheet
    Enter(c.Sheet);
    ShowStatus(Program.CurrentFileName);
    RunTableView(c.Sheet);
    Term.Sent.clear();
    Press(c.Key);
    RunTableView(c.Sheet);
    EXPECT_EQ(Term.SentSpans(), c.Runs);
    EXPECT_EQ(Term.Cursor, (TerminalCursor{c.Row, c.Column, CursorShape::Hidden}));
  }
}

TEST_F(SheetViewTest, EscOpensTheMenuBarAndOtherExtendedKeysOnlyReturn) {
  Enter(63);
  Press(Key::Esc);
  EXPECT_EQ(RunTableView(63), Key::Esc);
  EXPECT_EQ(Program.MenuPath, "6300");
  for (const std::string& key : {Key::PgDn, Key::Home, Key::F2}) {
    Program.MenuPath = "63";
    Press(key);
    EXPECT_EQ(RunTableView(63), key);
    EXPECT_EQ(Program.MenuPath, "63");
  }
}

TEST_F(SheetViewTest, ADashesCellIgnoresTypedKeys) {
  Enter(63);
  Press(Key::Down, 57);  // the last row: channel 88A on the right, nothing on the left
  for (const char* key : {" ", "I", "1", "\r"}) Press(key);
  std::string image = Program.Image.RadioImage;
  RunTableView(63);
  const SheetLayout& sheet = SheetLayoutOf(63);
  int row = sheet.CursorRow - sheet.ScrollRow + sheet.ScreenTop;
  EXPECT_EQ(Row(row, 2, 37), "║    ║  -  │  -  │  -  │  -  │  -  ║");
  EXPECT_EQ(Program.Image.RadioImage, image);
}

TEST_F(SheetViewTest, NarrowScreensScrollSidewaysBehindTheFrozenLabels) {
  ResizeGrid(50, 25);
  Enter(63);
  Press(Key::Right, 6);  // the seventh column (Start 51) lies beyond column 50
  RunTableView(63);
  const SheetLayout& sheet = SheetLayoutOf(63);
  EXPECT_EQ(sheet.ScrollColumn, 6);
  EXPECT_EQ(Row(8, 2, 7), "║  1 ║");
  EXPECT_EQ(ScreenAttr(8, 51 + 2 - 6), ReverseAttr);
  Press(Key::Left, 6);
  RunTableView(63);
  EXPECT_EQ(sheet.ScrollColumn, 1);
  EXPECT_EQ(ScreenAttr(8, 10), ReverseAttr);
}

TEST_F(SheetViewTest, WxSheetBlanksTheRowsBelowItButNotRowTwentyFour) {
  ReadAllSheets(false);
  for (int row = 1; row <= 24; ++row) {
    Locate(row, 1);
    WriteText(std::string(80, 'X'));
  }
  MakeSheet(62);
  EXPECT_EQ(Row(18, 2, 19), "╚════╩═════╧═════╝");
  for (int row = 19; row <= 23; ++row) EXPECT_EQ(Row(row), std::string(80, ' ')) << row;
  EXPECT_EQ(Row(24), std::string(80, 'X'));
}

TEST_F(SheetViewTest, ARedrawRebuildsOnlyWhenTheSheetChanged) {
  ReadAllSheets(false);
  MakeSheet(68);
  SheetView.SheetLines[5] = "mark";
  DrawSheetCode(68, "682000");  // the same sheet: shown again as it is
  EXPECT_EQ(Row(8, 2, 5), "mark");
  DrawSheetCode(68, "");  // emptied by Load: rebuilt from the image
  EXPECT_EQ(Row(8, 2, 8), "║ DSC T");
  SheetView.SheetLines[5] = "mark";
  DrawSheetCode(61, "682000");  // another sheet: rebuilt
  EXPECT_EQ(Row(4, 2, 18), "╔[MEMORY CHANNEL]");
}

TEST_F(SheetViewTest, CommonShowsItsFirstDataRowOverTheFourthFrameLine) {
  Enter(68);
  EXPECT_EQ(Row(6, 2, 5), "╠═══");
  EXPECT_EQ(Row(7, 2, 9), "║ DSC ID");
  EXPECT_EQ(Row(14, 2, 5), "╚═══");
  RunTableView(68);
  EXPECT_EQ(ScreenAttr(7, 22), ReverseAttr);  // the first value cell, 10 wide
  EXPECT_EQ(ScreenAttr(7, 31), ReverseAttr);
}

TEST_F(SheetViewTest, EveryCellIsFormattedFromTheImage) {
  Enter(67);
  const SheetLayout& sheet = SheetLayoutOf(67);
  for (int o = 1; o <= sheet.FieldCount; ++o) {
    SheetColumn c = SheetColumns(67)[static_cast<size_t>(o)];
    for (int r = 0; r < sheet.LabelCount; ++r) {
      int width = c.Width;
      EXPECT_EQ(SheetView.SheetLines[static_cast<size_t>(sheet.HeaderRows + r + 1)].substr(
                    static_cast<size_t>(c.Start - 1), static_cast<size_t>(c.Width)),
                FormatCell(Program.Image, 67, c.ColumnCode, r, width, true))
          << "column " << o << " row " << r;
    }
  }
}

// Printing: the whole sheet, plain characters, no trailing blanks, one
// empty line at the end.
struct PrintCase {
  int SheetCode;
  bool Expert;
  int ColourDisplay;
  size_t Lines;
  const char* First;
};

void PrintTo(const PrintCase& c, std::ostream* out) {
  *out << "sheet " << c.SheetCode << (c.Expert ? " expert" : "");
}

class PrintScreenTest : public SheetViewTest, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(PrintScreenTest, SendsEverySheetLineAsPlainText) {
  const PrintCase& c = GetParam();
  Console.ColourDisplay = c.ColourDisplay;
  Enter(c.SheetCode, c.Expert);
  FakePrinter printer;
  EXPECT_EQ(PrintScreen(), 0);
  ASSERT_EQ(printer.Lines.size(), c.Lines + 1);
  EXPECT_EQ(printer.Lines.front(), c.First);
  EXPECT_EQ(printer.Lines.back(), "");
  for (const std::string& line : printer.Lines) {
    EXPECT_TRUE(line.empty() || line.back() != ' ') << line;
    for (unsigned char ch : line) EXPECT_LT(ch, 0x80) << line;
  }
  EXPECT_EQ(printer.Closes, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, PrintScreenTest,
    ::testing::Values(PrintCase{61, true, 1, 33, "+[MEMORY CHANNEL]-----+-----+-----+-----+-----+"},
                      PrintCase{61, false, 1, 30,
                                "+[MEMORY CHANNEL]-----+-----+-----+-----+-----+"},
                      PrintCase{68, false, 1, 11,
                                "+[COMMON]---------+------------++-----------------+------------+"},
                      PrintCase{62, false, 0, 15, "+[WX CHANNEL]----+"},
                      PrintCase{62, false, 1, 15, "+[WX CHANNEL]----+"}));

TEST_F(SheetViewTest, TheCommonSheetPrintsItsValueRowsWithoutTrailingBlanks) {
  Enter(68);
  FakePrinter printer;
  PrintScreen();
  ASSERT_GE(printer.Lines.size(), 4u);
  EXPECT_EQ(printer.Lines[3].substr(0, 9), "| DSC ID ");
}

struct PrintErrorCase {
  int OpenError;  // system errors, as the printer gives them
  int FailOnLine;
  int FailError;
  int ExpectedError;
  size_t LinesSent;
};

void PrintTo(const PrintErrorCase& c, std::ostream* out) {
  *out << "open " << c.OpenError << ", fail on line " << c.FailOnLine;
}

class PrintErrorTest : public SheetViewTest,
                       public ::testing::WithParamInterface<PrintErrorCase> {};

TEST_P(PrintErrorTest, TheFirstErrorStopsThePrintout) {
  const PrintErrorCase& c = GetParam();
  Enter(62, false);
  FakePrinter printer;
  printer.OpenError = c.OpenError;
  printer.FailOnLine = c.FailOnLine;
  printer.FailError = c.FailError;
  EXPECT_EQ(PrintScreen(), c.ExpectedError);
  EXPECT_EQ(Errors.LastError, c.ExpectedError);
  EXPECT_EQ(printer.Lines.size(), c.LinesSent);  // no closing empty line
}

INSTANTIATE_TEST_SUITE_P(Errors, PrintErrorTest,
                         ::testing::Values(PrintErrorCase{ENODEV, 0, 0, 68, 0},
                                           PrintErrorCase{0, 1, EIO, 57, 0},
                                           PrintErrorCase{0, 3, ETIMEDOUT, 24, 2},
                                           PrintErrorCase{0, 16, EIO, 57, 15}));

}  // namespace

namespace {

// The terminal shrinks while the cursor stands low on a tall screen: the
// sheet scrolls so the cursor cell stays in view.
TEST_F(SheetViewTest, AResizedScreenKeepsTheCursorInView) {
  ResizeGrid(80, 40);
  Enter(61);
  Press(Key::Down, 27);  // the last data line, on row 35 of the tall screen
  Term.Rows = 25;
  Press("");  // the wait ends with the new size
  SetResizeHandler(RedrawAfterResize);
  RunTableView(61);
  SetResizeHandler(nullptr);
  EXPECT_EQ(Console.ScreenRows, 25);
  EXPECT_EQ(SheetLayoutOf(61).ScrollRow, 13);
  EXPECT_EQ(ScreenAttr(23, 9), ReverseAttr);
  EXPECT_EQ(Row(23, 2, 7), "║DSCS║");
  EXPECT_EQ(Row(24, 2, 7), "╚════╩");
  EXPECT_EQ(Row(25, 1, 10), "NONAME.RPF");
}

// While a cell editor or a command's dialog has the screen, the path
// cannot draw it again: the resize redraw declines and the picture stays.
TEST_F(SheetViewTest, AResizeKeepsTheCellEditorAndDialogsAsTheyAre) {
  ReadProgramTables();
  Enter(68);
  struct Case {
    const char* Path;
    bool Editing, Help;
    bool Redrawn;
  } cases[] = {
      {"68", false, false, true},        {"6800", false, false, true},
      {"680010", false, false, true},    {"68", true, false, false},
      {"68", false, true, false},        {"68001011", false, false, false},
      {"68001012", false, false, false}, {"68001013", false, false, false},
      {"68003031", false, false, true},  {"68004041", false, false, true},
  };
  for (const Case& c : cases) {
    Program.MenuPath = c.Path;
    SheetView.EditingCell = c.Editing;
    SheetView.ShowingHelp = c.Help;
    Locate(10, 30);
    WriteText("DIALOG");
    EXPECT_EQ(RedrawAfterResize(), c.Redrawn) << c.Path << " " << c.Editing << c.Help;
    EXPECT_EQ(Row(10, 30, 35) == "DIALOG", !c.Redrawn) << c.Path << " " << c.Editing << c.Help;
  }
  SheetView.EditingCell = SheetView.ShowingHelp = false;
}

// An error or a notice on the status line stays there until the next key;
// a resize is no key.
TEST_F(SheetViewTest, AnErrorMessageOutlivesAResize) {
  const struct {
    const char* Name;
    int Error;
    std::string Notice;
    std::string Shown;
  } cases[] = {
      {"an error", 53, "", "ERROR: File not found"},
      {"a notice", 0, "unsaved edits could not be kept: why",
       "unsaved edits could not be kept: why"},
  };
  ReadProgramTables();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const size_t width = c.Shown.size();
    Term.Rows = 25;
    ResizeGrid(80, 25);
    Enter(68);
    Errors.LastError = c.Error;
    Program.StatusNotice = c.Notice;
    ShowStatus(Program.CurrentFileName);
    Term.Rows = 30;
    Press("");  // the wait ends with the new size
    SetResizeHandler(RedrawAfterResize);
    RunTableView(68);
    EXPECT_EQ(Row(30, 1, static_cast<int>(width)), c.Shown);
    EXPECT_EQ(Program.ErrorShown, c.Error);
    Press(Key::Down);
    RunTableView(68);
    SetResizeHandler(nullptr);
    EXPECT_EQ(Row(30, 1, static_cast<int>(width)), "NONAME.RPF" + std::string(width - 10, ' '));
    EXPECT_EQ(Program.ErrorShown, 0);
    EXPECT_EQ(Program.StatusNotice, "");
  }
}

// A refused entry says why on the status line until the next key; a
// resize is no key.
TEST_F(SheetViewTest, ARefusalOutlivesAResize) {
  Enter(68);
  Term.Type(Typed("123"));
  Term.Rows = 30;
  Press("");  // the wait ends with the new size
  SetResizeHandler(RedrawAfterResize);
  RunTableView(68);
  EXPECT_EQ(Row(30, 1, 32), "refused: 123 is not ten digits (");
  Press(Key::Down);
  RunTableView(68);
  SetResizeHandler(nullptr);
  EXPECT_EQ(Row(30, 1, 11), "NONAME.RPF ");
}

struct RefusalCase {
  const char* Name;
  int Sheet;
  int Downs, Rights;  // from the sheet's first cell to the cell typed into
  std::vector<std::string> Keys;
  const char* Status;  // the status line afterwards
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
  *out << c.Name;
}

class RefusalTest : public SheetViewTest, public ::testing::WithParamInterface<RefusalCase> {};

// The cell keeps its value as before; only the status line says why, and
// the next key brings the file name back.
TEST_P(RefusalTest, SaysWhyUntilTheNextKey) {
  const RefusalCase& c = GetParam();
  Enter(c.Sheet);
  Press(Key::Down, c.Downs);
  Press(Key::Right, c.Rights);
  RunTableView(c.Sheet);
  MarkImageKept(Program.Image);  // what the cell does shows as the mark
  const std::string image = Program.Image.RadioImage;
  Term.Type(c.Keys);
  RunTableView(c.Sheet);
  const std::string status = c.Status;
  EXPECT_EQ(Row(25, 1, 60), status + std::string(60 - status.size(), ' '));
  EXPECT_EQ(Row(25, 61, 79), ProductLabel);
  if (status.starts_with("refused")) {
    EXPECT_EQ(Program.Image.RadioImage, image);
  }
  Press(Key::Left);
  RunTableView(c.Sheet);
  EXPECT_EQ(Row(25, 1, 11), "NONAME.RPF ");
}

INSTANTIATE_TEST_SUITE_P(
    Entries, RefusalTest,
    ::testing::Values(
        RefusalCase{"Frequency", FreeChannelSheet, 15, 4, Typed("200"),
                    "refused: 200 is above 199.995 MHz"},
        RefusalCase{"DscIdOfNineDigits", CommonSheet, 0, 0, Typed("123456789"),
                    "refused: ten digits, the MMSI followed by 0: 1234567890"},
        RefusalCase{"TimeDifference", CommonSheet, 6, 1, Typed("13.01"),
                    "refused: 13.01 is more than 13 hours from UTC"},
        RefusalCase{"MisplacedMinus", CommonSheet, 6, 1, Typed("5-3"),
                    "refused: a minus sign may only stand first in 5-3"},
        RefusalCase{"ChoiceTypeInNamingNoItem", CommonSheet, 1, 1, Typed("nope"),
                    "refused: nope is not one of OFF, ON"},
        RefusalCase{"WeatherChannel", MemoryChannelSheet, 0, 0, Typed("WX 11"),
                    "refused: WX 11 is no WX channel: they are WX 1 to WX 10"},
        RefusalCase{"InhibitOnCall", MemoryChannelSheet, 24, 0, Typed("INHIBIT"),
                    "refused: the CALL, CH16 and DSC rows cannot be inhibited"},
        RefusalCase{"EscSaysNothing", FreeChannelSheet, 15, 4, Typed("200", Key::Esc),
                    "NONAME.RPF"},
        RefusalCase{
            "EnterWithoutABoxSaysNothing", FreeChannelSheet, 15, 4, {Key::Enter}, "NONAME.RPF"},
        RefusalCase{"AStoredValueSaysNothing", FreeChannelSheet, 15, 4, Typed("156.8"),
                    "NONAME.RPF (modified)"}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace

namespace {

// The channel decides every flag of its row: a weather channel has no Tx
// INH, LOW PWR, DUP or SCRAMBLER, so those cells turn to dashes at once.
TEST_F(SheetViewTest, AChannelEditRewritesTheWholeRow) {
  ASSERT_EQ(LoadCloneFile(Program.Image, RZ5270_BUILD_DIR "/R40_USA.INI", "1542", "0001"), 0);
  Enter(61);
  ASSERT_EQ(Row(8, 2, 48), "║  0 ║ USA  16  │     │     │     │     │     ║");
  Press(" ");  // the next channel choice: a weather channel
  RunTableView(61);
  EXPECT_EQ(Row(8, 2, 48), "║  0 ║ WX    1  │     │  -  │  -  │  -  │  -  ║");
  const SheetLayout& sheet = SheetLayoutOf(61);
  for (int o = 1; o <= sheet.FieldCount; ++o) {
    SheetColumn c = SheetColumns(61)[static_cast<size_t>(o)];
    int width = c.Width;
    EXPECT_EQ(SheetView.SheetLines[5].substr(static_cast<size_t>(c.Start - 1), c.Width),
              FormatCell(Program.Image, 61, c.ColumnCode, 0, width, true))
        << "column " << o;
  }
  Press("\b");  // and back
  RunTableView(61);
  EXPECT_EQ(Row(8, 2, 48), "║  0 ║ USA  16  │     │     │     │     │     ║");
  EXPECT_EQ(ScreenAttr(8, 9), ReverseAttr);  // the cursor stays on the cell
}

}  // namespace
