// SPDX-License-Identifier: GPL-3.0-or-later
// The two forms of an image as CSV, told apart by their first line. The
// long form has a line per cell under sheet,row,column,value; the wide form
// a line per row of a sheet under sheet,row and column names, a field per
// column. Fields are separated by commas, or by semicolons or tabs, with
// which a frequency has a decimal comma, as spreadsheets set for one write.
#pragma once

#include <string>
#include <vector>

#include "cli/csv.h"
#include "cli/sheet_cells.h"

// The fields of a long line, and the header that names them.
enum LongField { SheetField, RowField, ColumnField, ValueField };
extern const std::vector<std::string> LongHeader;
// A wide line's fields from this one on are its columns; before: sheet, row.
inline constexpr size_t WideColumnsStart = 2;

struct CsvTable {
  bool Wide = false;
  char Separator = ',';
  // Wide: the column name of each field from WideColumnsStart on, as the
  // first line gives it.
  std::vector<std::string> Columns;
  // The lines after the first, without the empty fields after the last
  // column the first line names; lines of empty fields alone (a
  // spreadsheet's empty rows) are left out.
  std::vector<CsvLine> Lines;
};

// Reads the bytes of a CSV file of either form; false with the line and
// what is wrong when they are no CSV or the first line is no header of
// either form, naming what was found there.
bool ReadCsvTable(const std::string& bytes, CsvTable& table, CsvProblem& problem);

// The cell's shown text as a field: a frequency with a decimal comma where
// the separator is not a comma.
std::string CsvValue(const NamedCell& cell, const std::string& shown, char separator);
// The value a field of the cell (null: no cell has its names) holds: where
// the separator is not a comma, a decimal comma in a frequency is its point.
std::string CellValue(const NamedCell* cell, const std::string& field, char separator);
