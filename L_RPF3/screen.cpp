/*
 * Keeps the screen as a grid of character and attribute cells that the drawing calls change in
 * memory. Text goes in at the cursor in the current colours, and changed cells are marked dirty.
 * Nothing reaches the display until UpdateTerminal hands the grid to the terminal. The grid must
 * be sized before drawing, because the bounds test relies on its size matching the cell array.
 */
#include "L_RPF3/screen.h"

#include <algorithm>

#include "L_RPF3/platform/services.h"
#include "L_RPF3/platform/terminal.h"

ConsoleState Console;

namespace {
bool Inside(int row, int column) {
  return row >= 1 && row <= Console.ScreenRows && column >= 1 && column <= Console.ScreenCols;
}
size_t CellIndex(int row, int column) {
  // Rows and columns count from 1: row 2, column 3 of an 80-column grid is cell 82.
  return static_cast<size_t>((row - 1) * Console.ScreenCols + (column - 1));
}
// Attribute of the current colours: a blinking foreground (16-31) and a
// bright background (8-15) both set bit 7, as on the PC.
uint8_t CurrentAttr() {
  // Foreground 30 on background 1 gives 128 + 16 + 14 = 158.
  const int high = Console.Foreground >= 16 || Console.Background >= 8 ? 128 : 0;
  return static_cast<uint8_t>(high | (Console.Background & 7) * 16 | (Console.Foreground & 15));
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
  // Every cell starts dirty, as the display may still show the old grid.
  Console.Dirty.assign(Console.Cells.size(), 1);
  Console.AllDirty = true;
  Console.CursorRow = 1;
  Console.CursorColumn = 1;
  Console.FocusRow = Console.FocusColumn = 0;
}

void GridSizeForTerminal(int& cols, int& rows) {
  cols = MinimumCols;
  rows = MinimumRows;
  if (Services.Terminal) Services.Terminal->Measure(cols, rows);
  // Tested before the sizes are raised to the minimum, which would hide a terminal that is too
  // small.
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
    const int row = Console.CursorRow, column = Console.CursorColumn;
    if (Inside(row, column)) {
      const size_t i = CellIndex(row, column);
      const ScreenCell cell{static_cast<uint8_t>(c), attr};
      // Rewriting the same character and attribute leaves the cell's mark alone, so repainting
      // costs little.
      if (!(Console.Cells[i] == cell)) {
        Console.Cells[i] = cell;
        Console.Dirty[i] = 1;
      }
    }
    // Moves on outside the grid too: text is clipped at the right edge, not wrapped.
    ++Console.CursorColumn;
  }
}

void WriteLine(const std::string& text) {
  WriteText(text);
  Console.CursorColumn = 1;
  // On the last row the cursor stays there; the grid does not scroll.
  Console.CursorRow = std::min(Console.CursorRow + 1, Console.ScreenRows);
}

void ClearScreen() {
  std::fill(Console.Cells.begin(), Console.Cells.end(), ScreenCell{});
  std::fill(Console.Dirty.begin(), Console.Dirty.end(), 1);
  Locate(1, 1);
}

void SetCursorVisible(bool visible) {
  Console.CursorVisible = visible;
}

uint8_t ScreenChar(int row, int column) {
  return Inside(row, column) ? Console.Cells[CellIndex(row, column)].Char : ' ';
}

int ScreenAttr(int row, int column) {
  return Inside(row, column) ? Console.Cells[CellIndex(row, column)].Attr : 7;
}

void UpdateTerminal() {
  if (Services.Terminal) Services.Terminal->Show(Console);
}
