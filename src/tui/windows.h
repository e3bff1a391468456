// SPDX-License-Identifier: GPL-3.0-or-later
// Screen furniture: set-up, frames, cleared areas, windows, the highlight
// and the help window.
#pragma once

// Measures the terminal (never below 80 x 24) and starts the grid afresh at
// that size: cleared, cursor home. Without a terminal the grid is 80 x 24.
void SetUpScreen();
// A frame with corners at (top, left) and (bottom, right) in the current
// colours, box-drawing characters on a colour display, else "+", "-", "|".
// Nothing is drawn unless the inner width is at least 2.
void DrawFrame(int top, int left, int bottom, int right);
// Blanks over the rectangle in the current colours (nothing when narrower
// than 2 columns); the cursor stays where it was.
void ClearArea(int top, int left, int bottom, int right);
// Every row above the status line, in the current colours; cursor home.
void ClearWorkArea();
// A frame from (top, left) to (top + height, left + width), cleared inside.
void OpenWindow(int top, int left, int height, int width);
// Sets the current colours to those of the cell.
void UseCellColours(int row, int column);
// Swaps foreground and background of length cells (the first cell's
// colours decide); length 0 = the last span again (LastHighlight). The span
// becomes the focus.
void HighlightSpan(int row, int column, int length);
// The placeholder help window: "HELP" at row 10, column 10, until a key.
void ShowHelp(int topic);
