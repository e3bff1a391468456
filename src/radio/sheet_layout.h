// SPDX-License-Identifier: GPL-3.0-or-later
// The nine sheets' layouts, read from the seven sheet templates of the
// built-in definition text at start-up: frame lines, the empty data row, the
// row labels and the column table (where each cell starts, its width, the
// columns that must be visible when it holds the cursor, and what it holds).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "radio/memory_map.h"

// One cell column of a sheet. Width and ColumnCode may be changed by the cell
// formatter and the cell editor, which take them by reference.
struct SheetColumn {
  int Start = 0;       // sheet column of the cell's first character (1-based)
  int Width = 0;       // cell width in characters
  int SpanLeft = 0;    // sheet columns that must be visible when the cursor
  int SpanRight = 0;   //   is in this column (horizontal scrolling)
  int ColumnCode = 0;  // what the cell holds: flags 0-11, 90, 92, 93, 100-130
  bool operator==(const SheetColumn&) const = default;
};

// A sheet's layout and its view state. Rows and columns are 1-based; sheet
// lines 1..HeaderRows are the headings, data row i is line HeaderRows + i.
struct SheetLayout {
  int Code = 0;           // the sheet code
  int TotalRows = 0;      // HeaderRows + LabelCount
  int LineWidth = 0;      // length of the title line
  int ScrollRow = 1;      // 1 = not scrolled
  int ScrollColumn = 1;   // 1 = not scrolled
  int HeaderRows = 0;     // 4, or 3 for COMMON and EXPERT
  int FrozenColumns = 0;  // leading columns that never scroll sideways
  int LabelCount = 0;     // number of data rows
  int FieldCount = 0;     // number of cells per data row
  int CursorRow = 0;      // sheet line of the cursor
  int CursorField = 0;    // column-table index of the cursor, 1..FieldCount
  // Title line, heading line 1, heading line 2, separator, bottom line;
  // blank-padded to 120 characters.
  std::array<std::string, 5> FrameLines{};
  std::string BlankRow;  // the field row without its "#" marks, 120 characters
  int ScreenLeft = 0;    // screen column of the sheet's first column
  int ScreenTop = 0;     // screen row of the sheet's first line
  int SheetWidth = 0;
  int SheetHeight = 0;  // HeaderRows + LabelCount as the template has it
};

// Sheet codes run from MemoryChannelSheet (61) to ExpertSheet (69).
constexpr int FirstSheetCode = MemoryChannelSheet, LastSheetCode = ExpertSheet;

struct SheetState {
  // Indexed by sheet code - FirstSheetCode. USA (64) and USA PRIVATE (66)
  // have layouts of their own but no tables: their entries of Labels and
  // Columns stay empty, SheetRowLabels/SheetColumns give INT's and
  // INT PRIVATE's.
  std::array<SheetLayout, 9> Layouts{};
  // RowLabels[1..LabelCount]; entry 0 holds nothing.
  std::array<std::vector<std::string>, 9> Labels{};
  // Columns[1..FieldCount]; entry 0 holds nothing.
  std::array<std::vector<SheetColumn>, 9> Columns{};

  // Working texts of the template read last, for BuildColumnTable: per
  // "#" run its start, width and column code; the positions of the "*"
  // markers.
  std::vector<int> FieldStarts, FieldWidths, FieldCodes, FieldSpans;
};

extern SheetState Sheets;
void ResetSheetState();

bool IsSheetCode(int code);
// The layout, row labels and column table of a sheet code (61-69); USA and
// USA PRIVATE share the labels and columns of INT and INT PRIVATE.
SheetLayout& SheetLayoutOf(int sheetCode);
std::vector<std::string>& SheetRowLabels(int sheetCode);
std::vector<SheetColumn>& SheetColumns(int sheetCode);

// Reads one template from the definition reader's position: the layout
// values, frame lines, field, code and marker rows and the label count; fills
// the working texts for BuildColumnTable. Frames become plain characters when
// plain is set.
void ReadSheetTemplate(SheetLayout& sheet, bool plain);
// Reads sheet.LabelCount labels into labels[1..] (plain characters when
// plain is set).
void ReadRowLabels(const SheetLayout& sheet, std::vector<std::string>& labels, bool plain);
// Fills columns[1..FieldCount] from the working texts of the last template.
void BuildColumnTable(const SheetLayout& sheet, std::vector<SheetColumn>& columns);
// The text with every frame character turned into "+", "-" or "|".
std::string BoxToAscii(std::string text);

// One sheet's layout with its row labels and column table.
struct SheetTables {
  SheetLayout Layout;
  std::vector<std::string> Labels;   // [1..LabelCount]
  std::vector<SheetColumn> Columns;  // [1..FieldCount]
};

// Reads one sheet (a sheet code) from the definition text in use: MEMORY
// CHANNEL has its three expert rows only when expert is set, the frames are
// plain characters when plain is set. USA and USA PRIVATE are read from the
// INT templates with their own titles.
SheetTables ReadSheet(int sheetCode, bool expert, bool plain);

// Reads the nine sheets in start-up order from the definition text in use:
// MEMORY CHANNEL (its three expert rows only with expert), WX, INT, USA,
// INT PRIVATE, USA PRIVATE, FREE, COMMON, EXPERT; plain frames when plain
// is set.
void ReadSheets(bool expert, bool plain);
