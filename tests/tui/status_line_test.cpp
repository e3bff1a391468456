// SPDX-License-Identifier: GPL-3.0-or-later
#include "tui/status_line.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "core/archive.h"
#include "core/errors.h"
#include "core/unsaved_copy.h"
#include "tests/support/fake_terminal.h"
#include "tui/keyboard.h"
#include "tui/program_state.h"
#include "tui/screen.h"

namespace {
using StatusLineTest = GridTest;

TEST_F(StatusLineTest, FileNameLabelAndBlanksOn80x25) {
  Locate(25, 1);
  WriteText(std::string(80, 'x'));
  PaintStatusLine(7, 0, "NONAME.RPF");
  EXPECT_EQ(ScreenText(25, 1, 10), "NONAME.RPF");
  EXPECT_EQ(ScreenText(25, 11, 60), std::string(50, ' '));
  EXPECT_EQ(ScreenText(25, 61, 79), "RZ-5270(FOR SB-R40)");
  EXPECT_EQ(ScreenChar(25, 80), 'x');  // the last column stays unwritten
  EXPECT_EQ(ScreenAttr(25, 61), 7);
}

// File names are UTF-8: the status line shows each character that has a
// CP437 form as that character, any other (or a byte that is no UTF-8) as "?".
TEST_F(StatusLineTest, AFileNameInUtf8IsShownInCp437) {
  const struct {
    const char* Name;
    std::string Shown;
  } cases[] = {
      {"/BOATS/B\xC3\xA4TCHEN.RPF", "/BOATS/B\x84TCHEN.RPF"},  // a-umlaut
      {"/BOATS/\xE6\x97\xA5.RPF", "/BOATS/?.RPF"},
      {"/BOATS/B\xE4T.RPF", "/BOATS/B?T.RPF"},  // Latin-1, not UTF-8
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Program.CurrentFileName = c.Name;
    ShowStatus(c.Name);
    EXPECT_EQ(ScreenText(25, 1, static_cast<int>(c.Shown.size())), c.Shown);
    EXPECT_EQ(ScreenChar(25, static_cast<int>(c.Shown.size()) + 1), ' ');
  }
}

// The mark is always whole; a name too long for the columns before the
// label gives way at its start, and one column stays blank before it.
TEST_F(StatusLineTest, TheModifiedMarkFollowsTheNameWhole) {
  const std::string long59 = "/" + std::string(54, 'D') + ".RPF";
  const struct {
    const char* Name;
    std::string File;
    bool Modified;
    std::string Shown;
  } cases[] = {
      {"short", "BOAT.RPF", true, "BOAT.RPF (modified)"},
      {"not modified", "BOAT.RPF", false, "BOAT.RPF"},
      {"just fits with the mark", std::string(48, 'N'), true, std::string(48, 'N') + " (modified)"},
      {"one too long for the mark", std::string(49, 'N'), true,
       "..." + std::string(45, 'N') + " (modified)"},
      {"just fits alone", long59, false, long59},
      {"long, modified", "/TMP/" + long59, true, "..." + long59.substr(14) + " (modified)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string shown = StatusFileName(c.File, c.Modified);
    EXPECT_EQ(shown, c.Shown);
    EXPECT_LE(shown.size(), 59u);
  }
}

// The file name on the status line carries the mark while the image holds
// unsaved edits; a notice takes the name's place, cut at its end before
// the label.
TEST_F(StatusLineTest, TheMarkAndANoticeOnTheStatusLine) {
  PrepareUnsavedCopy(ArchivePlace{true, "", ""});
  TakeUnsavedBaseline("loaded");
  Program.CurrentFileName = "boat.rpf";
  PublishUnsavedText("edited", "boat.rpf");
  ShowStatus("BOAT.RPF");
  EXPECT_EQ(ScreenText(25, 1, 20), "BOAT.RPF (modified) ");
  EXPECT_EQ(ScreenAttr(25, 1), 7);
  Program.StatusNotice = "unsaved edits could not be kept: " + std::string(40, 'r');
  ShowStatus("BOAT.RPF");
  EXPECT_EQ(ScreenText(25, 1, 59), Program.StatusNotice.substr(0, 59));
  EXPECT_EQ(ScreenText(25, 60, 79), " RZ-5270(FOR SB-R40)");
  EXPECT_EQ(ScreenAttr(25, 1), 0xF0);
  ShowStatus("Loading ...");  // progress is no file name
  EXPECT_EQ(ScreenText(25, 1, 12), "Loading ... ");
  PublishUnsavedText("loaded", "boat.rpf");
  Program.StatusNotice.clear();
  ShowStatus("BOAT.RPF");
  EXPECT_EQ(ScreenText(25, 1, 9), "BOAT.RPF ");
}

TEST_F(StatusLineTest, LabelFollowsAWiderScreen) {
  ResetConsole(100, 30);
  PaintStatusLine(7, 0, "A.RPF");
  EXPECT_EQ(ScreenText(30, 81, 99), ProductLabel);
}

// A text too long for the columns before the label shows its end after
// "...", one blank before the label, on any width; the label stays whole.
TEST_F(StatusLineTest, ALongTextShowsItsEndBeforeTheLabel) {
  std::string text;
  for (int i = 0; i < 90; ++i) text += static_cast<char>('A' + i % 26);
  const struct {
    int Columns;
    size_t Length;
    std::string Shown;  // from column 1 up to the label
  } cases[] = {
      {80, 59, text.substr(0, 59) + " "},          // fits
      {80, 60, "..." + text.substr(4, 56) + " "},  // one too many
      {80, 90, "..." + text.substr(34) + " "},     // past the last column
      {100, 79, text.substr(0, 79) + " "},        {100, 90, "..." + text.substr(14) + " "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Columns) + " columns, " + std::to_string(c.Length));
    ResetConsole(c.Columns, 25);
    PaintStatusLine(7, 0, text.substr(0, c.Length));
    const int label = c.Columns - static_cast<int>(ProductLabel.size());
    EXPECT_EQ(ScreenText(25, 1, label - 1), c.Shown);
    EXPECT_EQ(ScreenText(25, label, c.Columns - 1), ProductLabel);
    EXPECT_EQ(ScreenChar(25, c.Columns), ' ');
  }
}

// The end of a long file name is what says which copy is loaded.
TEST_F(StatusLineTest, ALongFileNameShowsItsEnd) {
  Program.CurrentFileName =
      "/tmp/home-of-a-user/.local/share/rz5270/archive/20270102-125930-unsaved.RPF";
  ShowStatus(UpperCase(Program.CurrentFileName));
  EXPECT_EQ(ScreenText(25, 1, 80),
            ".../.LOCAL/SHARE/RZ5270/ARCHIVE/20270102-125930-UNSAVED.RPF RZ-5270(FOR SB-R40) ");
}

TEST_F(StatusLineTest, PaintKeepsCursorAndMonochromeDropsBrightBackground) {
  Locate(5, 6);
  PaintStatusLine(0, 15, "ERROR: ");
  EXPECT_EQ(ScreenAttr(25, 1), 0xF0);  // 0 on 15
  EXPECT_EQ(Console.CursorRow, 5);
  EXPECT_EQ(Console.CursorColumn, 6);
  Console.ColourDisplay = 0;
  PaintStatusLine(0, 15, "ERROR: ");
  EXPECT_EQ(ScreenAttr(25, 1), 0x70);  // 0 on 7
}

TEST_F(StatusLineTest, PendingErrorReplacesTheFileName) {
  Errors.ErrorText[53] = "File not found";
  Errors.LastError = 53;
  Program.MenuPath = "68";
  Locate(7, 9);
  SetColours(14, 1);
  ShowStatus("noname.rpf");
  EXPECT_EQ(ScreenText(25, 1, 21), "ERROR: File not found");
  EXPECT_EQ(ScreenAttr(25, 1), 0xF0);
  EXPECT_EQ(ScreenAttr(25, 22), 7);
  EXPECT_EQ(Errors.LastError, 0);
  EXPECT_EQ(Program.ErrorShown, 53);
  EXPECT_EQ(Console.CursorRow, 7);
  EXPECT_EQ(Console.CursorColumn, 9);
  EXPECT_EQ(Console.Foreground, 14);
  EXPECT_EQ(Console.Background, 1);
}

TEST_F(StatusLineTest, ProgressTextLeavesTheErrorPendingAndIsShownAtOnce) {
  Errors.LastError = 53;
  const int shows = Term.Shows;
  ShowStatus("Loading ...");
  EXPECT_EQ(ScreenText(25, 1, 11), "Loading ...");
  EXPECT_EQ(ScreenAttr(25, 1), 7);
  EXPECT_EQ(Errors.LastError, 53);
  EXPECT_EQ(Program.ErrorShown, 0);
  EXPECT_GT(Term.Shows, shows);
}

TEST_F(StatusLineTest, ErrorWithoutTextShowsErrorAlone) {
  for (int number : {2, 200}) {
    Errors.LastError = number;
    ShowStatus("NONAME.RPF");
    EXPECT_EQ(ScreenText(25, 1, 10), "ERROR:    ") << number;
  }
}

// A refusal stands in place of the file name until the next key, cut at its
// end before the label; a wider screen gives it more room.
TEST_F(StatusLineTest, ARefusalTakesTheFileNamesPlaceUntilTheNextKey) {
  const std::string reason =
      "200 is above 199.995 MHz, with more words after it than either line can hold at all";
  for (int cols : {80, 100}) {
    SCOPED_TRACE(cols);
    ResetConsole(cols, 25);
    ShowRefusal(reason);
    const int room = cols - static_cast<int>(ProductLabel.size()) - 2;
    EXPECT_EQ(ScreenText(25, 1, room), ("refused: " + reason).substr(0, room));
    EXPECT_EQ(ScreenChar(25, room + 1), ' ');
    EXPECT_EQ(ScreenText(25, room + 2, cols - 1), ProductLabel);
    ShowStatus(UpperCase(Program.CurrentFileName));  // a redraw keeps it
    EXPECT_EQ(ScreenText(25, 1, 8), "refused:");
    Term.Type({"x"});
    EXPECT_EQ(GetKey(), "x");
    EXPECT_EQ(ScreenText(25, 1, 11), "NONAME.RPF ");
    EXPECT_EQ(Program.StatusNotice, "");
  }
}

TEST_F(StatusLineTest, HintOnlyWhileJustASheetIsShown) {
  Program.MenuPath = "6800";
  ShowStatus("NONAME.RPF");
  EXPECT_EQ(ScreenText(1, 2, 18), std::string(17, ' '));
  Program.MenuPath = "68";
  ShowStatus("NONAME.RPF");
  EXPECT_EQ(ScreenText(1, 2, 18), "[ ESC ]..Top Menu");
  EXPECT_EQ(ScreenAttr(1, 2), 7);
}

TEST_F(StatusLineTest, CellColoursGiveBackWhatWasSet) {
  struct Case {
    int Foreground, Background;
  } cases[] = {{7, 0}, {0, 7}, {15, 1}, {20, 3}};
  for (int display : {1, 0}) {
    Console.ColourDisplay = display;
    for (const auto& c : cases) {
      SetColours(c.Foreground, c.Background);
      Locate(2, 2);
      WriteText("z");
      int fg = -1, bg = -1;
      CellColours(2, 2, fg, bg);
      EXPECT_EQ(fg, c.Foreground);
      EXPECT_EQ(bg, c.Background);
    }
  }
  Locate(3, 3);
  SetColours(0, 15);
  WriteText("e");
  int fg = -1, bg = -1;
  CellColours(3, 3, fg, bg);
  EXPECT_EQ(fg, 16);  // bright background read back as blinking 0 on 7
  EXPECT_EQ(bg, 7);
}
}  // namespace
