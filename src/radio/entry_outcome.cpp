// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/entry_outcome.h"

#include "base/text.h"
#include "radio/cell_text.h"

// Formats the cell from the image, so call it after the write: the text then shows what was kept,
// such as a frequency rounded to its step.
EntryOutcome Stored(ImageState& image, const SheetCell& cell) {
  int width = CellWidth(cell.ColumnCode);
  return {true, FormatCell(image, cell.Sheet, cell.ColumnCode, cell.Row, width, cell.Expert)};
}

EntryOutcome Refused(const std::string& why, bool endsEdit) {
  return {false, why, endsEdit};
}

EntryOutcome LongerThan(const std::string& typed, int width) {
  return Refused(typed + " is longer than " + CountOf(width, "character"));
}
