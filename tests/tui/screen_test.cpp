// SPDX-License-Identifier: GPL-3.0-or-later
// What the grid sends to the terminal: per changed row the span from its
// first to its last changed cell, nothing for an unchanged row, and the
// cursor with each commit.
#include "tui/screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

#include "tests/support/fake_terminal.h"

namespace {

// Row, first column and number of cells of one run sent.
using Span = std::tuple<int, int, int>;

// Changes the grid only; the terminal sees the text at the next UpdateTerminal.
void WriteAt(int row, int column, const std::string& text) {
  Locate(row, column);
  WriteText(text);
}

class ScreenFlushTest : public GridTest {
 protected:
  // The first flush sends the whole new screen; the tests start after it.
  void SetUp() override {
    GridTest::SetUp();
    UpdateTerminal();
    // Only the recorded runs are dropped. The commit count keeps the one from this first flush, so
    // a test's own flush brings it to 2.
    Term.Sent.clear();
  }
};

struct DamageCase {
  const char* Name;
  // Runs in the test body, after SetUp has flushed, so its writes are the only damage pending.
  std::function<void()> Change;
  std::vector<Span> Sent;
};

// GoogleTest finds this by argument-dependent lookup and names the case in its output instead of
// dumping the struct's bytes.
void PrintTo(const DamageCase& c, std::ostream* os) {
  *os << c.Name;
}

class ScreenDamageTest : public ScreenFlushTest,
                         public ::testing::WithParamInterface<DamageCase> {};

TEST_P(ScreenDamageTest, SendsTheChangedSpanOfEachChangedRowOnly) {
  GetParam().Change();
  UpdateTerminal();
  EXPECT_EQ(Term.SentSpans(), GetParam().Sent);
  // Holds for the cases with an empty span list too: a flush commits even when no row has changed.
  EXPECT_EQ(Term.Commits, 2);
  Term.Sent.clear();
  UpdateTerminal();  // nothing changed since: nothing to send
  EXPECT_TRUE(Term.Sent.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenDamageTest,
    ::testing::Values(
        DamageCase{"OneChangedCellSendsOneCell", [] { WriteAt(5, 10, "X"); }, {{5, 10, 1}}},
        DamageCase{"TheSameTextAgainSendsNothing", [] { WriteAt(5, 10, "   "); }, {}},
        DamageCase{"AChangedColourAloneIsAChange",
                   [] {
                     // The cell stays a blank; only its attribute differs from what was sent.
                     SetColours(0, 7);
                     WriteAt(5, 10, " ");
                   },
                   {{5, 10, 1}}},
        DamageCase{"TwoEndsOfARowSendTheSpanBetween",
                   [] {
                     // Written right end first; the span still runs from column 4 to column 70,
                     // which is 70 - 4 + 1 = 67 cells, the unchanged ones between included.
                     WriteAt(3, 70, "B");
                     WriteAt(3, 4, "A");
                   },
                   {{3, 4, 67}}},
        DamageCase{"RowsAreSentTopDownEachOnItsOwn",
                   [] {
                     // The lower row is written first, yet row 2 is expected before row 25.
                     WriteAt(25, 1, "Z");
                     WriteAt(2, 80, "Y");
                   },
                   {{2, 80, 1}, {25, 1, 1}}},
        DamageCase{
            "TextBeyondTheRightEdgeIsNoChange", [] { WriteAt(4, 79, "ABCD"); }, {{4, 79, 2}}},
        DamageCase{"ChangedAndChangedBackSendsNothing",
                   [] {
                     WriteAt(9, 1, std::string(80, 'X'));
                     // Blanks the row again before the flush: damage is judged against what the
                     // terminal last got, not by which cells were written.
                     ClearScreen();
                   },
                   {}},
        DamageCase{"OnlyTheCellsThatDifferBoundTheSpan",
                   [] {
                     // A and B land in columns 3 and 4. The blanks around them, here and in the
                     // two writes below, equal what was already sent, so the span stays at two
                     // cells from column 3.
                     WriteAt(9, 1, "  AB  ");
                     WriteAt(9, 1, "  ");
                     WriteAt(9, 6, " ");
                   },
                   {{9, 3, 2}}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ScreenFlushTest, TheCellsSentAreTheGridsCells) {
  // Foreground 0 on background 7 gives attribute 0x70, the background in the high four bits.
  SetColours(0, 7);
  WriteAt(6, 3, "OK");
  UpdateTerminal();
  ASSERT_EQ(Term.Sent.size(), 1u);
  EXPECT_EQ(Term.Sent[0].Cells, (std::vector<ScreenCell>{{'O', 0x70}, {'K', 0x70}}));
}

// A display that takes nothing now (suspended, too small) gets the damage
// later; one that lost its picture gets every cell.
TEST_F(ScreenFlushTest, TheDisplayDecidesWhatAFlushTakes) {
  WriteAt(5, 10, "X");
  Term.Scope = FlushScope::Nothing;
  UpdateTerminal();
  EXPECT_TRUE(Term.Sent.empty());
  // Still the commit from SetUp: a flush that takes nothing does not commit either.
  EXPECT_EQ(Term.Commits, 1);
  Term.Scope = FlushScope::Changes;
  UpdateTerminal();
  // Nothing was written since the refused flush, so this span is the X kept pending from before
  // it.
  EXPECT_EQ(Term.SentSpans(), (std::vector<Span>{{5, 10, 1}}));
  Term.Sent.clear();
  Term.Scope = FlushScope::Everything;
  UpdateTerminal();
  ASSERT_EQ(Term.Sent.size(), 25u);
  EXPECT_EQ(Term.SentSpans().back(), (Span{25, 1, 80}));
  // Counted from zero: run 4 is row 5 and cell 9 is column 10, where the X was written.
  EXPECT_EQ(Term.Sent[4].Cells[9].Char, 'X');
}

// A visible cursor is expected where Locate put it, a hidden one on the focus cell; focus 0, 0
// stands for no focus.
struct CursorCase {
  const char* Name;
  bool Visible, Block;
  int FocusRow, FocusColumn;
  TerminalCursor Expected;
};

void PrintTo(const CursorCase& c, std::ostream* os) {
  *os << c.Name;
}

class ScreenCursorTest : public ScreenFlushTest,
                         public ::testing::WithParamInterface<CursorCase> {};

TEST_P(ScreenCursorTest, TheCommitCarriesTheCursor) {
  const CursorCase& c = GetParam();
  Locate(12, 34);
  SetCursorVisible(c.Visible);
  // Matters only while the cursor is visible; the last case sets it and still expects the hidden
  // shape.
  Console.BlockCursor = c.Block;
  Console.FocusRow = c.FocusRow;
  Console.FocusColumn = c.FocusColumn;
  // No text was written, so the cursor has to arrive with the commit alone.
  UpdateTerminal();
  EXPECT_EQ(Term.Cursor, c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenCursorTest,
    ::testing::Values(
        CursorCase{"InsertModeUnderline", true, false, 0, 0, {12, 34, CursorShape::Underline}},
        CursorCase{"OverwriteModeBlock", true, true, 0, 0, {12, 34, CursorShape::Block}},
        CursorCase{
            "AVisibleCursorWinsOverTheFocus", true, false, 7, 22, {12, 34, CursorShape::Underline}},
        CursorCase{"HiddenOnTheHighlightedCell", false, false, 7, 22, {7, 22, CursorShape::Hidden}},
        CursorCase{"HiddenWithNoFocusStaysPut", false, true, 0, 0, {0, 0, CursorShape::Hidden}}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
