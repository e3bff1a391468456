// SPDX-License-Identifier: GPL-3.0-or-later
#include "tui/windows.h"

#include <gtest/gtest.h>

#include "tests/support/fake_terminal.h"
#include "tui/screen.h"

namespace {
using WindowsTest = GridTest;

// Each dimension is raised to its minimum on its own, so 79x30 becomes 80x30 and 100x23 becomes
// 100x24. One short dimension is enough to set TooSmall.
TEST_F(WindowsTest, SetUpScreenTakesTheTerminalSizeNeverBelow80x24) {
  struct Case {
    int Cols, Rows, WantCols, WantRows;
    bool TooSmall;
  } cases[] = {{80, 25, 80, 25, false}, {80, 24, 80, 24, false}, {132, 50, 132, 50, false},
               {60, 20, 80, 24, true},  {79, 30, 80, 30, true},  {100, 23, 100, 24, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Cols) + "x" + std::to_string(c.Rows));
    Term.Cols = c.Cols;
    Term.Rows = c.Rows;
    // Leaves a character and a moved cursor behind, so that every round proves the screen is
    // cleared and the cursor sent home.
    Locate(5, 5);
    WriteText("x");
    SetUpScreen();
    EXPECT_EQ(Console.ScreenCols, c.WantCols);
    EXPECT_EQ(Console.ScreenRows, c.WantRows);
    EXPECT_EQ(Console.TooSmall, c.TooSmall);
    EXPECT_EQ(ScreenChar(5, 5), ' ');
    EXPECT_EQ(Console.CursorRow, 1);
    EXPECT_EQ(Console.CursorColumn, 1);
  }
}

// The expected bytes are code page 437 line characters. The arguments are top, left, bottom and
// right, all inclusive, and the cursor ends one column past the lower right corner.
TEST_F(WindowsTest, FrameWithBoxCharactersOnAColourDisplay) {
  DrawFrame(2, 10, 4, 14);
  EXPECT_EQ(ScreenText(2, 10, 14), "\xDA\xC4\xC4\xC4\xBF");
  EXPECT_EQ(ScreenText(3, 10, 14), "\xB3   \xB3");
  EXPECT_EQ(ScreenText(4, 10, 14), "\xC0\xC4\xC4\xC4\xD9");
  EXPECT_EQ(Console.CursorRow, 4);
  EXPECT_EQ(Console.CursorColumn, 15);
}

// The inner width of 2 is the narrowest drawn in these tests; a width of 1 draws nothing. The
// attribute holds the background in its high half, so 0 on 7 reads 0x70.
TEST_F(WindowsTest, FrameInAsciiWithoutColours) {
  Console.ColourDisplay = 0;
  SetColours(0, 7);
  DrawFrame(1, 1, 3, 4);
  EXPECT_EQ(ScreenText(1, 1, 4), "+--+");
  EXPECT_EQ(ScreenText(2, 1, 4), "|  |");
  EXPECT_EQ(ScreenText(3, 1, 4), "+--+");
  EXPECT_EQ(ScreenAttr(2, 4), 0x70);
}

TEST_F(WindowsTest, TooNarrowFramesAndAreasDrawNothing) {
  Locate(1, 1);
  WriteText("abcd");
  DrawFrame(1, 1, 3, 3);  // inner width 1
  ClearArea(1, 2, 1, 2);  // width 1
  EXPECT_EQ(ScreenText(1, 1, 4), "abcd");
}

// Rows 2 to 3 and columns 2 to 4 are inclusive. Column 1, column 5 and row 4 are checked because
// an area one cell too large would wipe them.
TEST_F(WindowsTest, ClearAreaUsesCurrentColoursAndKeepsTheCursor) {
  for (int r = 1; r <= 4; ++r) {
    Locate(r, 1);
    WriteText("xxxxxx");
  }
  SetColours(7, 1);
  Locate(9, 9);
  ClearArea(2, 2, 3, 4);
  EXPECT_EQ(ScreenText(2, 1, 6), "x   xx");
  EXPECT_EQ(ScreenText(3, 1, 6), "x   xx");
  EXPECT_EQ(ScreenText(4, 1, 6), "xxxxxx");
  EXPECT_EQ(ScreenAttr(2, 2), 0x17);
  EXPECT_EQ(Console.CursorRow, 9);
  EXPECT_EQ(Console.CursorColumn, 9);
}

// Row 24 is the last one cleared on this 25-row screen.
TEST_F(WindowsTest, ClearWorkAreaSparesTheStatusLine) {
  Locate(24, 1);
  WriteText("work");
  Locate(25, 1);
  WriteText("status");
  ClearWorkArea();
  EXPECT_EQ(ScreenText(24, 1, 4), "    ");
  EXPECT_EQ(ScreenText(25, 1, 6), "status");
}

TEST_F(WindowsTest, OpenWindowFramesAndClearsInside) {
  for (int r = 2; r <= 4; ++r) {
    Locate(r, 10);
    WriteText(std::string(47, '#'));
  }
  // The last two arguments are not a far corner: the frame reaches row 2 + 2 = 4 and column 10 +
  // 46 = 56, leaving 45 columns inside.
  OpenWindow(2, 10, 2, 46);
  EXPECT_EQ(ScreenChar(2, 10), 0xDA);
  EXPECT_EQ(ScreenChar(4, 56), 0xD9);
  EXPECT_EQ(ScreenText(3, 11, 55), std::string(45, ' '));
  EXPECT_EQ(ScreenChar(3, 56), 0xB3);
}

TEST_F(WindowsTest, HighlightSwapsColoursAndLengthZeroUndoesIt) {
  Locate(5, 3);
  SetColours(7, 0);
  WriteText("ab");
  SetColours(14, 1);
  WriteText("cd");
  Locate(20, 20);
  // The span covers two colour pairs on purpose. All four cells take the swapped colours of the
  // first, 7 on 0 turned into 0x70.
  HighlightSpan(5, 3, 4);
  EXPECT_EQ(ScreenText(5, 3, 6), "abcd");
  for (int c = 3; c <= 6; ++c) EXPECT_EQ(ScreenAttr(5, c), 0x70) << c;  // first cell decides
  EXPECT_EQ(Console.CursorRow, 20);
  EXPECT_EQ(Console.HighlightLength, 4);
  // With length zero the remembered span is swapped back, whatever position is passed. All four
  // cells become 7, so the 14 on 1 of "cd" does not return. Row and column stay remembered.
  HighlightSpan(0, 0, 0);
  for (int c = 3; c <= 6; ++c) EXPECT_EQ(ScreenAttr(5, c), 7) << c;
  EXPECT_EQ(Console.HighlightRow, 5);
  EXPECT_EQ(Console.HighlightColumn, 3);
}

// The attributes the program draws with (a bright foreground cannot become
// a background on the PC screen, so it is not among them).
// The terminal leaves its hidden cursor on the focus.
TEST_F(WindowsTest, TheHighlightIsTheFocusUntilTheScreenStartsAfresh) {
  // Zero means that no focus is set, since rows count from 1.
  EXPECT_EQ(Console.FocusRow, 0);
  HighlightSpan(6, 12, 3);
  EXPECT_EQ(Console.FocusRow, 6);
  EXPECT_EQ(Console.FocusColumn, 12);
  HighlightSpan(9, 4, 2);
  HighlightSpan(0, 0, 0);  // the old mark goes; the next highlight moves the focus
  EXPECT_EQ(Console.FocusRow, 9);
  EXPECT_EQ(Console.FocusColumn, 4);
  SetUpScreen();
  EXPECT_EQ(Console.FocusRow, 0);
}

TEST_F(WindowsTest, HighlightTwiceRestoresTheAttribute) {
  const int attrs[] = {0x07, 0x70, 0x17, 0x71, 0xF0, 0x87};
  for (int a : attrs) {
    Locate(6, 1);
    // Splits the attribute into colour numbers: the low four bits are the foreground, bit 7 adds
    // 16 to it, and bits 4 to 6 are the background. 0x87 becomes 23 on 0, and 0xF0 becomes 16 on
    // 7.
    SetColours((a & 15) | (a & 128 ? 16 : 0), (a >> 4) & 7);
    WriteText("q");
    HighlightSpan(6, 1, 1);
    HighlightSpan(6, 1, 0);
    EXPECT_EQ(ScreenAttr(6, 1), a) << a;
  }
}

TEST_F(WindowsTest, UseCellColoursTakesTheCellsColours) {
  SetColours(0, 7);
  Locate(8, 8);
  WriteText("m");
  // Moves the current colours away from those of the cell, so that the result can only come from
  // reading the cell.
  SetColours(7, 0);
  UseCellColours(8, 8);
  EXPECT_EQ(Console.Foreground, 0);
  EXPECT_EQ(Console.Background, 7);
}

TEST_F(WindowsTest, HelpShowsAndWaitsForOneKey) {
  // Two keys are queued so that the one left over shows that help took exactly one.
  Term.TypeText("xy");
  ShowHelp(10);
  EXPECT_EQ(ScreenText(10, 10, 13), "HELP");
  EXPECT_EQ(Term.Keys.size(), 1u);
  EXPECT_EQ(Console.CursorRow, 11);
  EXPECT_EQ(Console.CursorColumn, 1);
}
}  // namespace
