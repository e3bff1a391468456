// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl-Z and Ctrl-Y in a real terminal at 80 x 24: what they bring back,
// where they show it, the modified mark, and the files the program writes
// compared byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/text.h"
#include "core/archive.h"
#include "tests/e2e/sheet_steps.h"
#include "tests/e2e/tmux_session.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int Rows = 24;
const std::string DscId = "3661234560";

// A folder with boat.rpf (the USA plan) and other.rpf (the EUR plan).
struct Work {
  Work() {
    Dir.WriteFile("boat.rpf", ReadWholeFile(RZ5270_BUILD_DIR "/R40_USA.INI"));
    Dir.WriteFile("other.rpf", ReadWholeFile(RZ5270_BUILD_DIR "/R40_EUR.INI"));
  }
  std::string File(const std::string& name) const { return ReadWholeFile(Dir / name); }
  TempDir Dir;
};

// rz5270 boat.rpf in the work folder, on the COMMON sheet.
struct Program {
  explicit Program(const Work& work) : S({"boat.rpf"}, {}, work.Dir.Path(), "", true, Rows) {
    EXPECT_TRUE(S.WaitForRow(4, "[COMMON]")) << S.ScreenText();
    S.WaitForQuiet();
  }
  TmuxSession S;
};

// Waits until the status line's text (before the label) is text.
bool StatusIs(TmuxSession& s, const std::string& text) {
  return s.WaitForRow(Rows, text + std::string(60 - text.size(), ' ') + "RZ-5270");
}

// File / Save under name, the box offering offered; once the status line
// names the file, the bytes written.
std::string SaveAs(TmuxSession& s, const Work& work, const std::string& offered,
                   const std::string& name) {
  const std::string file = name.find('.') == std::string::npos ? name + ".RPF" : name;
  Save(s, offered, name);
  EXPECT_TRUE(StatusIs(s, UpperCase(file))) << s.ScreenText();
  return work.File(file);
}

std::pair<int, int> CursorOf(TmuxSession& s) {
  int row = 0, column = 0;
  s.Cursor(row, column);
  return {row, column};
}

// Types the DSC ID into its cell, the first of the COMMON sheet.
void EditDscId(TmuxSession& s, const std::string& file) {
  s.Type(DscId);
  ASSERT_TRUE(s.WaitForRow(7, DscId)) << s.ScreenText();
  s.SendKeys({"Enter"});
  ASSERT_TRUE(StatusIs(s, file + " (modified)")) << s.ScreenText();
}

// Space on the cursor cell, once the row it is on shows the change.
void Step(TmuxSession& s, int row) {
  const std::string before = s.Screen()[row - 1];
  s.SendKeys({"Space"});
  s.WaitForQuiet();
  ASSERT_NE(s.Screen()[row - 1], before) << s.ScreenText();
}

std::vector<std::string> UnsavedCopies(const std::string& archive) {
  std::vector<std::string> copies;
  for (const ArchiveEntry& entry : ListArchive(archive))
    if (entry.Kind == "unsaved") copies.push_back(entry.Path);
  return copies;
}

void Quit(TmuxSession& s) {
  s.SendKeys({"Escape", "F", "Q"});
  EXPECT_EQ(s.WaitForExit(), 0);
}

TEST(UndoTest, AnEditOfTheDscIdIsUndoneAndRedoneByteForByte) {
  Work work;
  std::string edited;
  {
    Program edit(work);
    EditDscId(edit.S, "BOAT.RPF");
    edited = SaveAs(edit.S, work, "boat.rpf", "edited");
    Quit(edit.S);
  }
  Program p(work);
  TmuxSession& s = p.S;
  const std::string before = SaveAs(s, work, "boat.rpf", "before");
  EditDscId(s, "BEFORE.RPF");

  s.SendKeys({"C-z"});
  ASSERT_TRUE(s.WaitForRow(7, "║ DSC ID          │  OFF       ║")) << s.ScreenText();
  EXPECT_TRUE(StatusIs(s, "BEFORE.RPF")) << s.ScreenText();
  EXPECT_EQ(SaveAs(s, work, "before.RPF", "undone"), before);

  s.SendKeys({"C-y"});
  ASSERT_TRUE(s.WaitForRow(7, "│ " + DscId + " ║")) << s.ScreenText();
  EXPECT_TRUE(StatusIs(s, "UNDONE.RPF (modified)")) << s.ScreenText();
  const std::string redone = SaveAs(s, work, "undone.RPF", "redone");
  EXPECT_EQ(redone, edited);
  EXPECT_NE(redone, before);
  Quit(s);
}

// Each Ctrl-Z shows the sheet of its edit with the cursor on the edited
// cell, scrolled into view, in reverse order; then the image is the
// loaded one again.
TEST(UndoTest, ThreeEditsOnThreeSheetsAreUndoneWhereTheyWereMade) {
  Work work;
  Program p(work);
  TmuxSession& s = p.S;
  const std::string before = SaveAs(s, work, "boat.rpf", "before");
  struct Edit {
    const char* Sheet;                  // the Screen menu's letter
    const char* Title;                  // on row 4
    std::vector<std::string> To, Back;  // to the cell and away again
    int Row;                            // the cell's screen row
    std::string Shown;                  // that row before the edit
    std::pair<int, int> Cursor;
  };
  std::vector<Edit> edits = {
      {"M",
       "[MEMORY CHANNEL]",
       std::vector<std::string>(20, "Down"),
       std::vector<std::string>(20, "Up"),
       22,
       "",
       {}},
      {"C", "[COMMON]", {"Down"}, {"Up"}, 8, "", {}},
      {"I", "[INT", {"Right"}, {"Left"}, 8, "", {}},
  };
  for (Edit& e : edits) {
    SCOPED_TRACE(e.Title);
    s.SendKeys({"Escape", "S", e.Sheet});
    ASSERT_TRUE(s.WaitForRow(4, e.Title)) << s.ScreenText();
    s.SendKeys(e.To);
    s.WaitForQuiet();
    e.Shown = s.Screen()[e.Row - 1];
    e.Cursor = CursorOf(s);
    ASSERT_EQ(e.Cursor.first, e.Row);
    Step(s, e.Row);
    s.SendKeys(e.Back);
    s.WaitForQuiet();
    ASSERT_NE(CursorOf(s), e.Cursor);
  }
  ASSERT_TRUE(StatusIs(s, "BEFORE.RPF (modified)")) << s.ScreenText();
  for (auto e = edits.rbegin(); e != edits.rend(); ++e) {
    SCOPED_TRACE(e->Title);
    s.SendKeys({"C-z"});
    ASSERT_TRUE(s.WaitForRow(4, e->Title)) << s.ScreenText();
    ASSERT_TRUE(s.WaitForRow(e->Row, e->Shown)) << s.ScreenText();
    s.WaitForQuiet();
    EXPECT_EQ(CursorOf(s), e->Cursor);
  }
  EXPECT_TRUE(StatusIs(s, "BEFORE.RPF")) << s.ScreenText();
  EXPECT_EQ(SaveAs(s, work, "before.RPF", "after"), before);
  Quit(s);
}

// Undoing a Load brings back the first file's name with the edited image;
// the Load kept the edits in the archive, exactly as File / Save writes them.
TEST(UndoTest, UndoingALoadBringsBackTheEditedFile) {
  Work work;
  Program p(work);
  TmuxSession& s = p.S;
  StartOnMemoryChannels(s);
  s.SendKeys({"Space"});
  ASSERT_TRUE(s.WaitForRow(8, "║  0 ║ WX    1  │")) << s.ScreenText();
  Load(s, "other.rpf");
  ASSERT_TRUE(StatusIs(s, "OTHER.RPF")) << s.ScreenText();
  const std::vector<std::string> copies = UnsavedCopies(s.Archive());
  ASSERT_EQ(copies.size(), 1u);

  s.SendKeys({"C-z"});
  ASSERT_TRUE(StatusIs(s, "BOAT.RPF (modified)")) << s.ScreenText();
  EXPECT_TRUE(s.WaitForRow(8, "║  0 ║ WX    1  │")) << s.ScreenText();
  EXPECT_EQ(ReadWholeFile(copies[0]), SaveAs(s, work, "boat.rpf", "edit"));
  EXPECT_EQ(work.File("boat.rpf"), ReadWholeFile(RZ5270_BUILD_DIR "/R40_USA.INI"));
  Quit(s);
  EXPECT_EQ(s.StandardError(), "");
  EXPECT_EQ(UnsavedCopies(s.Archive()), copies);
}

// After a Save, undoing the edit makes the image differ from the file.
TEST(UndoTest, UndoAfterASaveBringsTheMark) {
  Work work;
  Program p(work);
  TmuxSession& s = p.S;
  EditDscId(s, "BOAT.RPF");
  SaveAs(s, work, "boat.rpf", "boat.rpf");
  s.SendKeys({"C-z"});
  EXPECT_TRUE(StatusIs(s, "BOAT.RPF (modified)")) << s.ScreenText();
  s.SendKeys({"C-y"});
  EXPECT_TRUE(StatusIs(s, "BOAT.RPF")) << s.ScreenText();
  Quit(s);
}

// A few dozen edits on one sheet, then as many Ctrl-Z: the loaded image
// is back, one more Ctrl-Z changes nothing, and Quit keeps no copy.
TEST(UndoTest, EveryEditUndoneLeavesNothingToKeep) {
  Work work;
  Program p(work);
  TmuxSession& s = p.S;
  StartOnMemoryChannels(s);
  const std::vector<std::string> loaded = s.Screen();
  const int edits = 36;  // three on each of memory channels 0 to 11
  for (int row = 8; row < 20; ++row) {
    for (int i = 0; i < 3; ++i) Step(s, row);
    s.SendKeys({"Down"});
  }
  ASSERT_TRUE(StatusIs(s, "BOAT.RPF (modified)")) << s.ScreenText();
  s.SendKeys(std::vector<std::string>(edits, "C-z"));
  s.WaitForQuiet();
  EXPECT_EQ(s.Screen(), loaded) << s.ScreenText();
  s.SendKeys({"C-z"});
  s.WaitForQuiet();
  EXPECT_EQ(s.Screen(), loaded) << s.ScreenText();
  Quit(s);
  EXPECT_EQ(s.StandardError(), "");
  EXPECT_TRUE(UnsavedCopies(s.Archive()).empty());
}

// With nothing to undo or redo, and inside an entry box or a menu with an
// edit there to undo, the keys change nothing on the screen.
TEST(UndoTest, WithNothingToDoAndInBoxesTheKeysChangeNothing) {
  Work work;
  Program p(work);
  TmuxSession& s = p.S;
  const auto unchangedBy = [&s](const std::vector<std::string>& keys) {
    s.WaitForQuiet();
    const std::vector<std::string> before = s.Screen();
    s.SendKeys(keys);
    s.WaitForQuiet();
    EXPECT_EQ(s.Screen(), before) << s.ScreenText();
  };
  unchangedBy({"C-z", "C-y"});
  s.SendKeys({"Down", "Space"});
  ASSERT_TRUE(StatusIs(s, "BOAT.RPF (modified)")) << s.ScreenText();
  s.SendKeys({"Up"});
  s.Type("1");
  ASSERT_TRUE(s.WaitForRow(7, "│ 1")) << s.ScreenText();
  unchangedBy({"C-z", "C-y"});
  s.SendKeys({"Escape"});
  ASSERT_TRUE(s.WaitForRow(7, "│  OFF       ║")) << s.ScreenText();
  s.SendKeys({"Escape"});
  unchangedBy({"C-z", "C-y"});
  s.SendKeys({"F"});
  unchangedBy({"C-z", "C-y"});
  s.SendKeys({"Escape", "Escape"});
  EXPECT_TRUE(StatusIs(s, "BOAT.RPF (modified)")) << s.ScreenText();
  s.SendKeys({"C-z"});  // the edit was there to undo all along
  EXPECT_TRUE(StatusIs(s, "BOAT.RPF")) << s.ScreenText();
  Quit(s);
  EXPECT_TRUE(UnsavedCopies(s.Archive()).empty());
}

}  // namespace
