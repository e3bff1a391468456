// SPDX-License-Identifier: GPL-3.0-or-later
// The sheets explain themselves in a real terminal of 80 x 24: a refused
// entry says why on the status line until the next key, and F1 shows a box
// on the highlighted cell that the next key takes away again. Neither
// changes the image: the user's file and the archive stay as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/archive.h"
#include "tests/e2e/tmux_session.h"
#include "tests/support/temp_dir.h"

namespace {

const std::string UsaPlan = RZ5270_BUILD_DIR "/R40_USA.INI";

// The folder with boat.rpf, a copy of the USA plan.
std::string WithBoat(const TempDir& dir) {
  dir.WriteFile("boat.rpf", ReadWholeFile(UsaPlan));
  return dir.Path();
}

// The keys that move the cursor cell down and to the right.
std::vector<std::string> Moves(int downs, int rights) {
  std::vector<std::string> keys(static_cast<size_t>(downs), "Down");
  keys.insert(keys.end(), static_cast<size_t>(rights), "Right");
  return keys;
}

// The program at 80 x 24 on boat.rpf.
class CellHelpSession {
 public:
  CellHelpSession() : S({"boat.rpf"}, {}, WithBoat(Dir), "", true, 24) {}
  TempDir Dir;
  TmuxSession S;

  void Start() {
    ASSERT_TRUE(S.WaitForRow(4, "[COMMON]")) << S.ScreenText();
    ASSERT_TRUE(S.WaitForRow(24, "BOAT.RPF")) << S.ScreenText();
  }
  void Screen(const char* key, const char* title) {
    S.SendKeys({"Escape", "S", key});
    ASSERT_TRUE(S.WaitForRow(4, title)) << S.ScreenText();
    S.WaitForQuiet();
  }
  // Ends the program: nothing was changed, so nothing is kept and the file
  // is as it was.
  void QuitUnchanged() {
    S.SendKeys({"C-c"});
    EXPECT_EQ(S.WaitForExit(), 0);
    EXPECT_EQ(ReadWholeFile(Dir / "boat.rpf"), ReadWholeFile(UsaPlan));
    for (const ArchiveEntry& entry : ListArchive(S.Archive()))
      EXPECT_NE(entry.Kind, "unsaved") << entry.Path;
  }
};

TEST(CellHelpTest, ARefusedEntrySaysWhyUntilTheNextKey) {
  CellHelpSession p;
  p.Start();
  TmuxSession& s = p.S;
  const struct {
    std::vector<std::string> Moves;
    const char* Typed;
    const char* Reason;
  } entries[] = {
      {Moves(0, 0), "123456789", "refused: ten digits, the MMSI followed by 0: 1234567890"},
      {Moves(6, 1), "13.01", "refused: 13.01 is more than 13 hours from UTC"},
  };
  for (const auto& e : entries) {
    s.SendKeys(e.Moves);
    const std::vector<std::string> before = s.Screen();
    s.Type(e.Typed);
    s.SendKeys({"Enter"});
    ASSERT_TRUE(s.WaitForRow(24, e.Reason)) << s.ScreenText();
    std::vector<std::string> after = s.Screen();
    EXPECT_EQ(s.Cells(24, 60, 20), " RZ-5270(FOR SB-R40)");
    after.pop_back();
    std::vector<std::string> sheet = before;
    sheet.pop_back();
    EXPECT_EQ(after, sheet);  // the cell shows its value as before
    s.SendKeys({"Up"});
    ASSERT_TRUE(s.WaitForRow(24, "BOAT.RPF      ")) << s.ScreenText();
  }
  p.Screen("F", "[FREE CHANNEL]");
  s.SendKeys(Moves(15, 4));
  s.Type("200");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForRow(24, "refused: 200 is above 199.995 MHz")) << s.ScreenText();
  s.SendKeys({"Left"});
  ASSERT_TRUE(s.WaitForRow(24, "BOAT.RPF      ")) << s.ScreenText();
  p.QuitUnchanged();
}

TEST(CellHelpTest, F1ExplainsTheCellUntilTheNextKey) {
  CellHelpSession p;
  p.Start();
  TmuxSession& s = p.S;
  const struct {
    const char* Sheet;  // the Screen menu letter and title, or nullptr: stay
    const char* Title;
    std::vector<std::string> Moves;
    std::vector<std::string> Says;
  } cells[] = {
      {nullptr,
       nullptr,
       Moves(0, 0),
       {"Sheet:  COMMON", "Row:    DSC ID", "Column: VALUE",
        "Takes:  ten digits (MMSI then 0) or OFF"}},
      {nullptr, nullptr, Moves(1, 1), {"Row:    BEEP", "Takes:  one of OFF, ON"}},
      {"M",
       "[MEMORY CHANNEL]",
       Moves(0, 0),
       {"Sheet:  MEMORY CHANNEL", "Row:    0", "Column: CHANNEL", "Takes:  00 to 116"}},
      {nullptr, nullptr, Moves(0, 1), {"Column: LOCK-OUT", "Flag:   L = locked out of scanning"}},
      {"F",
       "[FREE CHANNEL]",
       Moves(15, 4),
       {"Sheet:  FREE CHANNEL", "Row:    P1", "Column: RX FREQ. [MHz]",
        "Takes:  100 to 199.995 MHz"}},
  };
  for (const auto& c : cells) {
    if (c.Sheet != nullptr) p.Screen(c.Sheet, c.Title);
    s.SendKeys(c.Moves);
    s.WaitForQuiet();
    const std::vector<std::string> before = s.Screen();
    s.SendKeys({"F1"});
    ASSERT_TRUE(s.WaitForText("Sheet:")) << s.ScreenText();
    s.WaitForQuiet();
    const std::string shown = s.ScreenText();
    for (const std::string& says : c.Says)
      EXPECT_NE(shown.find(says), std::string::npos) << says << "\n" << shown;
    const std::vector<std::string> open = s.Screen();
    ASSERT_EQ(open.size(), 24u);
    EXPECT_EQ(open[23], before[23]);  // the status line stays
    int row = 0, column = 0;
    s.Cursor(row, column);
    EXPECT_EQ(s.Cells(row, column, 6), "Sheet:") << shown;
    s.SendKeys({"Space"});
    s.WaitForIdle();
    s.WaitForQuiet();
    EXPECT_EQ(s.Screen(), before) << s.ScreenText();
  }
  p.QuitUnchanged();
}

}  // namespace
