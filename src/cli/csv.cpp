// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/csv.h"

#include "base/cp437.h"

namespace {
// Writes and reads CSV text, and turns a file's bytes into the UTF-8 the reader works on. Reading
// a file takes three steps in order: decode the bytes, find the separator in the first line, cut
// the text into records. The steps share no state, so the caller carries the separator from one to
// the next. Writing goes from record to field and quotes a field where the reader would otherwise
// cut or reject it.
constexpr char Quote = '"';
constexpr const char* Utf8Mark = "\xEF\xBB\xBF";
constexpr const char* Utf16LeMark = "\xFF\xFE";
constexpr const char* Utf16BeMark = "\xFE\xFF";
constexpr char32_t Replacement = 0xFFFD;

// In CsvEncoding order.
constexpr const char* EncodingNames[] = {"UTF-8", "UTF-8 with a byte-order mark", "UTF-16 LE",
                                         "UTF-16 BE", "UTF-16 without a byte-order mark"};

bool IsLineEnd(char c) {
  return c == '\n' || c == '\r';
}

// The length of the line end at k: CR LF is one line end, so is a lone CR
// or LF.
size_t LineEndLength(const std::string& text, size_t k) {
  // text[k] must be a line end already. The bound check makes a CR that is the last byte a line
  // end of length 1.
  return text[k] == '\r' && k + 1 < text.size() && text[k + 1] == '\n' ? 2 : 1;
}

// UTF-16 code units from byte start on as UTF-8; a surrogate without its
// partner and an odd last byte become U+FFFD.
std::string Utf16ToUtf8(const std::string& bytes, size_t start, bool bigEndian) {
  auto unit = [&](size_t at) -> char32_t {
    // Through unsigned char, since a signed char from 0x80 up would widen to a negative number and
    // spoil the unit.
    const auto first = static_cast<unsigned char>(bytes[at]),
               second = static_cast<unsigned char>(bytes[at + 1]);
    return bigEndian ? first << 8 | second : second << 8 | first;
  };
  auto isHigh = [](char32_t u) { return u >= 0xD800 && u <= 0xDBFF; };
  auto isLow = [](char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; };
  std::string text;
  size_t at = start;
  for (; at + 1 < bytes.size(); at += 2) {
    const char32_t u = unit(at);
    if (isHigh(u) && at + 3 < bytes.size() && isLow(unit(at + 2))) {
      // Each half of the pair carries 10 bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
      // 0x1F600.
      text += UnicodeToUtf8(0x10000 + ((u - 0xD800) << 10) + (unit(at + 2) - 0xDC00));
      at += 2;
    } else {
      text += UnicodeToUtf8(isHigh(u) || isLow(u) ? Replacement : u);
    }
  }
  if (at < bytes.size()) text += UnicodeToUtf8(Replacement);
  return text;
}
}  // namespace

std::string CsvField(const std::string& value, char separator) {
  if (value.find_first_of(std::string("\"\r\n") + separator) == std::string::npos) return value;
  std::string quoted(1, Quote);
  for (char c : value) {
    if (c == Quote) quoted += Quote;
    quoted += c;
  }
  return quoted + Quote;
}

std::string CsvRecord(const std::vector<std::string>& fields, char separator) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i) line += separator;
    line += CsvField(fields[i], separator);
  }
  return line + "\r\n";
}

bool ReadCsv(const std::string& text, std::vector<CsvLine>& records, CsvProblem& problem,
             char separator) {
  records.clear();
  size_t i = 0;
  int line = 1;
  auto fail = [&](int at, const std::string& what) {
    problem = {at, what};
    return false;
  };
  while (i < text.size()) {
    CsvLine record{{}, line};
    std::string field;
    bool lineEnd = false;
    if (IsLineEnd(text[i])) {  // an empty line: no record
      i += LineEndLength(text, i);
      ++line;
      continue;
    }
    while (!lineEnd) {
      field.clear();
      if (i < text.size() && text[i] == Quote) {
        // Kept because an unclosed field runs to the end of text, where line would no longer tell
        // which quote is meant.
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
          // The CR of a CR LF has length 2 and is not counted, the LF after it has length 1 and
          // is, so the pair adds one line.
          if (IsLineEnd(text[i]) && LineEndLength(text, i) == 1) ++line;
          field += text[i];
        }
        if (i < text.size() && text[i] != separator && !IsLineEnd(text[i]))
          return fail(line, "text after the closing quote of a field");
      } else {
        for (; i < text.size() && text[i] != separator && !IsLineEnd(text[i]); ++i) {
          // A blank before the quote is enough to get here: in a, "b" the second field starts with
          // the blank and so is unquoted.
          if (text[i] == Quote) return fail(line, "a quote inside a field that is not quoted");
          field += text[i];
        }
      }
      record.Fields.push_back(field);
      // A separator as the last byte leads round once more with i at the end, so "a," gives two
      // fields, the second empty.
      if (i >= text.size()) {
        lineEnd = true;
      } else if (text[i] == separator) {
        ++i;
      } else {
        i += LineEndLength(text, i);
        ++line;
        lineEnd = true;
      }
    }
    records.push_back(record);
  }
  return true;
}

char FirstLineSeparator(const std::string& text) {
  bool quoted = false;
  for (char c : text) {
    // A doubled quote flips the state twice and so leaves it as it was.
    if (c == Quote) quoted = !quoted;
    if (quoted) continue;
    if (IsLineEnd(c)) break;
    for (const CsvSeparator& separator : CsvSeparators)
      if (c == separator.Separator) return c;
  }
  return 0;
}

std::string SeparatorName(char separator) {
  for (const CsvSeparator& named : CsvSeparators)
    if (named.Separator == separator) return named.Plural;
  return "no comma, semicolon or tab";
}

std::string EncodingName(CsvEncoding encoding) {
  return EncodingNames[static_cast<size_t>(encoding)];
}

CsvEncoding DecodeCsvText(const std::string& bytes, std::string& text) {
  text.clear();
  // compare shortens the range to what bytes holds, so a file shorter than the mark is merely
  // unequal.
  if (bytes.compare(0, 2, Utf16LeMark) == 0) {
    text = Utf16ToUtf8(bytes, 2, false);
    return CsvEncoding::Utf16Le;
  }
  if (bytes.compare(0, 2, Utf16BeMark) == 0) {
    text = Utf16ToUtf8(bytes, 2, true);
    return CsvEncoding::Utf16Be;
  }
  if (bytes.compare(0, 3, Utf8Mark) == 0) {
    text = bytes.substr(3);
    return CsvEncoding::Utf8WithMark;
  }
  const size_t firstLineEnd = bytes.find_first_of("\r\n");
  // A search without a find gives npos, the largest size_t: with no NUL the test is false, with no
  // line end a NUL anywhere passes it.
  if (bytes.find('\0') < firstLineEnd) return CsvEncoding::Utf16WithoutMark;
  text = bytes;
  return CsvEncoding::Utf8;
}
