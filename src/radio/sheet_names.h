// SPDX-License-Identifier: GPL-3.0-or-later
// The names a sheet cell goes by, read from its sheet's template: the
// sheet's title, the row label of the cell's own half of the sheet, and the
// column heading (a heading written on two template lines read as one name;
// COMMON's unheaded values are VALUE). rz5270-cli's CSV and the help on a
// sheet both name cells by them. Frames may be box-drawing or plain.
#pragma once

#include <string>

#include "radio/sheet_layout.h"

// The column name of a value column without a heading.
inline constexpr const char* UnheadedColumnName = "VALUE";

// The sheet's title as its frame shows it: "MEMORY CHANNEL".
std::string SheetTitleOf(const SheetLayout& layout);

// The half of a two-table sheet that sheet column start (1-based) lies in,
// from 0.
int SheetHalfAt(const SheetLayout& layout, int start);

// The row name of a cell at sheet column start on a row with this label:
// the first framed field of the label's half ("CALL", "DSC ID"); empty for
// a cell without a row label.
std::string RowNameAt(const std::string& label, int start);

// The heading above sheet column start: "LOCK-OUT", "RX FREQ. [MHz]", or
// UnheadedColumnName.
std::string ColumnNameAt(const SheetLayout& layout, int start);
