// SPDX-License-Identifier: GPL-3.0-or-later
// The dispatcher driving the six menus with scripted keys: the worked
// navigation sequences, the Port box following its highlight, the three
// redraw rules and Ctrl-C.
#include "tui/dispatcher.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>

#include "tests/support/menu_fixture.h"
#include "tui/screen.h"

namespace {

struct Preset {
  int Code;
  int Selection;
};

struct DrawnCell {
  int Row = 0;  // 0 = nothing to check
  int Column = 0;
  const char* Text = "";
  int Attr = 0;
};

// MenuPath is a string of two-digit codes, outermost first: "68003033" is sheet 68, the bar 00,
// pull-down 30 and the box 33 opened from its item 3. Bar item n opens pull-down n * 10, so
// Selection 2 of menu 0 goes with "680020".
struct SequenceCase {
  const char* Name;
  bool Trimmed;  // the Screen menu as without expert mode
  const char* StartPath;
  std::vector<Preset> Presets;
  std::vector<std::string> Keys;
  const char* Path;
  Preset Selection;  // a menu's Selection afterwards
  int ClonePort;     // 0 = not checked
  DrawnCell Drawn;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in ::testing::Test a
// second time beside the one from MenuTest.
class SequenceTest : public MenuTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(SequenceTest, KeysMoveHighlightAndPath) {
  const SequenceCase& c = GetParam();
  if (c.Trimmed) TrimScreenMenu();
  for (const Preset& p : c.Presets) MenuForCode(p.Code)->Selection = p.Selection;
  Program.MenuPath = c.StartPath;
  Term.Type(c.Keys);
  RunDispatcher();
  // An empty script shows that the dispatcher read every key, so the checks below see the end of
  // the sequence and not a state halfway.
  EXPECT_TRUE(Term.Keys.empty());
  EXPECT_EQ(Program.MenuPath, c.Path);
  EXPECT_EQ(MenuForCode(c.Selection.Code)->Selection, c.Selection.Selection);
  EXPECT_EQ(MenuInterpreter.KeyQueue, "");
  if (c.ClonePort) {
    EXPECT_EQ(Program.ClonePort, c.ClonePort);
  }
  if (c.Drawn.Row) {
    const std::string text = c.Drawn.Text;
    // The last column is inclusive: " Screen " is 8 characters, so from column 14 it ends at 14 +
    // 8 - 1 = 21.
    const int last = c.Drawn.Column + static_cast<int>(text.size()) - 1;
    EXPECT_EQ(ScreenText(c.Drawn.Row, c.Drawn.Column, last), text);
    // Only the first cell's attribute is compared: 0x70 is reverse video, the highlight, and 0x07
    // is normal text.
    EXPECT_EQ(ScreenAttr(c.Drawn.Row, c.Drawn.Column), c.Drawn.Attr);
  }
}

const std::string U = Key::Up, D = Key::Down, L = Key::Left, R = Key::Right, E = Key::Enter,
                  Q = Key::Esc;

// A case without presets starts from the fixture's selections: item 1 on the bar, in Screen and in
// the Port box, and 0, nothing highlighted, in File. The bar wraps at both ends, File and Screen
// stop at their last item, and the Port box toggles between its two. Pull-down item n is drawn on
// row 3 + n, so Screen's item 8 is on row 11 and item 9 on row 12. The lambda makes Name part of
// the test's name, so it must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Menus, SequenceTest,
    ::testing::Values(
        SequenceCase{
            "BarRight", false, "6800", {}, {R}, "6800", {0, 2}, 0, {2, 14, " Screen ", 0x70}},
        SequenceCase{"EscRightEnterOpensScreenBelowItsItem",
                     false,
                     "6800",
                     {},
                     {R, E},
                     "680020",
                     {0, 2},
                     0,
                     {4, 13, " Common     ", 0x70}},
        SequenceCase{
            "ScreenHotKeyJumpsToSheet", false, "680020", {{0, 2}}, {"M"}, "61", {20, 2}, 0, {}},
        SequenceCase{
            "LowerCaseHotKeyActsTheSame", false, "6800", {}, {"s"}, "680020", {0, 2}, 0, {}},
        SequenceCase{"BarDownOpensHighlightedPullDown",
                     false,
                     "6100",
                     {{0, 2}},
                     {D},
                     "610020",
                     {0, 2},
                     0,
                     {}},
        SequenceCase{"RightMovesToNextPullDown",
                     false,
                     "610020",
                     {{0, 2}},
                     {R},
                     "610030",
                     {0, 3},
                     0,
                     {4, 22, " PC -> TR  ", 0x07}},
        SequenceCase{
            "LeftMovesToPreviousPullDown", false, "610020", {{0, 2}}, {L}, "610010", {0, 1}, 0, {}},
        SequenceCase{"LeftFromFileWrapsToPrint",
                     false,
                     "680010",
                     {},
                     {L},
                     "680040",
                     {0, 4},
                     0,
                     {4, 32, " Current ", 0x07}},
        SequenceCase{
            "RightFromPrintWrapsToFile", false, "680040", {{0, 4}}, {R}, "680010", {0, 1}, 0, {}},
        SequenceCase{"BarLeftWrapsToPrint",
                     false,
                     "6800",
                     {},
                     {L},
                     "6800",
                     {0, 4},
                     0,
                     {2, 34, " Print ", 0x70}},
        SequenceCase{"BarRightWrapsToFile", false, "6800", {{0, 4}}, {R}, "6800", {0, 1}, 0, {}},
        SequenceCase{
            "EscTwiceBackToTheSheet", false, "610020", {{0, 2}}, {Q, Q}, "61", {0, 2}, 0, {}},
        SequenceCase{"FileEnterWithNothingHighlightedCloses",
                     false,
                     "680010",
                     {},
                     {E},
                     "6800",
                     {10, 0},
                     0,
                     {}},
        SequenceCase{"FileUpFromFirstHighlightsNothing",
                     false,
                     "680010",
                     {{10, 1}},
                     {U},
                     "680010",
                     {10, 0},
                     0,
                     {4, 3, " Load  ", 0x07}},
        SequenceCase{"FileDownStopsAtLast",
                     false,
                     "680010",
                     {{10, 4}},
                     {D},
                     "680010",
                     {10, 4},
                     0,
                     {7, 3, " Quit  ", 0x70}},
        SequenceCase{
            "KeyWithoutNameChangesNothing", false, "6800", {}, {Key::F1}, "6800", {0, 1}, 0, {}},
        SequenceCase{"CloneRs232cOpensPortBox",
                     false,
                     "680030",
                     {{30, 3}},
                     {E},
                     "68003033",
                     {33, 1},
                     1,
                     {6, 34, " Port #1 ", 0x70}},
        SequenceCase{"PortUpToggles",
                     false,
                     "68003033",
                     {},
                     {U},
                     "68003033",
                     {33, 2},
                     2,
                     {7, 34, " Port #2 ", 0x70}},
        SequenceCase{
            "PortUpTwiceTogglesBack", false, "68003033", {}, {U, U}, "68003033", {33, 1}, 1, {}},
        SequenceCase{"PortDownToggles", false, "68003033", {}, {D}, "68003033", {33, 2}, 2, {}},
        SequenceCase{
            "PortEscKeepsLastHighlighted", false, "68003033", {}, {U, Q}, "680030", {33, 2}, 2, {}},
        SequenceCase{"PortDigitChoosesAndCloses",
                     false,
                     "68003033",
                     {{33, 2}},
                     {"1"},
                     "680030",
                     {33, 1},
                     1,
                     {}},
        SequenceCase{"TrimmedScreenDownStopsAtEight",
                     true,
                     "680020",
                     {{20, 8}},
                     {D},
                     "680020",
                     {20, 8},
                     0,
                     {11, 13, " WX      ch ", 0x70}},
        SequenceCase{"TrimmedScreenIgnoresE", true, "680020", {}, {"E"}, "680020", {20, 1}, 0, {}},
        SequenceCase{"FullScreenDownReachesExpert",
                     false,
                     "680020",
                     {{20, 8}},
                     {D},
                     "680020",
                     {20, 9},
                     0,
                     {12, 13, " EXPERT     ", 0x70}},
        SequenceCase{
            "FullScreenEJumpsToExpertSheet", false, "680020", {}, {"E"}, "69", {20, 9}, 0, {}}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) { return info.param.Name; });

using DispatcherTest = MenuTest;

// Moving inside a box redraws only that box; closing it redraws the whole
// path over the screen; jumping to a sheet clears the work area first.
TEST_F(DispatcherTest, RedrawsInnermostWholePathOrClearedSheet) {
  Program.MenuPath = "680010";
  // Cells is indexed from 0, row by row: row r, column c is (r - 1) * 80 + c - 1, here 149. The X
  // is written straight into the grid, so it stays until something draws over it.
  Console.Cells[1 * 80 + 69].Char = 'X';  // row 2, column 70: outside every box
  Console.Cells[1 * 80 + 4].Char = 'X';   // row 2, column 5: on the bar's " File "
  Term.Type({D});
  RunDispatcher();
  // Down only moved the highlight inside File, so the damaged bar was not drawn again.
  EXPECT_EQ(ScreenChar(2, 5), 'X');
  EXPECT_EQ(ScreenText(4, 3, 9), " Load  ");
  Term.Type({Q});
  RunDispatcher();
  EXPECT_EQ(Program.MenuPath, "6800");
  EXPECT_EQ(ScreenText(2, 4, 10), " File  ");
  // Esc drew the bar again, which repaired column 5, but no box reaches column 70 and nothing was
  // cleared.
  EXPECT_EQ(ScreenChar(2, 70), 'X');
  // Right highlights Screen, Enter opens it as "680020", and the hot key C jumps to sheet 68,
  // which cuts the path to "68".
  Term.Type({R, E, "C"});
  RunDispatcher();
  EXPECT_EQ(Program.MenuPath, "68");
  EXPECT_EQ(ScreenChar(2, 70), ' ');
  EXPECT_EQ(ScreenText(25, 1, 10), "NONAME.RPF");
}

TEST_F(DispatcherTest, CtrlCQuitsFromEveryMenu) {
  char directory[PATH_MAX];
  ASSERT_NE(getcwd(directory, sizeof directory), nullptr);
  // Quit changes to StartDirectory; giving it the current one keeps the test process where it was.
  Program.StartDirectory = directory;
  for (const char* path : {"6800", "680010", "680020", "680030", "680040", "68003033"}) {
    SCOPED_TRACE(path);
    Program.MenuPath = path;
    // Drops anything left from the previous path, so that Ctrl-C is the first key read.
    Term.Keys.clear();
    Term.Type({Key::Ctrl('C')});
    try {
      Dispatch();
      // ADD_FAILURE records the failure and goes on to the next path, where FAIL would leave the
      // test.
      ADD_FAILURE() << "Ctrl-C did not end the program";
    } catch (const ProgramEnded& ended) {
      EXPECT_EQ(ended.Status, 0);
    }
  }
}

// The sheet under the menus: a jump to the sheet already shown shows it
// again from its lines, a jump to another builds that one, and closing a
// pull-down draws the sheet back over the box.
TEST_F(DispatcherTest, JumpToTheShownSheetShowsItWithoutRebuilding) {
  MakeSheet(68);
  std::string& title = SheetView.SheetLines[1];
  // The new word also has six letters, which keeps the line's width. It can only reach the screen
  // if the stored lines are drawn as they are, since building the sheet again would bring back
  // COMMON.
  title.replace(title.find("COMMON"), 6, "MARKED");
  Program.MenuPath = "680020";
  Term.Type({"C"});
  RunDispatcher();
  EXPECT_EQ(Program.MenuPath, "68");
  EXPECT_EQ(ScreenText(4, 3, 10), "[MARKED]");
  Program.MenuPath = "680020";
  Term.Type({"I"});
  RunDispatcher();
  EXPECT_EQ(Program.MenuPath, "63");
  // Sheet 63 was built into the same lines, so the marker is gone.
  EXPECT_EQ(SheetView.SheetLines[1].find("MARKED"), std::string::npos);
}

TEST_F(DispatcherTest, ClosingAPullDownDrawsTheSheetOverItsBox) {
  MakeSheet(68);
  Program.MenuPath = "6800";
  Term.Type({Key::Right, Key::Enter});
  RunDispatcher();
  // 0xB3 is the vertical frame line in CP437. Finding it at the box's left edge proves the
  // pull-down was open, without which the comparison after Esc would prove nothing.
  ASSERT_EQ(ScreenChar(5, 12), 0xB3);
  Term.Type({Key::Esc});
  RunDispatcher();
  EXPECT_EQ(Program.MenuPath, "6800");
  // Rows 4 to 12 held the nine items of Screen, and row 13 is the one below them.
  for (int row = 4; row <= 13; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(ScreenText(row, 12, 25), SheetView.SheetLines[row - 3].substr(10, 14));
  }
}

}  // namespace
