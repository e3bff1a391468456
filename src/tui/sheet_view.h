// SPDX-License-Identifier: GPL-3.0-or-later
// Sheets on the screen: the text buffer of the current sheet (SheetLines),
// building it from the image, showing its visible window, and the table
// view in which the user moves the cursor cell, scrolls and edits cells.
#pragma once

#include <string>
#include <vector>

struct SheetLayout;
struct SheetColumn;

struct SheetViewState {
  // Every line of the sheet last built, as it would look on a screen large
  // enough: 1..HeaderRows headings, then one line per data row, then the
  // bottom line. Entry 0 holds nothing.
  std::vector<std::string> SheetLines = std::vector<std::string>(255);
  // True while the cell editor has the cursor cell.
  bool EditingCell = false;
  // True while the help box of the cursor cell is open.
  bool ShowingHelp = false;
};

extern SheetViewState SheetView;

// Starts the sheet view state afresh: 255 empty lines.
void ResetSheetViewState();

// The action of a sheet code (61-69) in the dispatcher: the table view of
// that sheet. Returns the key that ended it (Esc, after which MenuPath is
// the sheet code followed by "00", an extended key it does not handle, or
// Ctrl-Z or Ctrl-Y that brought back an edit made on another sheet, whose
// code MenuPath then is).
std::string TableView(int sheetCode);

// Draws a sheet code in the dispatcher's redraw: rebuilt from the image
// unless oldPath already begins with that code, otherwise only shown.
void DrawSheetCode(int sheetCode, const std::string& oldPath);

// Reads the nine sheets (ReadSheets) as the program shows them: MEMORY
// CHANNEL's expert rows in ExpertMode, plain frames without colours.
void ReadProgramSheets();

// Rebuilds SheetLines for a sheet from the image and shows it.
void MakeSheet(int sheetCode);
// Writes the visible part of SheetLines and blanks the rows below the sheet.
void ShowSheet(int sheetCode);
// Shows a sheet again on a screen that changed size, scrolled so that the
// cursor cell stays in view and, in a taller window, no line hides above
// while there is room below; withCursor marks the cursor cell as the table
// view does.
void RedrawSheet(int sheetCode, bool withCursor);

// MakeSheet on a layout with its tables (columns and labels are 1-based,
// entry 0 unused).
void MakeSheet(SheetLayout& sheet, std::vector<SheetColumn>& columns,
               const std::vector<std::string>& labels);
void ShowSheet(const SheetLayout& sheet);
std::string TableView(SheetLayout& sheet, std::vector<SheetColumn>& columns);

// How far ScrollColumn / ScrollRow must move so that the cursor cell is
// visible; 0 when it already is.
int HorizontalScroll(const SheetLayout& sheet, const std::vector<SheetColumn>& columns);
int VerticalScroll(const SheetLayout& sheet);
// The screen text of a sheet line: its first `frozen` characters, then the
// line from column ScrollColumn + frozen on, up to the sheet's width, then
// blanks to the right screen edge.
std::string ComposeLine(const SheetLayout& sheet, int line, int frozen);
