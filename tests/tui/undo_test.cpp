// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl-Z and Ctrl-Y on the sheets, through the dispatcher as the user
// reaches them: what each brings back, where it shows it, the modified mark,
// and the keys and places where they do nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp437.h"
#include "core/clone_file.h"
#include "core/unsaved_copy.h"
#include "radio/unsaved_edits.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/temp_dir.h"
#include "tui/edit_history.h"
#include "tui/status_line.h"

namespace {

const std::string Undo = Key::Ctrl('Z'), Redo = Key::Ctrl('Y');
constexpr int ReverseAttr = 0x70;

class UndoTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    ASSERT_EQ(LoadCloneFile(Program.Image, RZ5270_BUILD_DIR "/R40_USA.INI", "1542", "0001"), 0);
    MarkImageKept(Program.Image);
    Program.MenuPath = "68";
    MakeSheet(68);
  }
  void Keys(const std::vector<std::string>& keys) {
    Term.Type(keys);
    RunToNextKey();
  }
  // True when the cursor cell of a sheet is shown highlighted.
  static bool CursorShown(int sheetCode) {
    const SheetLayout& sheet = SheetLayoutOf(sheetCode);
    const SheetColumn& c = SheetColumns(sheetCode)[static_cast<size_t>(sheet.CursorField)];
    const int row = sheet.CursorRow + sheet.ScreenTop - sheet.ScrollRow;
    return row > sheet.ScreenTop + sheet.HeaderRows - 1 && row <= Console.ScreenRows - 2 &&
           ScreenAttr(row, c.Start + sheet.ScreenLeft - sheet.ScrollColumn) == ReverseAttr;
  }
};

TEST_F(UndoTest, AnEditIsUndoneAndRedoneWithTheMark) {
  const std::string loaded = Program.Image.RadioImage;
  Keys({Key::Down, Key::Space});  // DSC TX on DUPch: the next choice
  const std::string edited = Program.Image.RadioImage;
  ASSERT_NE(edited, loaded);
  EXPECT_EQ(StatusText(), "NONAME.RPF (modified)");
  Keys({Undo});
  EXPECT_EQ(Program.Image.RadioImage, loaded);
  EXPECT_EQ(StatusText(), "NONAME.RPF");
  EXPECT_FALSE(HasUnsavedChanges());
  Keys({Redo});
  EXPECT_EQ(Program.Image.RadioImage, edited);
  EXPECT_EQ(StatusText(), "NONAME.RPF (modified)");
  EXPECT_EQ(Cp437ToUtf8(ScreenText(8, 22, 31)), SheetView.SheetLines[5].substr(20, 10));
}

// Each undo shows the sheet and the cell of its edit, as if the user had
// gone there, scrolled into view; the last leaves the image as it was
// before the first edit.
TEST_F(UndoTest, UndoGoesToTheSheetAndCellOfEachEdit) {
  Keys({Key::Esc, "S", "M"});
  ASSERT_EQ(Program.MenuPath, "61");
  const std::string shown = Program.Image.RadioImage;  // with what showing the rows repaired
  Keys(std::vector<std::string>(20, Key::Down));
  Keys({Key::Space});  // memory channel 20
  Keys(std::vector<std::string>(20, Key::Up));
  Keys({Key::Esc, "S", "C", Key::Down, Key::Space});            // COMMON: DSC TX on DUPch
  Keys({Key::Up, Key::Esc, "S", "I", Key::Right, Key::Space});  // INT: a flag of channel 1
  Keys({Key::Left});
  const struct {
    const char* Path;
    int Row, Field;
  } expected[] = {{"63", 5, 2}, {"68", 5, 1}, {"61", 25, 1}};
  for (const auto& e : expected) {
    SCOPED_TRACE(e.Path);
    Keys({Undo});
    EXPECT_EQ(Program.MenuPath, e.Path);
    const int code = std::stoi(e.Path);
    EXPECT_EQ(SheetLayoutOf(code).CursorRow, e.Row);
    EXPECT_EQ(SheetLayoutOf(code).CursorField, e.Field);
    EXPECT_TRUE(CursorShown(code)) << Program.MenuPath;
  }
  EXPECT_EQ(Program.Image.RadioImage, shown);
  EXPECT_EQ(StatusText(), "NONAME.RPF");
  Keys({Redo, Redo, Redo});
  EXPECT_EQ(Program.MenuPath, "63");
  EXPECT_EQ(StatusText(), "NONAME.RPF (modified)");
}

TEST_F(UndoTest, AKeyThatChangesNoByteIsNoStep) {
  Keys({Key::Down, Key::Enter});  // the choice shown, stored again
  EXPECT_TRUE(Program.History.Steps.empty());
  EXPECT_EQ(StatusText(), "NONAME.RPF");
}

TEST_F(UndoTest, WithNothingToDoTheKeysChangeNothing) {
  Keys({Key::Down});
  const std::vector<ScreenCell> screen = Console.Cells;
  const std::string image = Program.Image.RadioImage;
  Keys({Undo, Redo, Undo});
  EXPECT_EQ(Console.Cells, screen);
  EXPECT_EQ(Program.Image.RadioImage, image);
  Keys({Key::Space, Undo, Redo, Redo});
  EXPECT_NE(Program.Image.RadioImage, image);
  EXPECT_EQ(Program.History.Done, 1u);
}

// In the menus the keys do nothing, with an edit there to undo.
TEST_F(UndoTest, InTheMenusTheKeysDoNothing) {
  const struct {
    const char* Name;
    std::vector<std::string> Open, Close;
  } cases[] = {
      {"the menu bar", {Key::Esc}, {Key::Esc}},
      {"a pull-down", {Key::Esc, "F"}, {Key::Esc, Key::Esc}},
      {"the Port box", {Key::Esc, "C", "R"}, {Key::Esc, Key::Esc, Key::Esc}},
  };
  Keys({Key::Down, Key::Space});
  const std::string image = Program.Image.RadioImage;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Keys(c.Open);
    const std::vector<ScreenCell> screen = Console.Cells;
    const std::string path = Program.MenuPath;
    Keys({Undo, Redo, Undo});
    EXPECT_EQ(Console.Cells, screen);
    EXPECT_EQ(Program.MenuPath, path);
    Keys(c.Close);
    EXPECT_EQ(Program.MenuPath, "68");
    EXPECT_EQ(Program.Image.RadioImage, image);
    EXPECT_EQ(Program.History.Done, 1u);
  }
}

// In an entry box the keys are neither typed nor undo anything: the value
// is stored as typed around them, one step.
TEST_F(UndoTest, InAnEntryBoxTheKeysAreNotTyped) {
  Keys({Key::Right, "1", "2", "0", Key::Enter});  // T.O.T (Sec)
  const std::string typed = Program.Image.RadioImage;
  Keys({Undo});
  Keys({"1", Undo, "2", Redo, "0", Undo, Key::Enter});
  EXPECT_EQ(Program.Image.RadioImage, typed);
  EXPECT_EQ(Program.History.Steps.size(), 1u);
  EXPECT_EQ(Program.History.Done, 1u);
}

// Save takes the mark away; undoing the edit then differs from the saved
// file, so the mark comes back.
TEST_F(UndoTest, UndoAfterASaveShowsTheMark) {
  TempDir dir;
  Program.CurrentFileName = "undo-save.rpf";
  Program.CurrentFilePath = dir / "undo-save.rpf";
  Keys({Key::Down, Key::Space, Key::Esc, "F", "S", Key::Enter});
  ASSERT_EQ(Program.MenuPath, "68");
  EXPECT_FALSE(HasUnsavedChanges());
  Keys({Undo});
  EXPECT_TRUE(HasUnsavedChanges());
  EXPECT_EQ(StatusText(), "UNDO-SAVE.RPF (modified)");
  Keys({Redo});
  EXPECT_FALSE(HasUnsavedChanges());
  EXPECT_EQ(StatusText(), "UNDO-SAVE.RPF");
}

}  // namespace
