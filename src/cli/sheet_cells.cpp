// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/sheet_cells.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "base/text.h"
#include "core/definition_reader.h"
#include "core/paths.h"
#include "core/radio_image.h"
#include "data/definition_text.h"
#include "radio/cell_text.h"
#include "radio/sheet_layout.h"
#include "radio/sheet_names.h"

namespace {
// How far ahead the cell of an exported line is looked for first.
constexpr size_t NearbyCells = 32;

// The index key of a cell: letter case and blanks around the names ignored.
std::string CellKey(int sheetCode, const std::string& row, const std::string& column) {
  // The line breaks keep the parts apart: without them row "A" with column "BC" and row "AB" with
  // column "C" would share a key.
  return std::to_string(sheetCode) + "\n" + UpperCase(TrimBlanks(row)) + "\n" +
         UpperCase(TrimBlanks(column));
}

void AddSheetCells(int code, std::vector<NamedCell>& cells) {
  SheetTables tables = ReadSheet(code, true, true);
  const SheetLayout& layout = tables.Layout;
  const std::string title = SheetTitleOf(layout);
  struct Column {
    int Code, Half, Start;
    std::string Name;
  };
  std::vector<Column> columns;
  // One more than the highest half index found below; starting at 1 means that the left half is
  // walked in any case.
  int halves = 1;
  for (int o = 1; o <= layout.FieldCount; ++o) {
    // Columns and Labels are read from index 1, while the row number stored in a SheetCell starts
    // at 0; hence r + 1 for the label below.
    const SheetColumn& column = tables.Columns[static_cast<size_t>(o)];
    columns.push_back({column.ColumnCode, SheetHalfAt(layout, column.Start), column.Start,
                       ColumnNameAt(layout, column.Start)});
    halves = std::max(halves, columns.back().Half + 1);
  }
  // Half, then row, then column is the order NamedCells promises, and the search of the next cells
  // in FindNamedCell gains from it only while export writes the same order.
  for (int half = 0; half < halves; ++half)
    for (int r = 0; r < layout.LabelCount; ++r)
      for (const Column& column : columns) {
        if (column.Half != half) continue;
        // The row's name is looked up by where the column starts, so the halves of one line can
        // have different row names.
        const std::string row = RowNameAt(tables.Labels[static_cast<size_t>(r + 1)], column.Start);
        // A cell without a row label is dashed on every image.
        if (!row.empty())
          cells.push_back({title, row, column.Name, SheetCell{code, column.Code, r, true}});
      }
}
}  // namespace

std::vector<int> CliSheetCodes() {
  std::vector<int> codes;
  for (const CliSheet& sheet : CliSheets) codes.push_back(sheet.Code);
  return codes;
}

void UseSheetTemplates() {
  UseDefinitionText(BuiltInDefinitionText());
}

std::string SheetTitle(int sheetCode) {
  // Titles are kept for the life of the program, so each sheet is read for its title once.
  // Templates put in use after that do not change a title already kept.
  static std::map<int, std::string> titles;
  auto known = titles.find(sheetCode);
  if (known != titles.end()) return known->second;
  return titles[sheetCode] = SheetTitleOf(ReadSheet(sheetCode, false, true).Layout);
}

int FindSheet(const std::string& name) {
  // Built on the first call, from titles that SheetTitle reads out of the templates, so
  // UseSheetTemplates has to run before any lookup.
  static const std::map<std::string, int> ByName = [] {
    std::map<std::string, int> names;
    for (const CliSheet& sheet : CliSheets) {
      names[UpperCase(sheet.MenuName)] = sheet.Code;
      names[UpperCase(SheetTitle(sheet.Code))] = sheet.Code;
    }
    return names;
  }();
  const auto found = ByName.find(UpperCase(TrimBlanks(name)));
  return found == ByName.end() ? 0 : found->second;
}

bool FindSheets(const std::vector<std::string>& names, std::vector<int>& codes,
                std::string& unknown) {
  // Codes are appended to what the caller passed. A name given twice gives its code twice, and
  // after a failure the codes of the names before the unknown one remain.
  for (const std::string& name : names) {
    const int code = FindSheet(name);
    if (code == 0) {
      unknown = name;
      return false;
    }
    codes.push_back(code);
  }
  return true;
}

const std::vector<NamedCell>& NamedCells() {
  // Filled once and not changed afterwards, which keeps the pointers handed out by FindNamedCell
  // and CellsOfSheets valid.
  static const std::vector<NamedCell> Cells = [] {
    std::vector<NamedCell> all;
    for (const CliSheet& sheet : CliSheets) AddSheetCells(sheet.Code, all);
    return all;
  }();
  return Cells;
}

const NamedCell* FindNamedCell(const std::string& sheet, const std::string& row,
                               const std::string& column) {
  const std::vector<NamedCell>& cells = NamedCells();
  // Lines in the order export writes them name one of the next cells after
  // the last one found (export leaves out the dashed ones); the index of
  // every name is built for the first line that does not.
  static size_t next = 0;
  static std::unordered_map<std::string, size_t> index;
  const std::string wantedSheet = TrimBlanks(sheet), wantedRow = TrimBlanks(row),
                    wantedColumn = TrimBlanks(column);
  // After a hit at 99, next is 100 and cells 100 to 131 are tried. Only titles match here, since a
  // cell's Sheet holds the title; a line with the menu name "memory" goes on to the index, where
  // FindSheet turns both kinds of name into the code.
  for (size_t i = next; i < cells.size() && i < next + NearbyCells; ++i)
    if (EqualIgnoringCase(cells[i].Row, wantedRow) &&
        EqualIgnoringCase(cells[i].Column, wantedColumn) &&
        EqualIgnoringCase(cells[i].Sheet, wantedSheet)) {
      next = i + 1;
      return &cells[i];
    }
  const int code = FindSheet(sheet);
  // If two cells had the same key, the later one would stay in the index.
  if (index.empty())
    for (size_t i = 0; i < cells.size(); ++i)
      index[CellKey(cells[i].Cell.Sheet, cells[i].Row, cells[i].Column)] = i;
  const auto found = index.find(CellKey(code, wantedRow, wantedColumn));
  // next is left alone on a miss, so one unknown line does not lose the place for the lines after
  // it. An unknown sheet has code 0 and ends here too.
  if (found == index.end()) return nullptr;
  next = found->second + 1;
  return &cells[found->second];
}

std::vector<const NamedCell*> CellsOfSheets(const std::vector<int>& sheetCodes) {
  std::vector<const NamedCell*> cells;
  // The outer loop over the codes makes the caller's order win over that of NamedCells; a code
  // given twice lists its cells twice.
  for (int code : sheetCodes)
    for (const NamedCell& cell : NamedCells())
      if (cell.Cell.Sheet == code) cells.push_back(&cell);
  return cells;
}

std::vector<std::string> ColumnNames(const std::vector<int>& sheetCodes) {
  std::vector<std::string> names;
  // A linear search instead of a set keeps the names in the order of their first appearance.
  for (const NamedCell* cell : CellsOfSheets(sheetCodes))
    if (std::find(names.begin(), names.end(), cell->Column) == names.end())
      names.push_back(cell->Column);
  return names;
}

std::string CellName(const NamedCell& cell) {
  return cell.Sheet + " " + cell.Row + " " + cell.Column;
}

std::string ShownText(const ImageState& image, const SheetCell& cell) {
  ImageState shown = image;
  return ShownCellText(shown, cell);
}

bool IsDashed(const std::string& shown) {
  // An empty text is a cell that exists with nothing in it, so it does not count as dashed; nor
  // does "-5", which has another character.
  return !shown.empty() && shown.find_first_not_of('-') == std::string::npos;
}

std::string SheetNameList() {
  std::vector<std::string> names;
  for (const CliSheet& sheet : CliSheets) names.push_back(sheet.MenuName);
  // The leading blank and the brackets let a message append this directly after the refused name.
  return " (" + Join(names, ", ") + ", or a sheet's title)";
}
