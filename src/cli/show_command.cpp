// SPDX-License-Identifier: GPL-3.0-or-later
// rz5270-cli show: sheets as plain text, exactly as Print / Current prints
// them.
#include <ostream>

#include "cli/cli.h"
#include "cli/image_files.h"
#include "cli/sheet_cells.h"
#include "radio/sheet_lines.h"

namespace {
// " (common, memory, ..., or a sheet's title)": what --sheet takes.
std::string SheetNames() {
  std::string names;
  for (const CliSheet& sheet : CliSheets)
    names += std::string(names.empty() ? "" : ", ") + sheet.MenuName;
  return " (" + names + ", or a sheet's title)";
}

int RunShow(CommandContext& context) {
  UseSheetTemplates();
  const bool expert = context.Options.Has("expert");
  std::vector<int> sheets;
  const auto named = context.Options.Given.find("sheet");
  if (named == context.Options.Given.end()) {
    for (const CliSheet& sheet : CliSheets)
      if (sheet.Code != ExpertSheet || expert) sheets.push_back(sheet.Code);
  } else {
    for (const std::string& name : named->second) {
      const int code = FindSheet(name);
      if (code == 0) return UsageError(context, "show: no sheet is named " + name + SheetNames());
      sheets.push_back(code);
    }
  }
  ImageState image = StandardImage();
  if (!LoadImageFile(image, context.Options.Operands[0], context.Err))
    return ExitStatus::FileFailure;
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
