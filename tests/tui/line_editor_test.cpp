// SPDX-License-Identifier: GPL-3.0-or-later
#include "tui/line_editor.h"

#include <gtest/gtest.h>

#include "base/lists.h"
#include "tests/support/fake_terminal.h"
#include "tui/keyboard.h"
#include "tui/screen.h"

namespace {
// Feeds scripted keys to EditLine and ChooseItem on a fake terminal, then checks the key that
// ended the call, the caller's variables and the drawn cells. Both fixtures queue the later keys
// first, place the cursor and pass the first key as an argument. Text, cursor and scroll belong to
// the fixture and are changed in place, so one test can call the editor again where the last call
// stopped. A script that runs dry throws ScriptEnded, which tests catch to look at an editor still
// waiting for input.
const std::string Digits = ".0123456789";

class LineEditorTest : public GridTest {
 protected:
  // Runs EditLine at row 5, column 10 with the first key and the scripted
  // rest; returns the ending key.
  std::string Edit(std::string first, const std::vector<std::string>& rest,
                   const std::string& allowed = PrintableChars()) {
    // The script must be queued before EditLine runs, because the call does not return until an
    // ending key arrives or the script runs out.
    Term.Type(rest);
    Locate(5, 10);
    return EditLine(Text, Width, Window, Cursor, Scroll, first, allowed);
  }
  std::string Text;
  // Cursor and Scroll count from 1. Cursor may reach Width + 1, just past the last character, and
  // Scroll is the buffer position shown in the window's first cell.
  int Width = 3, Window = 3, Cursor = 1, Scroll = 1;
};

TEST_F(LineEditorTest, KeysThatCannotStartAnEditComeBackAtOnce) {
  const std::string keys[] = {Key::Up,        Key::Esc,  Key::Enter, Key::Home,      Key::Ins,
                              Key::Del,       Key::Left, Key::Right, Key::Backspace, Key::Ctrl('S'),
                              Key::Ctrl('D'), "x",       Key::Tab};
  for (const auto& k : keys) {
    Text = "12";
    // Starting at 2 rather than 1 makes a Home or Left that was wrongly acted on show up as a
    // moved cursor.
    Cursor = 2;
    // With nothing queued, an editor that waited for another key would throw ScriptEnded and fail
    // the test.
    EXPECT_EQ(Edit(k, {}, Digits), k);
    EXPECT_EQ(Text, "12");
    EXPECT_EQ(Cursor, 2);
    EXPECT_EQ(ScreenText(5, 10, 12), "   ");  // nothing drawn
    EXPECT_TRUE(Term.Keys.empty());
  }
}

TEST_F(LineEditorTest, FirstKeyIsTypedAndTheEditorWaitsForMore) {
  Width = Window = 9;
  Text = "";
  try {
    Edit("7", {}, Digits);
    FAIL() << "did not wait";
  } catch (const ScriptEnded&) {
  }
  // The edit is visible although the call ended by exception, since the buffer is updated as each
  // key is handled. It is padded to Width: one digit and eight blanks.
  EXPECT_EQ(Text, "7        ");
  EXPECT_EQ(Cursor, 2);
  EXPECT_EQ(ScreenText(5, 10, 18), "7        ");
  // Box column 10 plus cursor 2 minus scroll 1 gives 11.
  EXPECT_EQ(Console.CursorColumn, 11);
  EXPECT_TRUE(Console.CursorVisible);
}

// Inserting pushes the last character out (ABC becomes XAB), while deleting closes the gap and
// pads with a blank. At Width + 1 a typed character or Del changes nothing.
TEST_F(LineEditorTest, InsertAndOverwriteOnABC) {
  struct Case {
    bool Overwrite;
    std::vector<std::string> Keys;
    std::string Want;
    int WantCursor;
  } cases[] = {
      {false, {"X"}, "XAB", 2},
      {true, {"X"}, "XBC", 2},
      {false, {Key::Right, Key::Right, Key::Right, "X"}, "ABC", 4},  // at width + 1
      {false, {Key::Right, Key::Right, Key::Right, Key::Right}, "ABC", 4},
      {false, {Key::Backspace}, "ABC", 1},
      {false, {Key::Right, Key::Del}, "AC ", 2},
      {false, {Key::Right, Key::Right, Key::Right, Key::Del}, "ABC", 4},
      {false, {Key::Right, Key::Right, Key::Backspace}, "AC ", 2},
      {false, {Key::Ctrl('D'), Key::Ctrl('D'), Key::Ctrl('S'), "x"}, "AxB", 3},
      {false, {Key::Right, Key::Right, Key::Home}, "ABC", 1},
      {false, {Key::Ins, "X"}, "XBC", 2},
      {false, {Key::Up, Key::F1, Key::Tab, Key::PgDn, "X"}, "XAB", 2},
  };
  for (const auto& c : cases) {
    Text = "ABC";
    Cursor = 1;
    Scroll = 1;
    // The mode lives in Console and outlasts a call, so the row that presses Ins would otherwise
    // affect the rows after it.
    Console.OverwriteMode = c.Overwrite;
    // A first key that only moves comes back at once; start from Enter-less
    // input by reading every key from the script.
    std::vector<std::string> keys = c.Keys;
    keys.push_back(Key::Enter);
    EXPECT_EQ(Edit("", keys), Key::Enter);
    EXPECT_EQ(Text, c.Want);
    EXPECT_EQ(Cursor, c.WantCursor);
  }
}

TEST_F(LineEditorTest, InsKeepsTheModeForTheNextCallAndShapesTheCursor) {
  Text = "ABC";
  EXPECT_FALSE(Console.OverwriteMode);
  try {
    Edit("", {Key::Ins});
  } catch (const ScriptEnded&) {
  }
  EXPECT_TRUE(Console.OverwriteMode);
  EXPECT_TRUE(Console.BlockCursor);
  // Ins toggles, so this second call turns overwriting off only because the first call's mode was
  // kept.
  try {
    Edit("", {Key::Ins});
  } catch (const ScriptEnded&) {
  }
  EXPECT_FALSE(Console.BlockCursor);
}

TEST_F(LineEditorTest, EscAndEnterKeepTheEditsAndHideTheCursorAtTheLeftEnd) {
  for (const auto& end : {Key::Esc, Key::Enter}) {
    Text = "";
    Cursor = 1;
    EXPECT_EQ(Edit("a", {"b", end}), end);
    // Esc does not restore the old text; undoing an edit is left to the caller.
    EXPECT_EQ(Text, "ab ");
    EXPECT_FALSE(Console.CursorVisible);
    EXPECT_EQ(Console.CursorColumn, 10);
  }
}

TEST_F(LineEditorTest, LowerCaseLetterAcceptedWhenItsCapitalIsAllowed) {
  Text = "";
  EXPECT_EQ(Edit("q", {Key::Enter}, "Q"), Key::Enter);
  // The capital only decides whether the key is allowed; the letter is stored as typed.
  EXPECT_EQ(Text, "q  ");
  EXPECT_EQ(Edit("Z", {}, "Q"), "Z");
}

TEST_F(LineEditorTest, BufferWiderThanTheWindowScrolls) {
  Width = 10;
  Window = 4;
  Text = "";
  EXPECT_EQ(Edit("a", {"b", "c", "d", "e", "f", Key::Enter}), Key::Enter);
  EXPECT_EQ(Text, "abcdef    ");
  EXPECT_EQ(Cursor, 7);
  // The window must hold cursor position 7, so with four cells it starts at 7 - 4 + 1 = 4.
  EXPECT_EQ(Scroll, 4);
  EXPECT_EQ(ScreenText(5, 10, 13), "def ");
  // Back to the left: the window follows the cursor one step at a time.
  EXPECT_EQ(Edit("", {Key::Left, Key::Left, Key::Left, Key::Left, Key::Enter}), Key::Enter);
  EXPECT_EQ(Cursor, 3);
  EXPECT_EQ(Scroll, 3);
  EXPECT_EQ(ScreenText(5, 10, 13), "cdef");
  EXPECT_EQ(Edit("", {Key::Home, Key::Enter}), Key::Enter);
  EXPECT_EQ(Scroll, 1);
  EXPECT_EQ(ScreenText(5, 10, 13), "abcd");
}

TEST_F(LineEditorTest, AtTheEndTheCursorStandsJustRightOfTheWindow) {
  Width = 5;
  Window = 3;
  Text = "";
  EXPECT_EQ(Edit("1", {"2", "3", "4", "5", Key::Right, Key::Enter}), Key::Enter);
  EXPECT_EQ(Cursor, 6);
  // Scroll stops at Width - Window + 1 = 3 so that the window stays full; the cursor at 6 then
  // falls in column 10 + 6 - 3 = 13, outside the box.
  EXPECT_EQ(Scroll, 3);
  // Re-entered where the user left off, the cursor is drawn after "345".
  try {
    Edit("", {});
  } catch (const ScriptEnded&) {
  }
  EXPECT_EQ(ScreenText(5, 10, 12), "345");
  EXPECT_EQ(Console.CursorColumn, 13);
}

TEST_F(LineEditorTest, EntryPadsOrCutsTheBufferAndMendsCursorAndScroll) {
  Width = 4;
  Window = 2;
  Text = "abcdefg";
  Cursor = 0;
  Scroll = 0;
  EXPECT_EQ(Edit("", {Key::Enter}), Key::Enter);
  EXPECT_EQ(Text, "abcd");
  EXPECT_EQ(Cursor, 1);
  EXPECT_EQ(Scroll, 1);
  Cursor = 5;
  Scroll = 1;
  EXPECT_EQ(Edit("", {Key::Enter}), Key::Enter);
  // Cursor 5 is valid here, being Width + 1, but scroll 1 would hide it, so scroll moves to its
  // limit, 4 - 2 + 1 = 3.
  EXPECT_EQ(Scroll, 3);
}

class ChooseItemTest : public GridTest {
 protected:
  std::string Choose(const std::string& list, const std::string& key,
                     const std::vector<std::string>& rest = {}) {
    Term.Type(rest);
    Locate(7, 20);
    return ChooseItem(list, Value, key);
  }
  std::string Value;
};

// Items stand side by side without separators, ten characters each including padding. No width is
// passed to ChooseItem; in these tests the current value is as long as one item.
const std::string InhibitAccept = " INHIBIT   ACCEPT   ";

// Two-item lists give the same result in both directions, so the row from " B" to " C" is the one
// that shows Space stepping forward.
TEST_F(ChooseItemTest, SpaceAndBackspaceStepWithWrapAround) {
  struct Case {
    std::string List, Value, Key, Want;
  } cases[] = {
      {" L", " ", Key::Space, "L"},
      {" L", "L", Key::Space, " "},
      {" L", " ", Key::Backspace, "L"},
      {InhibitAccept, " INHIBIT  ", Key::Backspace, " ACCEPT   "},
      {InhibitAccept, " ACCEPT   ", Key::Space, " INHIBIT  "},
      {" OFF       ON       ", " ON       ", Key::Backspace, " OFF      "},
      {" A B C", " B", Key::Space, " C"},
      {" A B C", " ?", Key::Space, " B"},  // an unknown value counts as the first
  };
  for (const auto& c : cases) {
    Value = c.Value;
    EXPECT_EQ(Choose(c.List, c.Key), c.Key);
    EXPECT_EQ(Value, c.Want) << c.List << "|" << c.Value;
    EXPECT_EQ(Console.CursorRow, 7);
    EXPECT_EQ(Console.CursorColumn, 20);
  }
}

TEST_F(ChooseItemTest, KeysThatEndWithoutChange) {
  // The std::string around "z" is needed because the braced list must have a single element type.
  for (const auto& k : {Key::Esc, Key::Enter, std::string("z"), Key::Up, Key::F1}) {
    Value = " ACCEPT   ";
    EXPECT_EQ(Choose(InhibitAccept, k), k);
    EXPECT_EQ(Value, " ACCEPT   ");
    EXPECT_EQ(ScreenText(7, 20, 29), " ACCEPT   ");  // the current item is shown
  }
}

TEST_F(ChooseItemTest, OneCharacterItemsTakeTheTypedLetterInEitherCase) {
  Value = " ";
  EXPECT_EQ(Choose(" L", "l"), "l");
  // The value takes the list's capital, while the key returned is the one typed.
  EXPECT_EQ(Value, "L");
}

// For wider items a letter opens a box, and the name is matched on Enter regardless of case and
// without its padding: "aCCEPT" selects " ACCEPT   ".
TEST_F(ChooseItemTest, TypeInBoxForWiderItems) {
  Value = " INHIBIT  ";
  EXPECT_EQ(Choose(InhibitAccept, "a", {"C", "C", "E", "P", "T", Key::Enter}), Key::Enter);
  EXPECT_EQ(Value, " ACCEPT   ");

  Value = " INHIBIT  ";
  EXPECT_EQ(Choose(InhibitAccept, "a", {"b", "c", Key::Enter}), Key::Enter);
  EXPECT_EQ(Value, " INHIBIT  ");  // names no item

  Value = " INHIBIT  ";
  // The full name was typed, yet Esc discards it; only Enter stores a choice.
  EXPECT_EQ(Choose(InhibitAccept, "a", {"c", "c", "e", "p", "t", Key::Esc}), Key::Esc);
  EXPECT_EQ(Value, " INHIBIT  ");

  // A box emptied again names no item, even where the list ends in blanks.
  Value = " 2        ";
  EXPECT_EQ(Choose(" OFF       1         2         3         ", "1", {Key::Backspace, Key::Enter}),
            Key::Enter);
  EXPECT_EQ(Value, " 2        ");

  // Moving keys inside the box keep it open until Enter.
  Value = " ACCEPT   ";
  // Backspace removes the stray x, leaving "inhibit", and Left and Right only move within it.
  EXPECT_EQ(Choose(InhibitAccept, "i",
                   {"n", "h", "x", Key::Backspace, "i", "b", "i", "t", Key::Left, Key::Right,
                    Key::Enter}),
            Key::Enter);
  EXPECT_EQ(Value, " INHIBIT  ");
}

}  // namespace
