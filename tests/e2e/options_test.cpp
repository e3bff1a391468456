// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line options in a real terminal: each region option starts
// from its region's plan, /EXPERT opens the expert sheet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/tmux_session.h"

namespace {

// A sheet reached through the Screen menu, the cursor moved down, and a
// text that must then stand on the screen (a whole cell run of one row).
struct SheetCheck {
  const char* HotKey;
  int Downs;
  const char* Text;
};

struct RegionCase {
  const char* Option;
  std::vector<SheetCheck> Checks;
};

// The checks of a sheet come in the order of its rows: each sheet keeps its
// cursor when it is left.
const RegionCase Regions[] = {
    {"/USA",
     {{"C", 0, "║ WX ALERT        │  ON        ║"},
      {"C", 0, "║ TX without ATIS │  ACCEPT    ║"},
      {"M", 0, "║  1 ║ USA  09  │"},
      {"M", 0, "║  3 ║ USA  13  │     │     │  P  │"},
      {"M", 30, "║CALL║ USA  09  │"},
      {"W", 0, "║  1 ║     │     ║"}}},
    {"/EUR",
     {{"C", 0, "║ WX ALERT        │  OFF       ║"},
      {"C", 0, "║ DSC ID          │  OFF       ║"},
      {"M", 0, "║  5 ║ INT  13  │"},
      {"M", 30, "║CALL║ INT  16  │"},
      {"W", 0, "║  1 ║  I  │     ║"}}},
    {"/FRA",
     {{"C", 0, "║ WX ALERT        │  OFF       ║"},
      {"M", 0, "║  3 ║ INT  72  │"},
      {"M", 0, "║  5 ║ INT  09  │"},
      {"M", 30, "║CALL║ INT  16  │"}}},
    {"/HOL",
     {{"C", 0, "║ TX without ATIS │  INHIBIT   ║"},
      {"C", 0, "║ ATIS ID         │  OFF       ║"},
      {"M", 0, "║  0 ║ INT  16  │     │     │     │"},
      {"M", 0, "║  1 ║ INT  10  │     │     │  P  │"},
      {"M", 30, "║CALL║ INT  16  │"}}},
    {"/UK",
     {{"C", 0, "║ WX ALERT        │  OFF       ║"},
      {"M", 0, "║  2 ║      37A │"},
      {"M", 0, "║  3 ║      P4  │"},
      {"F", 20, "║ P4 ║     │     │     │     │ 161.42500 │ 161.42500 ║"},
      {"F", 0, "║ P5 ║  I  │"}}},
};

TEST(OptionsTest, EachRegionOptionStartsWithItsPlan) {
  for (const RegionCase& region : Regions) {
    SCOPED_TRACE(region.Option);
    TmuxSession s({region.Option});
    ASSERT_TRUE(s.WaitForRow(4, "[COMMON]")) << s.ScreenText();
    ASSERT_TRUE(s.WaitForRow(25, "NONAME.RPF")) << s.ScreenText();
    std::string sheet = "C";
    for (const SheetCheck& check : region.Checks) {
      std::vector<std::string> keys;
      if (check.HotKey != sheet) keys = {"Escape", "S", check.HotKey};
      sheet = check.HotKey;
      keys.insert(keys.end(), check.Downs, "Down");
      s.SendKeys(keys);
      EXPECT_TRUE(s.WaitForText(check.Text)) << check.Text << "\n" << s.ScreenText();
    }
  }
}

TEST(OptionsTest, ExpertShowsTheExpertItemAndSheet) {
  TmuxSession s({"/EXPERT"});
  ASSERT_TRUE(s.WaitForRow(4, "[COMMON]")) << s.ScreenText();
  s.SendKeys({"Escape", "S"});
  ASSERT_TRUE(s.WaitForText("│ EXPERT     │")) << s.ScreenText();
  s.SendKeys({"E"});
  ASSERT_TRUE(s.WaitForRow(4, "[EXPERT]")) << s.ScreenText();
  EXPECT_EQ(s.Cells(5, 2, 45), "║ TITLE           │ CONDITION  │  SETMODE   ║") << s.ScreenText();
  EXPECT_EQ(s.Cells(7, 2, 45), "║ SCAN FUNCTION   │  ENABLE    │ ---------- ║") << s.ScreenText();
  EXPECT_EQ(s.Cells(10, 2, 45), "║ DUAL/TRI MODE   │  DUALWATCH │  APPEAR    ║") << s.ScreenText();
  s.SendKeys({"Escape", "F", "Q"});
  EXPECT_EQ(s.WaitForExit(), 0);
}

}  // namespace
