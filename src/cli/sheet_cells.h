// SPDX-License-Identifier: GPL-3.0-or-later
// The sheets and their cells by the names rz5270-cli uses in CSV and in
// --sheet: a sheet's title or its Screen menu name, and the cell names of
// radio/sheet_names.h.
#pragma once

#include <string>
#include <vector>

#include "core/radio_image.h"
#include "radio/cell_entry.h"
#include "radio/sheet_codes.h"

struct CliSheet {
  int Code;
  const char* MenuName;  // the --sheet name after the Screen menu's item
};

// The sheets in the Screen menu's order, which show and export follow.
inline constexpr CliSheet CliSheets[] = {
    {CommonSheet, "common"},    {MemoryChannelSheet, "memory"}, {IntChannelSheet, "int"},
    {UsaChannelSheet, "usa"},   {IntPrivateSheet, "int-prv"},   {UsaPrivateSheet, "usa-prv"},
    {FreeChannelSheet, "free"}, {WxChannelSheet, "wx"},         {ExpertSheet, "expert"},
};

// The codes of CliSheets, in order.
std::vector<int> CliSheetCodes();

// Makes the sheet templates of the built-in definition text the ones in
// use; every function below reads them.
void UseSheetTemplates();

// " (common, memory, ..., or a sheet's title)": what --sheet takes, for the
// message that refuses a name.
std::string SheetNameList();

// The sheet's title as its frame shows it: "MEMORY CHANNEL".
std::string SheetTitle(int sheetCode);

// The sheet code a title or a Screen menu name gives, in any letter case;
// 0 when none does.
int FindSheet(const std::string& name);

// The sheet codes of names (of --sheet) in the order given; false with the
// first name that no sheet has in unknown.
bool FindSheets(const std::vector<std::string>& names, std::vector<int>& codes,
                std::string& unknown);

struct NamedCell {
  std::string Sheet, Row, Column;
  SheetCell Cell;  // with the expert rows
};

// Every named cell of every sheet, the expert rows included, whether or not
// the image dashes it: sheets in CliSheets order, then each half of a sheet
// from the left, its rows from the top and its columns from the left.
const std::vector<NamedCell>& NamedCells();

// The cell with these names, in any letter case, blanks around them
// ignored; null when there is none.
const NamedCell* FindNamedCell(const std::string& sheet, const std::string& row,
                               const std::string& column);

// The named cells of these sheets, sheet by sheet in the order given, each
// sheet's in NamedCells order.
std::vector<const NamedCell*> CellsOfSheets(const std::vector<int>& sheetCodes);

// The column names of these sheets' cells, each once, in the order
// CellsOfSheets names them first.
std::vector<std::string> ColumnNames(const std::vector<int>& sheetCodes);

// "MEMORY CHANNEL CALL LOCK-OUT": the cell's names for messages.
std::string CellName(const NamedCell& cell);

// The cell's text as its sheet shows it, without the padding. Showing the
// CALL and CH16 rows repairs their records; here the image stays as it was.
std::string ShownText(const ImageState& image, const SheetCell& cell);

// True for the text of a cell that does not exist on its row (dashes).
bool IsDashed(const std::string& shown);
