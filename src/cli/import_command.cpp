// SPDX-License-Identifier: GPL-3.0-or-later
// rz5270-cli import: a clone file from CSV. Every line goes through the
// rules a user meets typing its value into its cell, in file order; the
// output is written only when every line applies.
#include <cctype>
#include <ostream>

#include "base/text.h"
#include "cli/cli.h"
#include "cli/csv.h"
#include "cli/image_files.h"
#include "cli/sheet_cells.h"
#include "core/paths.h"
#include "core/radio_image.h"
#include "radio/region_plans.h"

namespace {
const std::vector<std::string> Header = {"sheet", "row", "column", "value"};
enum CsvField { SheetField, RowField, ColumnField, ValueField };

bool IsHeader(const CsvLine& line) {
  if (line.Fields.size() != Header.size()) return false;
  for (size_t i = 0; i < Header.size(); ++i)
    if (!EqualIgnoringCase(TrimBlanks(line.Fields[i]), Header[i])) return false;
  return true;
}

// Applies one line to the image; the reason when it does not apply.
std::string ApplyLine(ImageState& image, const CsvLine& line) {
  if (line.Fields.size() != Header.size())
    return "a line holds 4 fields (sheet,row,column,value), this one " +
           std::to_string(line.Fields.size());
  const std::string& sheet = line.Fields[SheetField];
  const std::string& row = line.Fields[RowField];
  const std::string& column = line.Fields[ColumnField];
  const NamedCell* cell = FindNamedCell(sheet, row, column);
  if (!cell) {
    const int code = FindSheet(sheet);
    return code == 0 ? "no sheet is named " + sheet
                     : SheetTitle(code) + " has no cell in row " + row + ", column " + column;
  }
  const std::string value = TrimBlanks(line.Fields[ValueField]);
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

// The starting image: --base FILE or the region default file --region R.
bool LoadBase(CommandContext& context, ImageState& image, int& status) {
  status = ExitStatus::FileFailure;
  if (context.Options.Has("base"))
    return LoadImageFile(image, context.Options.Value("base"), context.Err);
  const std::string region = context.Options.Value("region");
  const std::string file = RegionFileName(region);
  if (file.empty()) {
    std::string names;
    for (const RegionPlan& plan : RegionPlans) {
      std::string name = plan.Name;
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      names += (names.empty() ? "" : ", ") + name;
    }
    status = UsageError(context, "import: no region is named " + region + " (" + names + ")");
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
  std::vector<CsvLine> lines;
  CsvProblem problem;
  if (!ReadCsv(text, lines, problem)) {
    Complain(context.Err, csvPath + ":" + std::to_string(problem.Line) + ": " + problem.What);
    return ExitStatus::FileFailure;
  }
  if (lines.empty() || !IsHeader(lines[0])) {
    Complain(context.Err, csvPath + ":" + std::to_string(lines.empty() ? 1 : lines[0].Line) +
                              ": the first line must be sheet,row,column,value");
    return ExitStatus::FileFailure;
  }
  int status = ExitStatus::Ok;
  ImageState image = StandardImage();
  if (!LoadBase(context, image, status)) return status;
  bool applies = true;
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string why = ApplyLine(image, lines[i]);
    if (why.empty()) continue;
    Complain(context.Err, csvPath + ":" + std::to_string(lines[i].Line) + ": " + why);
    applies = false;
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
    "make a clone file from CSV, through the sheets' entry rules",
    {{"base", 0, true, "FILE  the clone file to start from"},
     {"region", 0, true, "R  the region default file to start from: usa, eur, fra, hol or uk"},
     {"output", 'o', true, "OUT  the clone file to write"},
     ForceOutOption},
    RunImport,
    "(--base FILE | --region R) -o OUT [--force]"};
