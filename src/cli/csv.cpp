// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/csv.h"

namespace {
constexpr char Quote = '"';
constexpr char Separator = ',';
constexpr const char* ByteOrderMark = "\xEF\xBB\xBF";
}  // namespace

std::string CsvField(const std::string& value) {
  if (value.find_first_of("\",\r\n") == std::string::npos) return value;
  std::string quoted(1, Quote);
  for (char c : value) {
    if (c == Quote) quoted += Quote;
    quoted += c;
  }
  return quoted + Quote;
}

std::string CsvRecord(const std::vector<std::string>& fields) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i) line += ',';
    line += CsvField(fields[i]);
  }
  return line + "\r\n";
}

bool ReadCsv(const std::string& text, std::vector<CsvLine>& records, CsvProblem& problem) {
  records.clear();
  size_t i = text.compare(0, 3, ByteOrderMark) == 0 ? 3 : 0;
  int line = 1;
  auto fail = [&](int at, const std::string& what) {
    problem = {at, what};
    return false;
  };
  while (i < text.size()) {
    CsvLine record{{}, line};
    std::string field;
    bool lineEnd = false;
    // A CR right before the LF is part of the line end, not of the field.
    auto atLineEnd = [&](size_t k) {
      return text[k] == '\n' || (text[k] == '\r' && k + 1 < text.size() && text[k + 1] == '\n');
    };
    if (atLineEnd(i)) {  // an empty line: no record
      i += text[i] == '\r' ? 2 : 1;
      ++line;
      continue;
    }
    while (!lineEnd) {
      field.clear();
      if (i < text.size() && text[i] == Quote) {
        const int opened = line;
        for (++i;; ++i) {
          if (i >= text.size()) return fail(opened, "a quoted field is not closed");
          if (text[i] == Quote) {
            if (i + 1 < text.size() && text[i + 1] == Quote) {
              field += Quote;
              ++i;
              continue;
            }
            ++i;
            break;
          }
          if (text[i] == '\n') ++line;
          field += text[i];
        }
        if (i < text.size() && text[i] != Separator && !atLineEnd(i))
          return fail(line, "text after the closing quote of a field");
      } else {
        for (; i < text.size() && text[i] != Separator && !atLineEnd(i); ++i) {
          if (text[i] == Quote) return fail(line, "a quote inside a field that is not quoted");
          field += text[i];
        }
      }
      record.Fields.push_back(field);
      if (i >= text.size()) {
        lineEnd = true;
      } else if (text[i] == Separator) {
        ++i;
      } else {
        i += text[i] == '\r' ? 2 : 1;
        ++line;
        lineEnd = true;
      }
    }
    records.push_back(record);
  }
  return true;
}
