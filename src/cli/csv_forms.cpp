// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/csv_forms.h"

#include <algorithm>

#include "base/text.h"
#include "radio/memory_map.h"

// Turns the bytes of a CSV file into a table of lines under a checked header, and converts the
// decimal sign of frequencies for both directions. The bytes are decoded, cut into records and the
// first record is matched against the two header forms; the separator found there also decides how
// frequencies are written. Header checks hand back a fault text, empty for success, which
// ReadCsvTable wraps with what it found and what it expected. After a failure the table may be
// partly filled, so its contents count only when the result is true.
const std::vector<std::string> LongHeader = {"sheet", "row", "column", "value"};

namespace {
// What a header is; with the column names the wide form takes.
std::string HeaderForms(bool withColumns) {
  // The list of names is long, so it is added just when a column name is what was wrong.
  const std::string columns =
      withColumns ? " (" + Join(ColumnNames(CliSheetCodes()), ", ") + ")" : "";
  return "the header is sheet,row,column,value for a line per cell, or sheet,row and column "
         "names" +
         columns + " for a line per row";
}

struct HeaderFault {
  std::string What;           // empty: the line is a header
  bool NamesColumns = false;  // the fault is a column name
};

bool IsBlank(const std::string& field) {
  return TrimBlanks(field).empty();
}

bool Names(const std::string& field, const std::string& name) {
  return EqualIgnoringCase(TrimBlanks(field), name);
}

// Drops the empty fields after the first count.
void DropEmptyFieldsAfter(std::vector<std::string>& fields, size_t count) {
  while (fields.size() > count && IsBlank(fields.back())) fields.pop_back();
}

std::string FieldIs(size_t index, const std::string& field) {
  return "field " + std::to_string(index + 1) + " is \"" + field + "\"";
}

// The wide form's columns from fields[WideColumnsStart] on, into table.
HeaderFault ReadColumns(const std::vector<std::string>& fields, CsvTable& table) {
  // ReadHeader has checked the first two fields, so the size is at least WideColumnsStart here.
  if (fields.size() == WideColumnsStart) return {"it names no column after sheet,row"};
  // The names of all the sheets the program lists are accepted, whichever sheets the lines below
  // name.
  const std::vector<std::string> known = ColumnNames(CliSheetCodes());
  for (size_t i = WideColumnsStart; i < fields.size(); ++i) {
    auto named = [&](const std::string& name) { return Names(fields[i], name); };
    if (std::none_of(known.begin(), known.end(), named))
      return {FieldIs(i, fields[i]) + ", which is no column name", true};
    // Searches just the fields before this one, blanks and case ignored. With the same name in
    // fields 3 and 5, i is 4 and the message says that field 5 repeats field 3.
    const auto earlier = std::find_if(fields.begin() + WideColumnsStart, fields.begin() + i,
                                      [&](const std::string& f) { return named(TrimBlanks(f)); });
    if (earlier != fields.begin() + i)
      return {FieldIs(i, fields[i]) + ", which field " +
              std::to_string(earlier - fields.begin() + 1) + " names already"};
    // Trimmed, but in the header's own spelling: whoever looks a column up by this name must
    // ignore case.
    table.Columns.push_back(TrimBlanks(fields[i]));
  }
  table.Wide = true;
  return {};
}

// Which form the first line's fields (without empty ones at the end) give:
// sheet,row then column,value for the long form, else column names.
HeaderFault ReadHeader(const std::vector<std::string>& fields, CsvTable& table) {
  // The third field alone decides: "column" there means the long form, and any other text is taken
  // as a column name of the wide form.
  const bool longForm =
      fields.size() > ColumnField && Names(fields[ColumnField], LongHeader[ColumnField]);
  const size_t fixed = longForm ? LongHeader.size() : WideColumnsStart;
  // The smaller size keeps a short header from being read past its end; what is there is checked
  // first, so "sheet,line" is told as a wrong field and "sheet" as ending before row.
  for (size_t i = 0; i < std::min(fields.size(), fixed); ++i)
    if (!Names(fields[i], LongHeader[i]))
      return {FieldIs(i, fields[i]) + " where " + LongHeader[i] + " must be"};
  if (fields.size() < fixed) return {"it ends before " + LongHeader[fields.size()]};
  if (!longForm) return ReadColumns(fields, table);
  if (fields.size() > fixed)
    return {FieldIs(fixed, fields[fixed]) + " after sheet,row,column,value, where the header ends"};
  return {};
}

// "4 fields separated by commas, read as UTF-8": what the first line holds.
std::string FoundText(size_t fields, char separator, CsvEncoding encoding) {
  // Without a separator the sentence reads "1 field, no comma, semicolon or tab, read as ...", to
  // fit what SeparatorName gives for 0.
  return CountOf(static_cast<int>(fields), "field") + (separator ? " separated by " : ", ") +
         SeparatorName(separator) + ", read as " + EncodingName(encoding);
}

bool IsFrequency(const NamedCell& cell) {
  return cell.Cell.ColumnCode == RxFrequencyColumn || cell.Cell.ColumnCode == TxFrequencyColumn;
}

std::string Replaced(std::string text, char from, char to) {
  std::replace(text.begin(), text.end(), from, to);
  return text;
}
}  // namespace

bool ReadCsvTable(const std::string& bytes, CsvTable& table, CsvProblem& problem) {
  table = {};
  std::string text;
  const CsvEncoding encoding = DecodeCsvText(bytes, text);
  if (encoding == CsvEncoding::Utf16WithoutMark) {
    problem = {1,
               "the first line holds a NUL byte: the file is UTF-16 without a byte-order mark, "
               "which import does not read; save it as UTF-8, or as UTF-16 with its byte-order "
               "mark"};
    return false;
  }
  const char separator = FirstLineSeparator(text);
  // With no separator in the first line the default comma stays for reading, while separator keeps
  // the 0 for the message.
  if (separator) table.Separator = separator;
  std::vector<CsvLine> lines;
  CsvProblem broken;
  // A quoting error is held back in broken: a wrong header is reported before an error further
  // down, since it tells more about the file.
  const bool read = ReadCsv(text, lines, broken, table.Separator);
  if (lines.empty()) {
    problem = read ? CsvProblem{1, "the file holds no line; " + HeaderForms(false)} : broken;
    return false;
  }
  std::vector<std::string> header = lines[0].Fields;
  // Works on a copy, so that the message below still counts the fields the line really has.
  DropEmptyFieldsAfter(header, 0);
  const HeaderFault fault = ReadHeader(header, table);
  if (!fault.What.empty()) {
    problem = {lines[0].Line, "the first line is no header: " + fault.What + " (" +
                                  FoundText(lines[0].Fields.size(), separator, encoding) + "); " +
                                  HeaderForms(fault.NamesColumns)};
    return false;
  }
  if (!read) {
    problem = broken;
    return false;
  }
  for (size_t i = 1; i < lines.size(); ++i) {
    // Only blank fields go, so a line may still have more fields than the header, or fewer; the
    // user of Lines must check the size.
    DropEmptyFieldsAfter(lines[i].Fields, header.size());
    if (!std::all_of(lines[i].Fields.begin(), lines[i].Fields.end(), IsBlank))
      table.Lines.push_back(lines[i]);
  }
  return true;
}

std::string CsvValue(const NamedCell& cell, const std::string& shown, char separator) {
  // With a semicolon, 145.500 becomes 145,500; CellValue turns it back on reading, so both must
  // test the same condition.
  return separator != ',' && IsFrequency(cell) ? Replaced(shown, '.', ',') : shown;
}

std::string CellValue(const NamedCell* cell, const std::string& field, char separator) {
  return separator != ',' && cell && IsFrequency(*cell) ? Replaced(field, ',', '.') : field;
}
