#include "RZ5270_CLI/sheet_cells.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "L_RPF3/definition_reader.h"
#include "L_RPF3/paths.h"
#include "L_RPF3/radio_image.h"
#include "RZ5270/sheet_layout.h"
#include "RZ5270_R/cell_text.h"
#include "data/definition_text.h"

namespace {
constexpr char Bar = '|';
constexpr const char* HalvesMeet = "||";
constexpr int TitleLine = 0, FirstHeadingLine = 1;

// The text between the frame bars around position at of a plain line.
std::string FramedText(const std::string& line, size_t at) {
  if (at >= line.size()) return "";
  const size_t left = line.rfind(Bar, at), right = line.find(Bar, at);
  if (left == std::string::npos || right == std::string::npos || right <= left) return "";
  return line.substr(left + 1, right - left - 1);
}

// The half of a two-table sheet that position at lies in, from 0.
int HalfAt(const std::string& line, size_t at) {
  int half = 0;
  for (size_t meet = line.find(HalvesMeet); meet != std::string::npos && meet < at;
       meet = line.find(HalvesMeet, meet + 1))
    ++half;
  return half;
}

// The label of the half a cell at position at lies in: the first framed
// field of that half.
std::string RowName(const std::string& label, size_t at) {
  const size_t meet = label.rfind(HalvesMeet, at);
  const size_t first = meet == std::string::npos ? 0 : meet + 1;
  return TrimBlanks(FramedText(label, first + 1));
}

// The heading above a cell: its framed text on each heading line, a word cut
// at the frame's right edge ("LOCK-" over "OUT") joined without a blank.
std::string ColumnName(const SheetLayout& layout, size_t at) {
  std::string name;
  bool wordCut = false;
  for (int line = FirstHeadingLine; line <= layout.HeaderRows - 2; ++line) {
    const std::string part = FramedText(BoxToAscii(layout.FrameLines[line]), at);
    const std::string word = TrimBlanks(part);
    if (!word.empty()) name += (name.empty() || wordCut ? "" : " ") + word;
    wordCut = !word.empty() && TrimTrailingBlanks(part).size() == part.size();
  }
  return name.empty() ? UnheadedColumnName : name;
}

// The index key of a cell: letter case and blanks around the names ignored.
std::string CellKey(int sheetCode, const std::string& row, const std::string& column) {
  return std::to_string(sheetCode) + "\n" + UpperCase(TrimBlanks(row)) + "\n" +
         UpperCase(TrimBlanks(column));
}

void AddSheetCells(int code, std::vector<NamedCell>& cells) {
  SheetTables tables = ReadSheet(code, true, true);
  const SheetLayout& layout = tables.Layout;
  const std::string title = SheetTitle(code);
  const std::string heading = BoxToAscii(layout.FrameLines[FirstHeadingLine]);
  std::vector<std::tuple<int, int, int, NamedCell>> ordered;  // half, row, column
  for (int o = 1; o <= layout.FieldCount; ++o) {
    const SheetColumn& column = tables.Columns[static_cast<size_t>(o)];
    const size_t at = static_cast<size_t>(column.Start - 1);
    for (int r = 0; r < layout.LabelCount; ++r) {
      const std::string row = RowName(tables.Labels[static_cast<size_t>(r + 1)], at);
      if (row.empty()) continue;  // no label: the cell is dashed on every image
      ordered.push_back({HalfAt(heading, at), r, o,
                         NamedCell{title, row, ColumnName(layout, at),
                                   SheetCell{code, column.ColumnCode, r, true}}});
    }
  }
  std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
    return std::tie(std::get<0>(a), std::get<1>(a), std::get<2>(a)) <
           std::tie(std::get<0>(b), std::get<1>(b), std::get<2>(b));
  });
  for (auto& entry : ordered) cells.push_back(std::get<3>(entry));
}
}  // namespace

void UseSheetTemplates() {
  UseDefinitionText(BuiltInDefinitionText());
}

std::string SheetTitle(int sheetCode) {
  static std::map<int, std::string> titles;
  auto known = titles.find(sheetCode);
  if (known != titles.end()) return known->second;
  const std::string frame = ReadSheet(sheetCode, false, true).Layout.FrameLines[TitleLine];
  const size_t open = frame.find('['), close = frame.find(']');
  const std::string title = open == std::string::npos || close == std::string::npos
                                ? ""
                                : frame.substr(open + 1, close - open - 1);
  return titles[sheetCode] = title;
}

int FindSheet(const std::string& name) {
  const std::string wanted = TrimBlanks(name);
  for (const CliSheet& sheet : CliSheets)
    if (EqualIgnoringCase(wanted, sheet.MenuName) ||
        EqualIgnoringCase(wanted, SheetTitle(sheet.Code)))
      return sheet.Code;
  return 0;
}

const std::vector<NamedCell>& NamedCells() {
  static const std::vector<NamedCell> cells = [] {
    std::vector<NamedCell> all;
    for (const CliSheet& sheet : CliSheets) AddSheetCells(sheet.Code, all);
    return all;
  }();
  return cells;
}

const NamedCell* FindNamedCell(const std::string& sheet, const std::string& row,
                               const std::string& column) {
  static const std::map<std::string, const NamedCell*> index = [] {
    std::map<std::string, const NamedCell*> byName;
    for (const NamedCell& cell : NamedCells())
      byName[CellKey(cell.Cell.Sheet, cell.Row, cell.Column)] = &cell;
    return byName;
  }();
  const auto found = index.find(CellKey(FindSheet(sheet), row, column));
  return found == index.end() ? nullptr : found->second;
}

std::string CellName(const NamedCell& cell) {
  return cell.Sheet + " " + cell.Row + " " + cell.Column;
}

std::string ShownText(const SheetCell& cell) {
  const std::string image = Image.RadioImage;
  int width = CellWidth(cell.ColumnCode);
  const std::string text = FormatCell(cell.Sheet, cell.ColumnCode, cell.Row, width, cell.Expert);
  Image.RadioImage = image;
  return TrimBlanks(text);
}

bool IsDashed(const std::string& shown) {
  return !shown.empty() && shown.find_first_not_of('-') == std::string::npos;
}
