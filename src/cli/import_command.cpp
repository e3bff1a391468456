// SPDX-License-Identifier: GPL-3.0-or-later
// rz5270-cli import: a clone file from CSV of either form. Every value goes
// through the rules a user meets typing it into its cell, in file order (a
// wide line's fields from the left); the output is written only when every
// value applies.
#include <algorithm>
#include <cctype>
#include <ostream>

#include "base/text.h"
#include "cli/cli.h"
#include "cli/csv_forms.h"
#include "cli/image_files.h"
#include "cli/sheet_cells.h"
#include "core/paths.h"
#include "core/radio_image.h"
#include "radio/region_plans.h"

namespace {
// The cell that sheet, row and column name.
struct CellNames {
  const std::string &Sheet, &Row, &Column;
};

// Applies a value to the cell the names found (cell, null when none); the
// reason when it does not apply.
std::string ApplyValue(ImageState& image, const NamedCell* cell, const CellNames& names,
                       const std::string& typed) {
  if (!cell) {
    const int code = FindSheet(names.Sheet);
    return code == 0
               ? "no sheet is named " + names.Sheet
               : SheetTitle(code) + " has no cell in row " + names.Row + ", column " + names.Column;
  }
  const std::string value = TrimBlanks(typed);
  const std::string shown = ShownText(image, cell->Cell);
  if (value == shown && !IsDashed(shown)) return "";  // unchanged: its bytes stay, faults too
  const std::string name = CellName(*cell) + ": ";
  if (IsDashed(shown)) return name + "the cell is dashed on this row";
  ImageState edited = image;
  const EntryOutcome outcome = EnterCellText(edited, cell->Cell, value);
  if (!outcome.Stored) return name + outcome.Text;
  // A value the editor reads as what the cell shows ("off" for OFF, "usa72"
  // for USA  72) changes nothing either: no bytes behind the text are lost.
  if (ShownText(edited, cell->Cell) != shown) image = edited;
  return "";
}

// Applies a long line, its value read with the table's separator; the
// reason when it does not apply.
std::string ApplyLongLine(ImageState& image, const CsvTable& table, const CsvLine& line) {
  if (line.Fields.size() != LongHeader.size())
    return "a line holds 4 fields (sheet,row,column,value), this one " +
           std::to_string(line.Fields.size());
  const CellNames names{line.Fields[SheetField], line.Fields[RowField], line.Fields[ColumnField]};
  const NamedCell* cell = FindNamedCell(names.Sheet, names.Row, names.Column);
  return ApplyValue(image, cell, names, CellValue(cell, line.Fields[ValueField], table.Separator));
}

// Applies a wide line field by field from the left, each as the long line of
// its cell; an empty field of a cell that does not exist (no cell has its
// names, or the image dashes it) holds no value. The reasons of the fields
// that do not apply.
std::vector<std::string> ApplyWideLine(ImageState& image, const CsvTable& table,
                                       const CsvLine& line) {
  std::vector<std::string> reasons;
  const size_t columns = WideColumnsStart + table.Columns.size();
  if (line.Fields.size() > columns)
    reasons.push_back("field " + std::to_string(columns + 1) +
                      " has no column: the first line names " + std::to_string(columns));
  const std::string sheet = line.Fields[SheetField];
  const std::string row = line.Fields.size() > RowField ? line.Fields[RowField] : "";
  for (size_t f = WideColumnsStart; f < std::min(line.Fields.size(), columns); ++f) {
    const std::string& column = table.Columns[f - WideColumnsStart];
    const NamedCell* cell = FindNamedCell(sheet, row, column);
    const std::string value = CellValue(cell, line.Fields[f], table.Separator);
    if (TrimBlanks(value).empty() && (!cell || IsDashed(ShownText(image, cell->Cell)))) continue;
    const std::string why = ApplyValue(image, cell, {sheet, row, column}, value);
    if (!why.empty()) reasons.push_back(why);
  }
  return reasons;
}

// The starting image: --base FILE or the region default file --region R.
bool LoadBase(CommandContext& context, ImageState& image, int& status) {
  status = ExitStatus::FileFailure;
  if (context.Options.Has("base"))
    return LoadImageFile(image, context.Options.Value("base"), context.Err);
  const std::string region = context.Options.Value("region");
  const std::string file = RegionFileName(region);
  if (file.empty()) {
    std::vector<std::string> names;
    for (const RegionPlan& plan : RegionPlans) {
      std::string name = plan.Name;
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      names.push_back(name);
    }
    status = UsageError(context,
                        "import: no region is named " + region + " (" + Join(names, ", ") + ")");
    return false;
  }
  return LoadImageFile(image, RegionFilePath(ProgramFileDirectory(), file), context.Err);
}

int RunImport(CommandContext& context) {
  UseSheetTemplates();
  if (context.Options.Has("base") && context.Options.Has("region"))
    return UsageError(context, "import: give only one of --base FILE and --region R");
  if (!context.Options.Has("base") && !context.Options.Has("region"))
    return UsageError(context, "import: give --base FILE or --region R");
  if (!context.Options.Has("output")) return UsageError(context, "import: -o OUT is missing");
  const std::string& csvPath = context.Options.Operands[0];
  const std::string out = context.Options.Value("output");
  for (const std::string& read : {csvPath, context.Options.Value("base")})
    if (SameFile(out, read)) {
      Complain(context.Err, "import: " + out + " is a file the import reads: it is kept");
      return ExitStatus::FileFailure;
    }
  std::string text;
  if (!ReadTextFile(csvPath, text, context.Err)) return ExitStatus::FileFailure;
  CsvTable table;
  CsvProblem problem;
  if (!ReadCsvTable(text, table, problem)) {
    Complain(context.Err, csvPath + ":" + std::to_string(problem.Line) + ": " + problem.What);
    return ExitStatus::FileFailure;
  }
  int status = ExitStatus::Ok;
  ImageState image = StandardImage();
  if (!LoadBase(context, image, status)) return status;
  bool applies = true;
  for (const CsvLine& line : table.Lines) {
    const std::vector<std::string> reasons =
        table.Wide ? ApplyWideLine(image, table, line)
                   : std::vector<std::string>{ApplyLongLine(image, table, line)};
    for (const std::string& why : reasons) {
      if (why.empty()) continue;
      Complain(context.Err, csvPath + ":" + std::to_string(line.Line) + ": " + why);
      applies = false;
    }
  }
  if (!applies) {
    Complain(context.Err, "import: " + out + " is not written");
    return ExitStatus::FileFailure;
  }
  return SaveImageFile(image, out, context.Err, ExistingFileRule(context.Options))
             ? ExitStatus::Ok
             : ExitStatus::FileFailure;
}
}  // namespace

const CliCommand ImportCommand{
    "import",
    "CSV",
    1,
    1,
    "make a clone file from CSV of either form, through the sheets' entry rules",
    {{"base", 0, true, "FILE  the clone file to start from"},
     {"region", 0, true, "R  the region default file to start from: usa, eur, fra, hol or uk"},
     {"output", 'o', true, "OUT  the clone file to write"},
     ForceOutOption},
    RunImport,
    "(--base FILE | --region R) -o OUT [--force]"};
