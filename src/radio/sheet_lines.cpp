// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/sheet_lines.h"

#include <algorithm>

#include "base/text.h"
#include "radio/cell_text.h"

namespace {
// Writes at most width characters of text into line from column start
// (1-based), lengthening the line with blanks where it is too short.
void Overwrite(std::string& line, int start, const std::string& text, int width) {
  // A negative width counts as zero, and text longer than the cell is cut, so a cell cannot spill
  // into its right neighbour.
  size_t count = std::min(text.size(), static_cast<size_t>(std::max(width, 0)));
  size_t end = static_cast<size_t>(start - 1) + count;
  // replace throws when its position lies past the end of the line, so the line is lengthened
  // first, even when nothing is to be written.
  if (line.size() < end) line.resize(end, ' ');
  line.replace(static_cast<size_t>(start - 1), count, text, 0, count);
}
}  // namespace

void FormatInto(ImageState& image, std::vector<std::string>& lines, const SheetLayout& sheet,
                SheetColumn& c, int r, bool expert) {
  std::string text = FormatCell(image, sheet.Code, c.ColumnCode, r, c.Width, expert);
  Overwrite(lines[static_cast<size_t>(sheet.HeaderRows + r + 1)], c.Start, text, c.Width);
}

std::vector<std::string> BuildSheetLines(ImageState& image, const SheetLayout& sheet,
                                         std::vector<SheetColumn>& columns,
                                         const std::vector<std::string>& labels, bool expert) {
  int lastLine = sheet.LabelCount + sheet.HeaderRows + 1;
  std::vector<std::string> lines(static_cast<size_t>(lastLine + 1));
  for (int e = 1; e <= 4 && e < lastLine; ++e)
    lines[static_cast<size_t>(e)] = TrimBlanks(sheet.FrameLines[e - 1]);
  lines[static_cast<size_t>(lastLine)] = TrimBlanks(sheet.FrameLines[4]);
  std::string blankRow = TrimBlanks(sheet.BlankRow);
  for (int i = 1; i <= sheet.LabelCount; ++i) {
    const std::string label = TrimTrailingBlanks(labels[static_cast<size_t>(i)]);
    std::string& line = lines[static_cast<size_t>(sheet.HeaderRows + i)];
    line = blankRow;
    Overwrite(line, 1, label, static_cast<int>(label.size()));
  }
  // The cells come last because the loop above assigns each data line as a whole and would wipe
  // them.
  for (int o = 1; o <= sheet.FieldCount; ++o)
    for (int r = 0; r < sheet.LabelCount; ++r)
      FormatInto(image, lines, sheet, columns[static_cast<size_t>(o)], r, expert);
  return lines;
}

std::vector<std::string> BuildSheetLines(ImageState& image, int sheetCode, bool expert,
                                         bool plain) {
  // The tables are local, so a width or code changed while formatting is gone after the call.
  SheetTables tables = ReadSheet(sheetCode, expert, plain);
  return BuildSheetLines(image, tables.Layout, tables.Columns, tables.Labels, expert);
}

std::vector<std::string> PrintedLines(const std::vector<std::string>& sheetLines) {
  std::vector<std::string> printed;
  for (size_t i = 1; i < sheetLines.size(); ++i)
    printed.push_back(TrimTrailingBlanks(BoxToAscii(sheetLines[i])));
  printed.push_back("");
  return printed;
}
