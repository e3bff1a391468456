// Sheets on the screen: the text buffer of the current sheet (SheetLines),
// building it from the image, showing its visible window, and the table
// view in which the user moves the cursor cell, scrolls and edits cells.
#pragma once

#include <string>
#include <vector>

struct SheetViewState {
  // Every line of the sheet last built, as it would look on a screen large
  // enough: 1..HeaderRows headings, then one line per data row, then the
  // bottom line. Entry 0 holds nothing.
  std::vector<std::string> SheetLines = std::vector<std::string>(255);
};

extern SheetViewState SheetView;

// Starts the sheet view state afresh: 255 empty lines.
void ResetSheetViewState();

// The action of a sheet code (61-69) in the dispatcher: the table view of
// that sheet. Returns the key that ended it (Esc, after which MenuPath is
// the sheet code followed by "00", or an extended key it does not handle).
std::string TableView(int sheetCode);

// Draws a sheet code in the dispatcher's redraw: rebuilt from the image
// unless oldPath already begins with that code, otherwise only shown.
void DrawSheetCode(int sheetCode, const std::string& oldPath);

// Rebuilds SheetLines for a sheet from the image, showing it as it fills.
void MakeSheet(int sheetCode);
// Writes the visible part of SheetLines and blanks the rows below the sheet.
void ShowSheet(int sheetCode);
