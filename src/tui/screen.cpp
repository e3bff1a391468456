// SPDX-License-Identifier: GPL-3.0-or-later
#include "tui/screen.h"

#include <algorithm>
#include <utility>

#include "platform/services.h"
#include "platform/terminal.h"

// Collects all drawing in a grid of cells and sends the terminal only what differs from its last
// picture. Text passes through PutCell, which drops cells outside the grid and widens the damage
// span of the row. UpdateTerminal narrows that span against Shown, the copy of what was sent, then
// writes it and commits the cursor. Position and colours are shared state in Console, so they have
// to be set before the text is written.
ConsoleState Console;

namespace {
bool Inside(int row, int column) {
  return row >= 1 && row <= Console.ScreenRows && column >= 1 && column <= Console.ScreenCols;
}
size_t CellIndex(int row, int column) {
  // Has no range check, so callers test Inside first or stay within the grid. At 80 columns, row 2
  // column 1 is index 80.
  return static_cast<size_t>((row - 1) * Console.ScreenCols + (column - 1));
}
// Attribute of the current colours: a blinking foreground (16-31) and a
// bright background (8-15) both set bit 7, as on the PC.
uint8_t CurrentAttr() {
  // White 15 on 7 gives 7 * 16 + 15 = 127; blinking 23 on 0 gives 128 + 7 = 135.
  const int high = Console.Foreground >= 16 || Console.Background >= 8 ? 128 : 0;
  return static_cast<uint8_t>(high | (Console.Background & 7) * 16 | (Console.Foreground & 15));
}
void MarkChanged(int row, int column) {
  RowDamage& damage = Console.Damage[static_cast<size_t>(row - 1)];
  // An undamaged row holds First 1 and Last 0, so a change at column 10 gives the span 1-10.
  // UpdateTerminal trims the unchanged front.
  damage.First = std::min(damage.First, column);
  damage.Last = std::max(damage.Last, column);
}
void DamageEveryRow() {
  Console.Damage.assign(static_cast<size_t>(Console.ScreenRows), RowDamage{1, Console.ScreenCols});
}
}  // namespace

void ResetConsole(int cols, int rows) {
  Console = ConsoleState{};
  ResizeGrid(cols, rows);
}

void ResizeGrid(int cols, int rows) {
  Console.ScreenCols = cols;
  Console.ScreenRows = rows;
  Console.Cells.assign(static_cast<size_t>(cols * rows), ScreenCell{});
  DamageEveryRow();
  // An empty Shown no longer matches Cells in size, which makes the next flush send everything.
  Console.Shown.clear();
  Console.CursorRow = 1;
  Console.CursorColumn = 1;
  Console.FocusRow = Console.FocusColumn = 0;
}

void GridSizeForTerminal(int& cols, int& rows) {
  cols = MinimumCols;
  rows = MinimumRows;
  if (Services.Terminal) Services.Terminal->Measure(cols, rows);
  // Tested before the sizes are raised to the minimum; afterwards it could never be true.
  Console.TooSmall = cols < MinimumCols || rows < MinimumRows;
  cols = std::max(cols, MinimumCols);
  rows = std::max(rows, MinimumRows);
}

void Locate(int row, int column) {
  Console.CursorRow = row;
  Console.CursorColumn = column;
}

void SetColours(int foreground, int background) {
  Console.Foreground = foreground;
  Console.Background = background;
}

void WriteText(const std::string& text) {
  const uint8_t attr = CurrentAttr();
  for (char c : text) {
    PutCell(Console.CursorRow, Console.CursorColumn, {static_cast<uint8_t>(c), attr});
    // The cursor moves on even past the right edge, where PutCell ignores the cells.
    ++Console.CursorColumn;
  }
}

void PutCell(int row, int column, const ScreenCell& cell) {
  if (!Inside(row, column)) return;
  const size_t i = CellIndex(row, column);
  // Rewriting the same cell makes no damage, so redrawing an unchanged screen costs the terminal
  // nothing.
  if (Console.Cells[i] == cell) return;
  Console.Cells[i] = cell;
  MarkChanged(row, column);
}

void WriteLine(const std::string& text) {
  WriteText(text);
  Console.CursorColumn = 1;
  Console.CursorRow = std::min(Console.CursorRow + 1, Console.ScreenRows);
}

void ClearScreen() {
  std::fill(Console.Cells.begin(), Console.Cells.end(), ScreenCell{});
  DamageEveryRow();
  Locate(1, 1);
}

void SetCursorVisible(bool visible) {
  Console.CursorVisible = visible;
}

uint8_t ScreenChar(int row, int column) {
  // Outside the grid the answer is a blank, and ScreenAttr's is 7, the same look as a cleared
  // screen.
  return Inside(row, column) ? Console.Cells[CellIndex(row, column)].Char : ' ';
}

int ScreenAttr(int row, int column) {
  return Inside(row, column) ? Console.Cells[CellIndex(row, column)].Attr : 7;
}

TerminalCursor CursorForTerminal() {
  if (Console.CursorVisible)
    return {Console.CursorRow, Console.CursorColumn,
            Console.BlockCursor ? CursorShape::Block : CursorShape::Underline};
  if (Console.FocusRow > 0) return {Console.FocusRow, Console.FocusColumn, CursorShape::Hidden};
  return {};
}

void UpdateTerminal() {
  Terminal* term = Services.Terminal;
  if (!term) return;
  const FlushScope scope = term->BeginFlush();
  if (scope == FlushScope::Nothing) return;  // the damage waits for the next flush
  const bool all = scope == FlushScope::Everything || Console.Shown.size() != Console.Cells.size();
  if (all) {
    DamageEveryRow();
    Console.Shown = Console.Cells;
  }
  const auto differs = [](int row, int column) {
    const size_t i = CellIndex(row, column);
    return !(Console.Cells[i] == Console.Shown[i]);
  };
  for (int row = 1; row <= Console.ScreenRows; ++row) {
    // Takes the row's span and leaves it undamaged in one step.
    RowDamage damage = std::exchange(Console.Damage[static_cast<size_t>(row - 1)], RowDamage{});
    while (!all && damage.First <= damage.Last && !differs(row, damage.First)) ++damage.First;
    while (!all && damage.First <= damage.Last && !differs(row, damage.Last)) --damage.Last;
    // Nothing is left when each changed cell was changed back before the flush.
    if (damage.First > damage.Last) continue;
    const auto first = static_cast<std::ptrdiff_t>(CellIndex(row, damage.First));
    const auto count = static_cast<std::ptrdiff_t>(damage.Last - damage.First + 1);
    // Shown has to follow what is sent, or the next comparison would use an outdated picture.
    std::copy_n(Console.Cells.begin() + first, count, Console.Shown.begin() + first);
    term->WriteCells(
        row, damage.First,
        std::span<const ScreenCell>(Console.Cells.begin() + first, static_cast<size_t>(count)));
  }
  // Runs even when no row was written, since the cursor may have moved on its own.
  term->Commit(CursorForTerminal());
}

void SetFocus(int row, int column) {
  Console.FocusRow = row;
  Console.FocusColumn = column;
}
