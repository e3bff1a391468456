// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/sheet_layout.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "base/text.h"
#include "core/definition_reader.h"

SheetState Sheets;

namespace {

constexpr size_t FrameWidth = 120;  // stored width of frame lines and the empty row
constexpr int ExpertRows = 3;       // CH16, DSCM, DSCS at the end of MEMORY CHANNEL

// First definition line of each template.
constexpr int MemoryChannelLine = 208, WxLine = 247, IntLine = 268, IntPrivateLine = 337,
              FreeLine = 410, CommonLine = 445, ExpertLine = 463;

// The frame characters of code page 437 and their plain counterparts.
constexpr std::string_view FrameChars =
    "\xC9\xCB\xD1\xBB\xCC\xCE\xD8\xB9\xC8\xCA\xCF\xBC\xCD\xB3\xBA";
constexpr std::string_view PlainChars = "++++++++++++-||";

size_t Index(int sheetCode) {
  return static_cast<size_t>(sheetCode - FirstSheetCode);
}

// USA and USA PRIVATE use the tables of INT and INT PRIVATE.
int TablesCode(int sheetCode) {
  return sheetCode == UsaChannelSheet   ? IntChannelSheet
         : sheetCode == UsaPrivateSheet ? IntPrivateSheet
                                        : sheetCode;
}

// The column code written under a "#" run: a letter A-Z stands for 10-35,
// anything else is read as a number.
int ColumnCodeOf(const std::string& code) {
  const std::string text = UpperCase(code);
  if (text >= "A" && text <= "Z") return 10 + (text[0] - 'A');
  return LeadingNumber(text);
}

// Finds the "#" runs of the field row (blanking them) and the markers.
void ReadColumnMarks(std::string& fields, const std::string& codes, const std::string& markers) {
  Sheets.FieldStarts.clear();
  Sheets.FieldWidths.clear();
  Sheets.FieldCodes.clear();
  Sheets.FieldSpans.clear();
  for (size_t p = fields.find('#'); p != std::string::npos; p = fields.find('#', p)) {
    size_t q = 0;
    while (p + q < fields.size() && fields[p + q] == '#') fields[p + q++] = ' ';
    Sheets.FieldStarts.push_back(static_cast<int>(p + 1));
    Sheets.FieldWidths.push_back(static_cast<int>(q));
    const std::string code = p < codes.size() ? codes.substr(p, q) : "";
    Sheets.FieldCodes.push_back(ColumnCodeOf(TrimBlanks(code)));
  }
  for (size_t m = markers.find('*'); m != std::string::npos; m = markers.find('*', m + 1)) {
    Sheets.FieldSpans.push_back(static_cast<int>(m + 1));
  }
}

std::string FrameText(std::string text, bool plain) {
  if (plain) text = BoxToAscii(std::move(text));
  return text;
}

// The first definition line of a sheet's template; USA and USA PRIVATE are
// second readings of INT and INT PRIVATE.
int TemplateLine(int sheetCode) {
  switch (TablesCode(sheetCode)) {
    case MemoryChannelSheet:
      return MemoryChannelLine;
    case WxChannelSheet:
      return WxLine;
    case IntChannelSheet:
      return IntLine;
    case IntPrivateSheet:
      return IntPrivateLine;
    case FreeChannelSheet:
      return FreeLine;
    case CommonSheet:
      return CommonLine;
    default:
      return ExpertLine;
  }
}

}  // namespace

void ResetSheetState() {
  Sheets = SheetState{};
}

bool IsSheetCode(int code) {
  return code >= FirstSheetCode && code <= LastSheetCode;
}

SheetLayout& SheetLayoutOf(int sheetCode) {
  return Sheets.Layouts.at(Index(sheetCode));
}

std::vector<std::string>& SheetRowLabels(int sheetCode) {
  return Sheets.Labels.at(Index(TablesCode(sheetCode)));
}

std::vector<SheetColumn>& SheetColumns(int sheetCode) {
  return Sheets.Columns.at(Index(TablesCode(sheetCode)));
}

void ReadSheetTemplate(SheetLayout& sheet, bool plain) {
  sheet.ScrollRow = ReadDefinitionInteger();
  sheet.ScrollColumn = ReadDefinitionInteger();
  sheet.ScreenTop = ReadDefinitionInteger();
  sheet.ScreenLeft = ReadDefinitionInteger();
  sheet.SheetHeight = ReadDefinitionInteger();
  sheet.SheetWidth = ReadDefinitionInteger();
  const int firstDataRow = ReadDefinitionInteger();
  sheet.CursorField = ReadDefinitionInteger();
  sheet.HeaderRows = ReadDefinitionInteger();
  sheet.FrozenColumns = ReadDefinitionInteger();
  for (auto& frame : sheet.FrameLines) frame = ReadDefinitionString();
  sheet.LineWidth = static_cast<int>(sheet.FrameLines[0].size());
  sheet.CursorRow = firstDataRow + sheet.HeaderRows;

  std::string fields = ReadDefinitionString();
  const std::string codes = ReadDefinitionString();
  const std::string markers = ReadDefinitionString();
  sheet.LabelCount = ReadDefinitionInteger();

  ReadColumnMarks(fields, codes, markers);
  sheet.BlankRow = fields;
  sheet.FieldCount = static_cast<int>(Sheets.FieldStarts.size());
  sheet.TotalRows = sheet.HeaderRows + sheet.LabelCount;

  for (auto& frame : sheet.FrameLines) {
    frame.resize(FrameWidth, ' ');
    frame = FrameText(frame, plain);
  }
  sheet.BlankRow.resize(FrameWidth, ' ');
  sheet.BlankRow = FrameText(sheet.BlankRow, plain);
}

void ReadRowLabels(const SheetLayout& sheet, std::vector<std::string>& labels, bool plain) {
  labels.assign(static_cast<size_t>(std::max(sheet.LabelCount, 0)) + 1, "");
  for (size_t i = 1; i < labels.size(); ++i) labels[i] = FrameText(ReadDefinitionString(), plain);
}

void BuildColumnTable(const SheetLayout& sheet, std::vector<SheetColumn>& columns) {
  // A template has one marker more than columns; a missing one reads as 0.
  auto marker = [](size_t k) { return k < Sheets.FieldSpans.size() ? Sheets.FieldSpans[k] : 0; };
  columns.assign(static_cast<size_t>(sheet.FieldCount) + 1, SheetColumn{});
  for (size_t i = 1; i < columns.size(); ++i) {
    SheetColumn& column = columns[i];
    column.Start = Sheets.FieldStarts[i - 1];
    column.Width = Sheets.FieldWidths[i - 1];
    column.SpanLeft = marker(i - 1);
    column.SpanRight = marker(i) + 1;
    column.ColumnCode = Sheets.FieldCodes[i - 1];
  }
}

std::string BoxToAscii(std::string text) {
  for (char& c : text) {
    const size_t k = FrameChars.find(c);
    if (k != std::string_view::npos) c = PlainChars[k];
  }
  return text;
}

SheetTables ReadSheet(int sheetCode, bool expert, bool plain) {
  SheetTables tables;
  SheetLayout& sheet = tables.Layout;
  PositionDefinitions(TemplateLine(sheetCode));
  ReadSheetTemplate(sheet, plain);
  sheet.Code = sheetCode;
  if (sheetCode == UsaChannelSheet || sheetCode == UsaPrivateSheet)
    sheet.FrameLines[0].replace(2, 3, "USA");
  if (sheetCode == MemoryChannelSheet && !expert) {
    sheet.TotalRows -= ExpertRows;
    sheet.LabelCount -= ExpertRows;
    sheet.SheetHeight -= ExpertRows;
  }
  ReadRowLabels(sheet, tables.Labels, plain);
  BuildColumnTable(sheet, tables.Columns);
  return tables;
}

void ReadSheets(bool expert, bool plain) {
  ResetSheetState();
  for (int code = FirstSheetCode; code <= LastSheetCode; ++code) {
    SheetTables tables = ReadSheet(code, expert, plain);
    Sheets.Layouts[Index(code)] = tables.Layout;
    // USA and USA PRIVATE show the tables of INT and INT PRIVATE.
    if (TablesCode(code) != code) continue;
    Sheets.Labels[Index(code)] = std::move(tables.Labels);
    Sheets.Columns[Index(code)] = std::move(tables.Columns);
  }
}
