// SPDX-License-Identifier: GPL-3.0-or-later
// rz5270-cli export: the image as CSV, one line per cell that exists on
// every sheet, the value as the sheet shows it without the padding.
#include <ostream>

#include "cli/cli.h"
#include "cli/csv.h"
#include "cli/image_files.h"
#include "cli/sheet_cells.h"

namespace {
std::string ExportText(const ImageState& image) {
  std::string text = CsvRecord({"sheet", "row", "column", "value"});
  for (const NamedCell& cell : NamedCells()) {
    const std::string shown = ShownText(image, cell.Cell);
    if (!IsDashed(shown)) text += CsvRecord({cell.Sheet, cell.Row, cell.Column, shown});
  }
  return text;
}

int RunExport(CommandContext& context) {
  UseSheetTemplates();
  const std::string& file = context.Options.Operands[0];
  const std::string out = context.Options.Value("output");
  if (context.Options.Has("output") && SameFile(out, file)) {
    Complain(context.Err, "export: " + out + " is the clone file to export: it is kept");
    return ExitStatus::FileFailure;
  }
  ImageState image = StandardImage();
  if (!LoadImageFile(image, file, context.Err)) return ExitStatus::FileFailure;
  const std::string text = ExportText(image);
  if (!context.Options.Has("output")) {
    context.Out << text;
    return ExitStatus::Ok;
  }
  return WriteTextFile(out, text, context.Err, ExistingFileRule(context.Options))
             ? ExitStatus::Ok
             : ExitStatus::FileFailure;
}
}  // namespace

const CliCommand ExportCommand{
    "export",
    "FILE",
    1,
    1,
    "write the image as CSV: sheet, row, column and value of every cell",
    {{"output", 'o', true, "OUT  the CSV file to write (standard output without)"}, ForceOutOption},
    RunExport};
