// SPDX-License-Identifier: GPL-3.0-or-later
// CSV as RFC 4180 has it, for the export and import of images: fields
// separated by commas, quoted when they hold the separator, a quote or a
// line end, quotes inside doubled. The reader also takes what spreadsheets
// write: a semicolon or tab as the separator, CR LF, LF or CR alone as the
// line end, and UTF-8 with a byte-order mark or UTF-16 with one.
#pragma once

#include <string>
#include <vector>

// The separators a CSV may use: the comma, and the semicolon and tab of
// spreadsheets that write a decimal comma; each with its name as
// export --separator takes it and its words in messages.
struct CsvSeparator {
  char Separator;
  const char* OptionName;
  const char* Plural;
};
inline constexpr CsvSeparator CsvSeparators[] = {
    {',', ",", "commas"}, {';', ";", "semicolons"}, {'\t', "tab", "tabs"}};

// One field, quoted where it must be.
std::string CsvField(const std::string& value, char separator = ',');
// One record with its CR LF line end.
std::string CsvRecord(const std::vector<std::string>& fields, char separator = ',');

struct CsvLine {
  std::vector<std::string> Fields;
  int Line = 0;  // the line the record starts on, from 1
};

struct CsvProblem {
  int Line = 0;
  std::string What;
};

// Cuts text into records; empty lines hold none. False, with the line and
// what is wrong, for a quote that breaks the quoting rules; records then
// holds the records before that one.
bool ReadCsv(const std::string& text, std::vector<CsvLine>& records, CsvProblem& problem,
             char separator = ',');

// The separator the first line uses: the first comma, semicolon or tab
// outside quotes; 0 when it holds none.
char FirstLineSeparator(const std::string& text);

// "commas", "semicolons", "tabs": the separator for messages.
std::string SeparatorName(char separator);

// The encodings a CSV file is read in.
enum class CsvEncoding { Utf8, Utf8WithMark, Utf16Le, Utf16Be, Utf16WithoutMark };

// The encoding for messages: "UTF-8", "UTF-16 LE" ...
std::string EncodingName(CsvEncoding encoding);

// The text of a CSV file's bytes as UTF-8 without a byte-order mark: UTF-8
// as it is, UTF-16 after its mark (either byte order) converted, a code
// unit that makes no character becoming U+FFFD. A NUL byte in the first
// line is UTF-16 without its mark, whose byte order cannot be told:
// Utf16WithoutMark, and text stays empty.
CsvEncoding DecodeCsvText(const std::string& bytes, std::string& text);
