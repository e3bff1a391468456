// SPDX-License-Identifier: GPL-3.0-or-later
// rz5270-cli show: sheets as plain text, exactly as Print / Current prints
// them.
#include <ostream>

#include "cli/cli.h"
#include "cli/image_files.h"
#include "cli/sheet_cells.h"
#include "radio/sheet_lines.h"

namespace {
// Sheets are chosen, the clone file is loaded, and each sheet's lines go to the output in turn.
// The templates must be in use first, because looking up --sheet names reads titles from them.
// Names are checked before the file is opened, so an unknown one is a usage error whatever the
// file holds. The image is a local copy and is not saved.
int RunShow(CommandContext& context) {
  UseSheetTemplates();
  const bool expert = context.Options.Has("expert");
  std::vector<int> sheets;
  const auto named = context.Options.Given.find("sheet");
  std::string unknown;
  if (named == context.Options.Given.end()) {
    // Only this default list depends on --expert; a sheet named with --sheet expert is printed
    // without it.
    for (const CliSheet& sheet : CliSheets)
      if (sheet.Code != ExpertSheet || expert) sheets.push_back(sheet.Code);
  } else if (!FindSheets(named->second, sheets, unknown)) {
    return UsageError(context, "show: no sheet is named " + unknown + SheetNameList());
  }
  ImageState image = StandardImage();
  if (!LoadImageFile(image, context.Options.Operands[0], context.Err))
    return ExitStatus::FileFailure;
  // Sheets named by the user come in the order given, and one named twice is printed twice.
  for (int code : sheets)
    for (const std::string& line : PrintedLines(BuildSheetLines(image, code, expert, true)))
      context.Out << line << "\n";
  return ExitStatus::Ok;
}
}  // namespace

const CliCommand ShowCommand{
    "show",
    "FILE",
    1,
    1,
    "print sheets as plain text, as Print / Current prints them",
    {{"sheet", 0, true,
      "NAME  the sheet to print (a title or common, memory, int, usa, int-prv, usa-prv, free, "
      "wx, expert); again for more"},
     {"expert", 0, false, "with the EXPERT sheet and the CH16, DSCM and DSCS rows"}},
    RunShow};
