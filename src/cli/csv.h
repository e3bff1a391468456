// SPDX-License-Identifier: GPL-3.0-or-later
// CSV as RFC 4180 has it, for the export and import of images: fields
// separated by commas, quoted when they hold a comma, a quote or a line
// end, quotes inside doubled. The reader also takes what spreadsheets
// write: a UTF-8 byte-order mark and LF or CR LF line ends.
#pragma once

#include <string>
#include <vector>

// One field, quoted where it must be.
std::string CsvField(const std::string& value);
// One record with its CR LF line end.
std::string CsvRecord(const std::vector<std::string>& fields);

struct CsvLine {
  std::vector<std::string> Fields;
  int Line = 0;  // the line the record starts on, from 1
};

struct CsvProblem {
  int Line = 0;
  std::string What;
};

// Cuts text into records; empty lines hold none. False, with the line and
// what is wrong, for a quote that breaks the quoting rules.
bool ReadCsv(const std::string& text, std::vector<CsvLine>& records, CsvProblem& problem);
