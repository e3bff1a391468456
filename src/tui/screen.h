// SPDX-License-Identifier: GPL-3.0-or-later
// The PC text screen as an in-memory grid of cells (CP437 character and PC
// attribute), with cursor and current colours. Every write goes to the grid
// and every read-back reads it; the terminal back end shows the grid.
// Rows and columns are 1-based.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/terminal.h"

// The columns of one row changed since the row was last sent to the
// terminal; none while First > Last.
struct RowDamage {
  int First = 1, Last = 0;
};

struct ConsoleState {
  int ScreenCols = 80;
  int ScreenRows = 25;
  int ColourDisplay = 0;
  std::vector<ScreenCell> Cells;  // ScreenRows x ScreenCols, row-major
  std::vector<RowDamage> Damage;  // per row: what the terminal has not seen
  std::vector<ScreenCell> Shown;  // the cells as last sent; empty: not known
  int CursorRow = 1;
  int CursorColumn = 1;
  bool CursorVisible = true;
  bool BlockCursor = false;  // overwrite mode shows a block cursor
  int Foreground = 7;        // 0-15, 16-31 = blinking
  int Background = 0;        // 0-15
  int HighlightRow = 0, HighlightColumn = 0, HighlightLength = 0;  // LastHighlight
  int FocusRow = 0, FocusColumn = 0;  // the highlighted cell or item; 0 = none
  bool TooSmall = false;              // the terminal is below the minimum size
  bool OverwriteMode = false;         // shared by every line editor
};

extern ConsoleState Console;

// Fresh console of the given size.
void ResetConsole(int cols = 80, int rows = 25);
// Resizes the grid (cleared) to the given size.
void ResizeGrid(int cols, int rows);
// The grid size for the attached terminal: its size, never below the
// minimum (80 x 24 without a terminal in Services). Sets TooSmall when the terminal is
// smaller than that.
void GridSizeForTerminal(int& cols, int& rows);

void Locate(int row, int column);
void SetColours(int foreground, int background);
// Writes text at the cursor in the current colours, clipped at the right
// edge; the cursor ends after the last character.
void WriteText(const std::string& text);
// WriteText followed by a line break: column 1 of the next row (the last
// row stays the last row; the grid never scrolls).
void WriteLine(const std::string& text);
void ClearScreen();  // blanks in 7 on 0, cursor home
void SetCursorVisible(bool visible);

uint8_t ScreenChar(int row, int column);
int ScreenAttr(int row, int column);
// Puts a cell read back before (character and attribute) where it was.
void PutCell(int row, int column, const ScreenCell& cell);

// Where the terminal's cursor goes: the grid's cursor while it is visible;
// a hidden one stands on the highlighted cell, so that magnifiers and screen
// readers that follow the cursor follow the user.
TerminalCursor CursorForTerminal();
// Sends to the terminal (when one is attached), for each row, the span from
// the first to the last cell that differs from what was last sent (a cell
// changed and changed back is no change), and commits it with the cursor;
// the grid then has no damage. A display that lost its picture, or a grid
// made anew, gets every cell.
void UpdateTerminal();

// Puts the cursor back where it stood when the guard was made, at the end
// of the scope: for drawing elsewhere without moving the typing position.
class SavedCursor {
 public:
  SavedCursor() : row_(Console.CursorRow), column_(Console.CursorColumn) {}
  ~SavedCursor() { Locate(row_, column_); }
  SavedCursor(const SavedCursor&) = delete;
  SavedCursor& operator=(const SavedCursor&) = delete;

 private:
  int row_, column_;
};

// Where the terminal leaves its cursor while it is hidden: the highlighted
// cell of a sheet, item of a menu or entry of a list.
void SetFocus(int row, int column);
