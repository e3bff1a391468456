// SPDX-License-Identifier: GPL-3.0-or-later
// rz5270-cli export: the image as CSV, one line per cell that exists (the
// long form) or with --wide one line per row of a sheet, a field per
// column; every sheet or those --sheet names. The value is the text the
// sheet shows without the padding.
#include <algorithm>
#include <ostream>

#include "cli/cli.h"
#include "cli/csv_forms.h"
#include "cli/image_files.h"
#include "cli/sheet_cells.h"

namespace {
struct ExportForm {
  std::vector<int> Sheets;
  bool Wide = false;
  char Separator = ',';
};

std::string LongText(const ImageState& image, const ExportForm& form) {
  std::string text = CsvRecord(LongHeader, form.Separator);
  for (const NamedCell* cell : CellsOfSheets(form.Sheets)) {
    const std::string shown = ShownText(image, cell->Cell);
    if (!IsDashed(shown))
      text +=
          CsvRecord({cell->Sheet, cell->Row, cell->Column, CsvValue(*cell, shown, form.Separator)},
                    form.Separator);
  }
  return text;
}

// The cells of a sheet row follow each other; a row all of whose cells are
// dashed has no line, as it has none in the long form.
std::string WideText(const ImageState& image, const ExportForm& form) {
  const std::vector<std::string> columns = ColumnNames(form.Sheets);
  std::vector<std::string> header = {LongHeader[SheetField], LongHeader[RowField]};
  header.insert(header.end(), columns.begin(), columns.end());
  std::string text = CsvRecord(header, form.Separator);
  std::vector<std::string> fields;
  bool exists = false;
  auto endRow = [&] {
    if (exists) text += CsvRecord(fields, form.Separator);
    exists = false;
  };
  const NamedCell* previous = nullptr;
  for (const NamedCell* cell : CellsOfSheets(form.Sheets)) {
    if (!previous || previous->Cell.Sheet != cell->Cell.Sheet || previous->Row != cell->Row) {
      endRow();
      fields.assign(header.size(), "");
      fields[SheetField] = cell->Sheet;
      fields[RowField] = cell->Row;
    }
    previous = cell;
    const std::string shown = ShownText(image, cell->Cell);
    if (IsDashed(shown)) continue;
    const auto column = std::find(columns.begin(), columns.end(), cell->Column);
    fields[WideColumnsStart + static_cast<size_t>(column - columns.begin())] =
        CsvValue(*cell, shown, form.Separator);
    exists = true;
  }
  endRow();
  return text;
}

// The form the options ask for; false after the usage error.
bool ReadExportForm(CommandContext& context, ExportForm& form, int& status) {
  form.Wide = context.Options.Has("wide");
  if (context.Options.Has("separator")) {
    const std::string given = context.Options.Value("separator");
    const auto named = std::find_if(std::begin(CsvSeparators), std::end(CsvSeparators),
                                    [&](const CsvSeparator& s) { return given == s.OptionName; });
    if (named == std::end(CsvSeparators)) {
      status = UsageError(context, "export: the separator is , ; or tab, not " + given);
      return false;
    }
    form.Separator = named->Separator;
  }
  const auto sheets = context.Options.Given.find("sheet");
  if (sheets == context.Options.Given.end()) {
    form.Sheets = CliSheetCodes();
    return true;
  }
  std::vector<int> named;
  std::string unknown;
  if (!FindSheets(sheets->second, named, unknown)) {
    status = UsageError(context, "export: no sheet is named " + unknown + SheetNameList());
    return false;
  }
  for (int code : named)  // a sheet named twice is written once
    if (std::find(form.Sheets.begin(), form.Sheets.end(), code) == form.Sheets.end())
      form.Sheets.push_back(code);
  return true;
}

int RunExport(CommandContext& context) {
  UseSheetTemplates();
  ExportForm form;
  int status = ExitStatus::Ok;
  if (!ReadExportForm(context, form, status)) return status;
  const std::string& file = context.Options.Operands[0];
  const std::string out = context.Options.Value("output");
  if (context.Options.Has("output") && SameFile(out, file)) {
    Complain(context.Err, "export: " + out + " is the clone file to export: it is kept");
    return ExitStatus::FileFailure;
  }
  ImageState image = StandardImage();
  if (!LoadImageFile(image, file, context.Err)) return ExitStatus::FileFailure;
  const std::string text = form.Wide ? WideText(image, form) : LongText(image, form);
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
    "write the image as CSV: a line per cell, or per row of a sheet (--wide)",
    {{"output", 'o', true, "OUT  the CSV file to write (standard output without)"},
     {"wide", 0, false, "a line per row of a sheet, a field per column"},
     {"sheet", 0, true, "NAME  the sheet to write (as for show); again for more"},
     {"separator", 0, true, "SEP  , (the default), ; or tab; with ; and tab decimal commas"},
     ForceOutOption},
    RunExport};
