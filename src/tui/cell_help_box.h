// SPDX-License-Identifier: GPL-3.0-or-later
// The help box of a sheet cell (F1 on a sheet): beside the cell and inside
// the screen, the cell's sheet, row and column names, what it holds, the
// values it takes, the keys that change it and, for a flag, what its letter
// means. Any key closes it and does nothing else.
#pragma once

#include <string>
#include <vector>

#include "radio/cell_entry.h"
#include "tui/typed_field_dialogue.h"

// The names a cell goes by on its sheet.
struct CellNames {
  std::string Sheet, Row, Column;
};

// Shows the box beside the cell at place until a key, which it takes, and
// puts the screen back as it was. While it is open the terminal's cursor
// stands at the start of its first line, for screen readers. Gives false
// when the window changed size meanwhile: the cells are not put back then,
// the box is blanked, and the sheet is to be drawn again.
bool ShowCellHelp(const SheetCell& cell, const CellNames& names, const CellPlace& place);
