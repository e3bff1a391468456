// SPDX-License-Identifier: GPL-3.0-or-later
#include "tui/windows.h"

#include <algorithm>
#include <string>

#include "platform/terminal.h"
#include "tui/keyboard.h"
#include "tui/screen.h"
#include "tui/status_line.h"

// Fits the character grid to the terminal and draws frames, blank areas, windows and highlights on
// it. A window is a frame plus a blanked interior, both in the current colours. Highlighting reads
// colours and characters back from the grid, so it works on what was drawn before.
void SetUpScreen() {
  int cols = 0, rows = 0;
  GridSizeForTerminal(cols, rows);
  ResizeGrid(cols, rows);
}

void DrawFrame(int top, int left, int bottom, int right) {
  const int inner = right - left - 1;
  // With fewer than two columns between the sides nothing is drawn.
  if (inner <= 1) return;
  const bool boxes = Console.ColourDisplay != 0;
  const char topLeft = boxes ? '\xDA' : '+', topRight = boxes ? '\xBF' : '+';
  const char bottomLeft = boxes ? '\xC0' : '+', bottomRight = boxes ? '\xD9' : '+';
  const char horizontal = boxes ? '\xC4' : '-', vertical = boxes ? '\xB3' : '|';
  const std::string line(static_cast<size_t>(inner), horizontal);
  Locate(top, left);
  WriteText(topLeft + line + topRight);
  for (int row = top + 1; row <= bottom - 1; ++row) {
    Locate(row, right);
    WriteText(std::string(1, vertical));
    Locate(row, left);
    WriteText(std::string(1, vertical));
  }
  Locate(bottom, left);
  WriteText(bottomLeft + line + bottomRight);
}

void ClearArea(int top, int left, int bottom, int right) {
  const int width = right - left + 1;
  if (width < 2) return;
  const SavedCursor cursor;
  for (int r = top; r <= bottom; ++r) {
    Locate(r, left);
    WriteText(std::string(static_cast<size_t>(width), ' '));
  }
}

void ClearWorkArea() {
  // The last row stays, as it holds the status line.
  ClearArea(1, 1, Console.ScreenRows - 1, Console.ScreenCols);
  Locate(1, 1);
}

// height and width are distances between edges, not counts: 5, 10, 4, 20 frames rows 5-9 and
// columns 10-30.
void OpenWindow(int top, int left, int height, int width) {
  DrawFrame(top, left, top + height, left + width);
  ClearArea(top + 1, left + 1, top + height - 1, left + width - 1);
}

void UseCellColours(int row, int column) {
  int foreground = 7, background = 0;
  CellColours(row, column, foreground, background);
  SetColours(foreground, background);
}

// Swaps a span's colours, so a second call undoes the first: 7 on 0 becomes 0 on 7, then 7 on 0
// again. Length 0 repeats the last span.
void HighlightSpan(int row, int column, int length) {
  if (length == 0) {
    row = Console.HighlightRow;
    column = Console.HighlightColumn;
    length = Console.HighlightLength;
  }
  Console.HighlightRow = row;
  Console.HighlightColumn = column;
  Console.HighlightLength = length;
  SetFocus(row, column);
  const SavedCursor cursor;
  int foreground = 7, background = 0;
  // The first cell's colours serve the whole span.
  CellColours(row, column, foreground, background);
  SetColours(background, foreground);
  Locate(row, column);
  for (int i = 0; i < length; ++i)
    WriteText(std::string(1, static_cast<char>(ScreenChar(row, column + i))));
  SetColours(foreground, background);
}

void ShowHelp(int /*topic: every topic shows the same window*/) {
  Locate(10, 10);
  WriteLine("HELP");
  GetKey();
}
