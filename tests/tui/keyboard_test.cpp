// SPDX-License-Identifier: GPL-3.0-or-later
#include "tui/keyboard.h"

#include <gtest/gtest.h>

#include "core/errors.h"
#include "platform/services.h"
#include "tests/support/fake_terminal.h"
#include "tui/program_state.h"
#include "tui/screen.h"
#include "tui/status_line.h"

namespace {
using KeyboardTest = GridTest;

// Keys typed while the program was busy: the first `ahead` keys of the
// script are thrown away by the next wait.
class TypeAheadTerminal : public FakeTerminal {
 public:
  void DiscardTypeAhead() override {
    for (; Ahead > 0 && !Keys.empty(); --Ahead) Keys.pop_front();
    ++Discards;
  }
  int Ahead = 0, Discards = 0;
};

TEST_F(KeyboardTest, GetKeyReturnsTheKeyAndShowsTheGridFirst) {
  Term.Type({Key::Up});
  EXPECT_EQ(GetKey(), Key::Up);
  EXPECT_GE(Term.Shows, 1);
}

TEST_F(KeyboardTest, TypedAheadKeysAreLost) {
  TypeAheadTerminal ahead;
  Services.Terminal = &ahead;
  ahead.TypeText("xyz");
  ahead.Ahead = 2;
  EXPECT_EQ(GetKey(), "z");
  EXPECT_EQ(ahead.Discards, 1);
  Services.Terminal = &Term;
}

TEST_F(KeyboardTest, CtrlCEndsTheProgramWithStatus0) {
  Term.Type({Key::Ctrl('C'), "a"});
  try {
    GetKey();
    FAIL() << "Ctrl-C returned";
  } catch (const ProgramEnded& e) {
    EXPECT_EQ(e.Status, 0);
  }
}

TEST_F(KeyboardTest, ShownErrorLastsUntilExactlyOneKey) {
  Errors.ErrorText[53] = "File not found";
  Errors.LastError = 53;
  ShowStatus("NONAME.RPF");
  EXPECT_EQ(ScreenText(25, 1, 21), "ERROR: File not found");
  EXPECT_EQ(Program.ErrorShown, 53);
  Term.Type({"q", "r"});
  EXPECT_EQ(GetKey(), "q");  // the key is still delivered
  EXPECT_EQ(Program.ErrorShown, 0);
  EXPECT_EQ(ScreenText(25, 1, 21), "NONAME.RPF           ");
  EXPECT_EQ(ScreenAttr(25, 1), 7);
  EXPECT_EQ(GetKey(), "r");
}

TEST_F(KeyboardTest, KeyNames) {
  struct Case {
    std::string Key, Name;
  } cases[] = {
      {Key::Up, "^U"},
      {Key::Ctrl('E'), "^U"},
      {Key::Down, "^D"},
      {Key::Ctrl('X'), "^D"},
      {Key::Right, "^R"},
      {Key::Ctrl('D'), "^R"},
      {Key::Left, "^L"},
      {Key::Ctrl('S'), "^L"},
      {Key::Esc, "^Q"},
      {Key::Enter, "^E"},
      {"e", "E"},
      {"E", "E"},
      {"f", "F"},
      {"7", "7"},
      {Key::F1, ""},
      {Key::Home, ""},
      {Key::PgUp, ""},
      {Key::Tab, "\t"},
      {Key::Backspace, "\b"},
  };
  for (const auto& c : cases) {
    Term.Type({c.Key});
    EXPECT_EQ(GetKeyName(), c.Name) << "key code " << static_cast<int>(c.Key.back());
  }
}

TEST_F(KeyboardTest, NoKeyIsNamedHelp) {
  for (int code = 1; code < 256; ++code) {
    if (code == 3) continue;  // Ctrl-C quits
    EXPECT_NE(KeyName(std::string(1, static_cast<char>(code))), "^H");
    EXPECT_NE(KeyName(Key::Extended(code)), "^H");
  }
}

TEST_F(KeyboardTest, PollKeyDoesNotWait) {
  EXPECT_EQ(PollKey(), "");
  Term.Type({Key::Esc});
  EXPECT_EQ(PollKey(), Key::Esc);
}

// A terminal whose first wait is ended by a change of size.
class ResizingTerminal : public FakeTerminal {
 public:
  std::string ReadKey(int timeoutMs) override {
    if (timeoutMs < 0 && !Resized) {
      Resized = true;
      Cols = 100;
      Rows = 30;
      return "";
    }
    return FakeTerminal::ReadKey(timeoutMs);
  }
  bool Resized = false;
};

TEST_F(KeyboardTest, ResizeDuringTheWaitResizesTheGridAndRedraws) {
  ResizingTerminal resizing;
  Services.Terminal = &resizing;
  Locate(3, 4);
  WriteText("abc");
  int redraws = 0;
  SetResizeHandler([&] {
    ++redraws;
    EXPECT_EQ(Console.ScreenCols, 100);
    EXPECT_EQ(Console.ScreenRows, 30);
    return true;
  });
  resizing.Type({"k"});
  EXPECT_EQ(GetKey(), "k");
  EXPECT_EQ(redraws, 1);
  SetResizeHandler(nullptr);
  Services.Terminal = &Term;
}

TEST_F(KeyboardTest, ResizeWithoutHandlerKeepsThePictureAndNeverShrinksBelow80x24) {
  ResizingTerminal resizing;
  Services.Terminal = &resizing;
  Locate(3, 4);
  WriteText("abc");
  resizing.Type({"k"});
  EXPECT_EQ(GetKey(), "k");
  EXPECT_EQ(ScreenText(3, 4, 6), "abc");
  EXPECT_EQ(Console.ScreenCols, 100);
  resizing.Cols = 60;
  resizing.Rows = 10;
  FollowTerminalSize();
  EXPECT_EQ(Console.ScreenCols, 80);
  EXPECT_EQ(Console.ScreenRows, 24);
  EXPECT_EQ(ScreenText(3, 4, 6), "abc");
  Services.Terminal = &Term;
}

// An entry box open (the cursor shown on its row): nobody redraws, the
// picture stays and the status line goes to the new last row; a box whose
// row the window no longer has is left as Esc leaves it.
TEST_F(KeyboardTest, AResizeWithABoxOpenKeepsThePictureOrLeavesTheBox) {
  struct Case {
    int BoxRow;
    bool Shown;
    int Cols, Rows;
    std::string Key;
  } cases[] = {
      {20, true, 80, 30, "k"},        // grown: the box stays in place
      {23, true, 80, 24, "k"},        // row 23 is still there at 24 rows
      {24, true, 80, 24, Key::Esc},   // the status line's row now
      {26, true, 100, 24, Key::Esc},  // gone
      {26, false, 80, 24, "k"},       // no box: the cursor is hidden
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.BoxRow);
    Term.Cols = 80;
    Term.Rows = 30;
    ResizeGrid(80, 30);
    Locate(30, 1);
    WriteText("STATUS");
    Locate(c.BoxRow, 5);
    WriteText("box");
    SetCursorVisible(c.Shown);
    Term.ResizeTo(c.Cols, c.Rows);
    Term.Type({"k"});
    EXPECT_EQ(GetKey(), c.Key);
    EXPECT_EQ(ScreenText(c.Rows, 1, 6), "STATUS");
    if (c.BoxRow < c.Rows) {
      EXPECT_EQ(ScreenText(c.BoxRow, 5, 7), "box");
      EXPECT_EQ(Console.CursorRow, c.BoxRow);
      EXPECT_EQ(Console.CursorColumn, 8);
    }
    Term.Keys.clear();
  }
}

TEST_F(KeyboardTest, ATerminalTooSmallDeliversOnlyCtrlC) {
  Term.ResizeTo(79, 30);
  Term.Type({"a", Key::Down});
  Term.ResizeTo(80, 24);
  Term.Type({"b"});
  EXPECT_EQ(GetKey(), "b");
  EXPECT_FALSE(Console.TooSmall);
  EXPECT_EQ(Console.ScreenRows, 24);
  Term.ResizeTo(60, 10);
  Term.Type({"c", Key::Ctrl('C')});
  try {
    GetKey();
    ADD_FAILURE() << "Ctrl-C did not quit";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.Status, 0);
  }
  EXPECT_TRUE(Console.TooSmall);
}
}  // namespace
