// SPDX-License-Identifier: GPL-3.0-or-later
// The key-command language on small menus: lookups with the "p"
// placeholder, the one-letter commands and the token queue.
#include "tui/menu_interpreter.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "tests/support/fake_terminal.h"
#include "tui/program_state.h"
#include "tui/screen.h"

namespace {

MenuDef MenuWith(const std::string& commands, int selection) {
  MenuDef menu;
  menu.Commands = FixedText(commands, MenuCommandsWidth);
  menu.Selection = selection;
  return menu;
}

struct LookupCase {
  const char* Commands;
  int Selection;
  const char* Token;
  const char* Body;
};

class LookupKeyCommandTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(LookupKeyCommandTest, GivesTheBoundCommandText) {
  const LookupCase& c = GetParam();
  EXPECT_EQ(LookupKeyCommand(c.Token, MenuWith(c.Commands, c.Selection)), c.Body);
}

INSTANTIATE_TEST_SUITE_P(Bodies, LookupKeyCommandTest,
                         ::testing::Values(
                             // The placeholder becomes the selection in two digits.
                             LookupCase{".^D:Gp.^E:Gp.G02:c20..", 2, "^E:", ":G02:"},
                             LookupCase{".^E:Gp..", 0, "^E:", ":G00:"},
                             LookupCase{".^E:Gp..", 12, "^E:", ":G12:"},
                             LookupCase{".^H:Hp..", 3, "^H:", ":H03:"},
                             // Only the first "p" is replaced; the text after it is kept.
                             LookupCase{".X:Gp:p..", 4, "X:", ":G04:p:"},
                             // Further key names stay in the body, which gains a closing ":".
                             LookupCase{".^R:r:^R:^E..", 1, "^R:", ":r:^R:^E:"},
                             LookupCase{".G00:r.G01:c11..", 0, "G00:", ":r:"},
                             LookupCase{".G00:r.G01:c11..", 0, "G01:", ":c11:"},
                             // A key name matches only a whole entry name: "D:" is not "^D:".
                             LookupCase{".^D:n0404..", 1, "D:", ""},
                             LookupCase{".^D:n0404..", 1, "X:", ""},
                             // The empty token left in front of every body finds nothing.
                             LookupCase{".^D:n0404..", 1, ":", ""}));

struct CommandCase {
  const char* Token;
  int SelectionBefore;
  const char* PathBefore;
  int SelectionAfter;
  const char* PathAfter;
};

class ExecuteMenuCommandTest : public ::testing::TestWithParam<CommandCase> {
 protected:
  void SetUp() override { ResetProgramState(); }
};

TEST_P(ExecuteMenuCommandTest, ChangesSelectionOrPath) {
  const CommandCase& c = GetParam();
  MenuDef menu = MenuWith("..", c.SelectionBefore);
  Program.MenuPath = c.PathBefore;
  EXPECT_EQ(ExecuteMenuCommand(c.Token, menu), "");
  EXPECT_EQ(menu.Selection, c.SelectionAfter);
  EXPECT_EQ(Program.MenuPath, c.PathAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ExecuteMenuCommandTest,
    ::testing::Values(CommandCase{"n0401:", 2, "6800", 3, "6800"},
                      CommandCase{"n0401:", 4, "6800", 1, "6800"},      // wraps to the first
                      CommandCase{"n0404:", 4, "680010", 4, "680010"},  // stops at the last
                      CommandCase{"b0104:", 3, "6800", 2, "6800"},
                      CommandCase{"b0104:", 1, "6800", 4, "6800"},      // wraps to the last
                      CommandCase{"b0000:", 1, "680010", 0, "680010"},  // up to nothing
                      CommandCase{"b0000:", 0, "680010", 0, "680010"},
                      CommandCase{"m03:", 1, "680030", 3, "680030"},
                      CommandCase{"c20:", 2, "6800", 2, "680020"},
                      CommandCase{"j61:", 2, "680020", 2, "61"},
                      CommandCase{"r:", 1, "68003033", 1, "680030"},
                      CommandCase{"r:", 1, "6800", 1, "68"},
                      // Popping the last code falls back to the home sheet.
                      CommandCase{"r:", 1, "61", 1, "68"},
                      // Letters without a meaning do nothing.
                      CommandCase{"x12:", 1, "6800", 1, "6800"}));

TEST(MenuStepTest, CarriesOutOneTokenAndQueuesItsResult) {
  ResetProgramState();
  MenuDef menu = MenuWith(".^E:Gp.G02:j61..", 1);
  std::string queue = "m02:^E:";
  MenuStep(queue, menu);
  EXPECT_EQ(menu.Selection, 2);
  EXPECT_EQ(queue, "^E:");
  MenuStep(queue, menu);
  EXPECT_EQ(queue, ":G02:");
  MenuStep(queue, menu);
  EXPECT_EQ(queue, "G02:");
  MenuStep(queue, menu);
  EXPECT_EQ(queue, ":j61:");
  MenuStep(queue, menu);
  MenuStep(queue, menu);
  EXPECT_EQ(queue, "");
  EXPECT_EQ(Program.MenuPath, "61");
}

class RunMenuTest : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    ResetMenuInterpreter();
  }
};

// Steps of RunMenu until it reports the queue empty.
int StepsToRedraw(MenuDef& menu) {
  int steps = 1;
  while (RunMenu(menu) == 0) ++steps;
  return steps;
}

TEST_F(RunMenuTest, ReadsAKeyOnlyWhenNothingIsQueued) {
  MenuDef menu = MenuWith(".^R:n0401.^E:Gp.G02:c20..", 1);
  Program.MenuPath = "6800";
  Term.Type({Key::Right, Key::Enter});
  // Right: ":n0401:", the empty token, n0401.
  EXPECT_EQ(StepsToRedraw(menu), 3);
  EXPECT_EQ(menu.Selection, 2);
  EXPECT_EQ(Term.Keys.size(), 1u);
  // Enter: ":G02:", the empty token, ":c20:", the empty token, c20.
  EXPECT_EQ(StepsToRedraw(menu), 5);
  EXPECT_EQ(Program.MenuPath, "680020");
  EXPECT_TRUE(Term.Keys.empty());
}

TEST_F(RunMenuTest, AKeyWithoutANameChangesNothing) {
  MenuDef menu = MenuWith(".^R:n0401..", 1);
  Program.MenuPath = "6800";
  Term.Type({Key::F1});
  EXPECT_EQ(RunMenu(menu), -1);
  EXPECT_EQ(menu.Selection, 1);
  EXPECT_EQ(Program.MenuPath, "6800");
}

TEST_F(RunMenuTest, HelpShowsTheHelpWindowAndWaitsForAKey) {
  MenuDef menu = MenuWith(".^H:h10..", 1);
  std::string queue = "^H:";
  MenuStep(queue, menu);
  Term.Type({"x"});
  MenuStep(queue, menu);  // the empty token
  MenuStep(queue, menu);  // h10
  EXPECT_EQ(ScreenText(10, 10, 13), "HELP");
  EXPECT_TRUE(Term.Keys.empty());
  EXPECT_EQ(queue, "");
}

using MenuFocusTest = GridTest;

TEST_F(MenuFocusTest, TheHighlightedItemIsTheFocus) {
  MenuDef menu;
  menu.Row = 2;
  menu.Column = 10;
  menu.ItemCount = 2;
  menu.Selection = 2;
  for (int i = 0; i < 2; ++i) {
    MenuItem item;
    item.Label = FixedText(i == 0 ? " Load" : " Save", 32);
    item.HotKey = i == 0 ? "L" : "S";
    item.HotOffset = 1;
    item.LabelWidth = 6;
    item.RowOffset = 1 + i;
    item.ColumnOffset = 1;
    menu.Items.push_back(item);
  }
  DrawMenuItems(menu);
  EXPECT_EQ(Console.FocusRow, 4);
  EXPECT_EQ(Console.FocusColumn, 11);
}
}  // namespace
