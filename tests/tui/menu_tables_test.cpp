// SPDX-License-Identifier: GPL-3.0-or-later
// The six menus as read from the built-in definition text, the Screen menu
// trimmed without expert mode, and the boxes as they are drawn.
#include "tui/menu_tables.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "tests/support/menu_fixture.h"
#include "tui/screen.h"

namespace {

using MenuTablesTest = MenuTest;

// Every item of the Screen menu, chosen by its letter, opens its own sheet,
// the last of the longest block of commands included; without expert mode
// only EXPERT is gone.
TEST_F(MenuTablesTest, EveryScreenLetterOpensItsSheet) {
  const struct {
    const char* Letter;
    const char* Path;
    const char* Title;  // on the sheet's top frame
  } items[] = {
      {"C", "68", "[COMMON]"},
      {"M", "61", "[MEMORY CHANNEL]"},
      {"I", "63", "[INT CHANNEL]"},
      {"U", "64", "[USA CHANNEL]"},
      {"N", "65", "[INT PRIVATE CHANNEL]"},
      {"S", "66", "[USA PRIVATE CHANNEL]"},
      {"F", "67", "[FREE CHANNEL]"},
      {"W", "62", "[WX CHANNEL]"},
      {"E", "69", "[EXPERT]"},
  };
  for (bool trimmed : {false, true}) {
    if (trimmed) TrimScreenMenu();
    for (const auto& item : items) {
      SCOPED_TRACE(std::string(item.Letter) + (trimmed ? " trimmed" : ""));
      const bool gone = trimmed && std::string(item.Letter) == "E";
      // Opened over another sheet, so that the new one is drawn.
      const std::string from = std::string(item.Path) == "61" ? "680020" : "610020";
      Program.MenuPath = from;
      Term.Type({item.Letter});
      if (gone) {
        RunDispatcher();
        EXPECT_EQ(Program.MenuPath, from);
        continue;
      }
      Term.Type({Key::F1});  // a key for the sheet, once it shows
      RunDispatcher();
      EXPECT_EQ(Program.MenuPath, item.Path);
      EXPECT_NE(ScreenText(4).find(item.Title), std::string::npos) << ScreenText(4);
    }
  }
}

TEST_F(MenuTablesTest, HeadersItemsAndStartingSelections) {
  struct Expected {
    const MenuDef* Menu;
    int Row, Column, ItemCount, Width, Height, Selection;
    const char* LastLabel;
    const char* LastHotKey;
  };
  const Expected table[] = {
      {&MenuTables.Top, 1, 2, 4, 40, 2, 1, " Print  ", "P"},
      {&MenuTables.File, 3, 2, 4, 8, 5, 0, " Quit  ", "Q"},
      {&MenuTables.Screen, 3, 12, 9, 13, 10, 1, " EXPERT     ", "E"},
      {&MenuTables.Clone, 3, 21, 3, 12, 4, 0, " RS-232C   ", "R"},
      {&MenuTables.Print, 3, 31, 1, 10, 2, 0, " Current ", "C"},
      {&MenuTables.Port, 5, 33, 2, 10, 3, 1, " Port #2 ", "2"},
  };
  for (const Expected& e : table) {
    SCOPED_TRACE(e.LastLabel);
    const MenuDef& m = *e.Menu;
    EXPECT_EQ(m.Row, e.Row);
    EXPECT_EQ(m.Column, e.Column);
    EXPECT_EQ(m.ItemCount, e.ItemCount);
    EXPECT_EQ(m.Width, e.Width);
    EXPECT_EQ(m.Height, e.Height);
    EXPECT_EQ(m.Selection, e.Selection);
    ASSERT_EQ(m.Items.size(), static_cast<size_t>(e.ItemCount));
    EXPECT_EQ(m.Items.back().Label, FixedText(e.LastLabel, 32));
    EXPECT_EQ(m.Items.back().HotKey, e.LastHotKey);
  }
  EXPECT_EQ(MenuTables.Top.Title, FixedText("TOP MENU", 30));
  EXPECT_EQ(MenuTables.File.Title, std::string(30, ' '));
  const MenuItem& back = MenuTables.Clone.Items[1];  // " PC <- TR  ", hot letter T
  EXPECT_EQ(back.HotOffset, 7);
  EXPECT_EQ(back.LabelWidth, 11);
  EXPECT_EQ(back.RowOffset, 2);
  EXPECT_EQ(back.ColumnOffset, 1);
}

TEST_F(MenuTablesTest, TrimLeavesEightItems) {
  TrimScreenMenu();
  EXPECT_EQ(MenuTables.Screen.ItemCount, 8);
  EXPECT_EQ(MenuTables.Screen.Height, 9);
}

// A menu drawn on an empty grid: frame corners, item rows and columns.
struct BoxCase {
  int Code;
  int Top, Left, Bottom, Right;
  int FirstItemRow, ItemColumn;
  bool ItemsInARow;  // the menu bar lays its items out along one row
};

class MenuBoxTest : public MenuTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MenuBoxTest, FrameAndItemsSitAtTheirPositions) {
  const BoxCase& c = GetParam();
  MenuDef& menu = *MenuForCode(c.Code);
  menu.Selection = 1;
  DrawMenuBox(menu);
  DrawMenuItems(menu);
  EXPECT_EQ(ScreenChar(c.Top, c.Left), 0xDA);
  EXPECT_EQ(ScreenChar(c.Top, c.Right), 0xBF);
  EXPECT_EQ(ScreenChar(c.Bottom, c.Left), 0xC0);
  EXPECT_EQ(ScreenChar(c.Bottom, c.Right), 0xD9);
  EXPECT_EQ(ScreenChar(c.Bottom, c.Left + 1), 0xC4);
  EXPECT_EQ(ScreenChar(c.Top + 1, c.Left), 0xB3);
  EXPECT_EQ(ScreenChar(c.Top + 1, c.Right), 0xB3);
  for (int i = 1; i <= menu.ItemCount; ++i) {
    SCOPED_TRACE(i);
    const MenuItem& item = menu.Items[i - 1];
    const int row = c.ItemsInARow ? c.FirstItemRow : c.FirstItemRow + i - 1;
    const int column = c.ItemsInARow ? c.ItemColumn + 10 * (i - 1) : c.ItemColumn;
    const int last = column + item.LabelWidth - 1;
    EXPECT_EQ(ScreenText(row, column, last), item.Label.substr(0, item.LabelWidth));
    // The highlight covers the shown label in reverse video; the hot letter
    // is bright on the bar's own background.
    const int hot = column + item.HotOffset;
    EXPECT_EQ(ScreenAttr(row, column), i == 1 ? 0x70 : 0x07);
    EXPECT_EQ(ScreenAttr(row, hot), i == 1 ? 0x7F : 0x0F);
    EXPECT_EQ(ScreenChar(row, hot), static_cast<uint8_t>(item.HotKey[0]));
  }
  EXPECT_EQ(Console.Foreground, 7);
  EXPECT_EQ(Console.Background, 0);
}

INSTANTIATE_TEST_SUITE_P(SixMenus, MenuBoxTest,
                         ::testing::Values(BoxCase{0, 1, 2, 3, 42, 2, 4, true},
                                           BoxCase{10, 3, 2, 8, 10, 4, 3, false},
                                           BoxCase{20, 3, 12, 13, 25, 4, 13, false},
                                           BoxCase{30, 3, 21, 7, 33, 4, 22, false},
                                           BoxCase{40, 3, 31, 5, 41, 4, 32, false},
                                           BoxCase{33, 5, 33, 8, 43, 6, 34, false}));

TEST_F(MenuTablesTest, TitleOnTheTopEdgeOnlyWhenNotBlank) {
  DrawMenuBox(MenuTables.Top);
  DrawMenuItems(MenuTables.Top);
  EXPECT_EQ(ScreenText(1, 2, 11), "\xDATOP MENU\xC4");
  DrawMenuBox(MenuTables.File);
  DrawMenuItems(MenuTables.File);
  EXPECT_EQ(ScreenText(3, 2, 10), "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF");
}

TEST_F(MenuTablesTest, LabelIsCutToItsWidth) {
  DrawMenuItems(MenuTables.Top);  // " File   " shown in seven columns
  EXPECT_EQ(ScreenText(2, 4, 10), " File  ");
  EXPECT_EQ(ScreenAttr(2, 10), 0x70);
  EXPECT_EQ(ScreenAttr(2, 11), 0x07);
}

TEST_F(MenuTablesTest, PlainDisplayDrawsAsciiFramesAndAPlainHotLetter) {
  Console.ColourDisplay = 0;
  DrawMenuBox(MenuTables.File);
  MenuTables.File.Selection = 2;
  DrawMenuItems(MenuTables.File);
  EXPECT_EQ(ScreenText(3, 2, 10), "+-------+");
  EXPECT_EQ(ScreenText(8, 2, 10), "+-------+");
  EXPECT_EQ(ScreenChar(5, 2), '|');
  EXPECT_EQ(ScreenAttr(5, 3), 0x70);  // " Save  " highlighted
  EXPECT_EQ(ScreenAttr(5, 4), 0x07);  // its hot letter S
  EXPECT_EQ(ScreenAttr(4, 4), 0x0F);  // L of the plain " Load  "
}

TEST_F(MenuTablesTest, TrimmedScreenBoxEndsAfterItemEight) {
  TrimScreenMenu();
  MenuTables.Screen.Selection = 1;
  DrawMenuBox(MenuTables.Screen);
  DrawMenuItems(MenuTables.Screen);
  EXPECT_EQ(ScreenChar(12, 12), 0xC0);
  EXPECT_EQ(ScreenText(11, 13, 24), " WX      ch ");
  EXPECT_EQ(ScreenText(13, 12, 25), std::string(14, ' '));
}

}  // namespace
