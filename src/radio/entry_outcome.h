// SPDX-License-Identifier: GPL-3.0-or-later
// A sheet cell by its sheet, column and row, and what became of a text
// applied to it: what every entry rule (cell_entry, channel_entry,
// typed_fields) gives back.
#pragma once

#include <string>

#include "core/radio_image.h"

// A cell of a sheet: the sheet code, the cell's column code and its 0-based
// data row. Without expert mode the memory sheet has no CH16, DSCM and DSCS
// rows.
struct SheetCell {
  int Sheet = 0;
  int ColumnCode = 0;
  int Row = 0;
  bool Expert = false;
  bool operator==(const SheetCell&) const = default;
};

// What became of a text applied to a cell.
struct EntryOutcome {
  bool Stored = false;  // the value went into the image
  // Stored: the cell's text now, as the sheet shows it. Refused: why, in
  // words, with the field's own limit ("200 is above 199.995 MHz").
  std::string Text;
  // Refused in the way that ends the key dialogue at once (a misplaced minus
  // in U TIME DIFFER, a weather channel outside 1-10).
  bool EndsEdit = false;
};

EntryOutcome Stored(ImageState& image, const SheetCell& cell);
EntryOutcome Refused(const std::string& why, bool endsEdit = false);
// The refusal of a text longer than an entry box of width characters.
EntryOutcome LongerThan(const std::string& typed, int width);

// Why nothing can be entered into a dashed cell.
inline constexpr const char* AbsentCellReason = "the cell does not exist on this row";
