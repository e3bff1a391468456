// The six menus as read from the built-in definition text, the Screen menu
// trimmed without expert mode, and the boxes as they are drawn.
#include "RZ5270/menu_tables.h"

#include <gtest/gtest.h>

#include "L_RPF3/screen.h"
#include "L_RPF3/text.h"
#include "tests/support/menu_fixture.h"

namespace {

using MenuTablesTest = MenuTest;

// Every item of the Screen menu, chosen by its letter, opens its own sheet,
// the last of the longest block of commands included; without expert mode
// only EXPERT is gone.
TEST_F(MenuTablesTest, EveryScreenLetterOpensItsSheet) {
  const struct {
    const char* letter;
    const char* path;
    const char* title;  // on the sheet's top frame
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
      SCOPED_TRACE(std::string(item.letter) + (trimmed ? " trimmed" : ""));
      const bool gone = trimmed && std::string(item.letter) == "E";
      // Opened over another sheet, so that the new one is drawn.
      const std::string from = std::string(item.path) == "61" ? "680020" : "610020";
      Program.MenuPath = from;
      Term.Type({item.letter});
      if (gone) {
        RunDispatcher();
        EXPECT_EQ(Program.MenuPath, from);
        continue;
      }
      Term.Type({Key::F1});  // a key for the sheet, once it shows
      RunDispatcher();
      EXPECT_EQ(Program.MenuPath, item.path);
      EXPECT_NE(ScreenText(4).find(item.title), std::string::npos) << ScreenText(4);
    }
  }
}

TEST_F(MenuTablesTest, HeadersItemsAndStartingSelections) {
  struct Expected {
    const MenuDef* menu;
    int row, column, itemCount, width, height, selection;
    const char* lastLabel;
    const char* lastHotKey;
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
    SCOPED_TRACE(e.lastLabel);
    const MenuDef& m = *e.menu;
    EXPECT_EQ(m.Row, e.row);
    EXPECT_EQ(m.Column, e.column);
    EXPECT_EQ(m.ItemCount, e.itemCount);
    EXPECT_EQ(m.Width, e.width);
    EXPECT_EQ(m.Height, e.height);
    EXPECT_EQ(m.Selection, e.selection);
    ASSERT_EQ(m.Items.size(), static_cast<size_t>(e.itemCount));
    EXPECT_EQ(m.Items.back().Label, FixedText(e.lastLabel, 32));
    EXPECT_EQ(m.Items.back().HotKey, e.lastHotKey);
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
  int code;
  int top, left, bottom, right;
  int firstItemRow, itemColumn;
  bool itemsInARow;  // the menu bar lays its items out along one row
};

class MenuBoxTest : public MenuTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MenuBoxTest, FrameAndItemsSitAtTheirPositions) {
  const BoxCase& c = GetParam();
  MenuDef& menu = *MenuForCode(c.code);
  menu.Selection = 1;
  DrawMenuBox(menu);
  DrawMenuItems(menu);
  EXPECT_EQ(ScreenChar(c.top, c.left), 0xDA);
  EXPECT_EQ(ScreenChar(c.top, c.right), 0xBF);
  EXPECT_EQ(ScreenChar(c.bottom, c.left), 0xC0);
  EXPECT_EQ(ScreenChar(c.bottom, c.right), 0xD9);
  EXPECT_EQ(ScreenChar(c.bottom, c.left + 1), 0xC4);
  EXPECT_EQ(ScreenChar(c.top + 1, c.left), 0xB3);
  EXPECT_EQ(ScreenChar(c.top + 1, c.right), 0xB3);
  for (int i = 1; i <= menu.ItemCount; ++i) {
    SCOPED_TRACE(i);
    const MenuItem& item = menu.Items[i - 1];
    const int row = c.itemsInARow ? c.firstItemRow : c.firstItemRow + i - 1;
    const int column = c.itemsInARow ? c.itemColumn + 10 * (i - 1) : c.itemColumn;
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
