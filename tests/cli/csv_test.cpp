// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/csv.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace {
// Records as "line:field|field;" for compact expectations.
std::string Shown(const std::vector<CsvLine>& records) {
  std::string text;
  for (const CsvLine& record : records) {
    text += std::to_string(record.Line) + ":";
    for (size_t i = 0; i < record.Fields.size(); ++i) text += (i ? "|" : "") + record.Fields[i];
    text += ";";
  }
  return text;
}
}  // namespace

TEST(CsvTest, FieldsAreQuotedOnlyWhereTheyMustBe) {
  const std::pair<std::string, std::string> cases[] = {
      {"156.05000", "156.05000"},
      {"", ""},
      {" OFF ", " OFF "},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"cr\r", "\"cr\r\""},
  };
  for (const auto& [value, field] : cases) EXPECT_EQ(CsvField(value), field) << value;
  EXPECT_EQ(CsvRecord({"COMMON", "DSC ID", "", "a,b"}), "COMMON,DSC ID,,\"a,b\"\r\n");
  // Another separator is quoted in its place; a comma then needs no quotes.
  const struct {
    char Separator;
    std::string Value, Field;
  } others[] = {
      {';', "156,05000", "156,05000"}, {';', "a;b", "\"a;b\""},    {';', "q\"", "\"q\"\"\""},
      {'\t', "a,b;c", "a,b;c"},        {'\t', "a\tb", "\"a\tb\""}, {'\t', "a b", "a b"},
  };
  for (const auto& c : others) EXPECT_EQ(CsvField(c.Value, c.Separator), c.Field) << c.Value;
  EXPECT_EQ(CsvRecord({"FREE CHANNEL", "P1", "156,05000"}, ';'), "FREE CHANNEL;P1;156,05000\r\n");
  EXPECT_EQ(CsvRecord({"a", "", "b"}, '\t'), "a\t\tb\r\n");
}

TEST(CsvTest, ReadsWhatSpreadsheetsWrite) {
  const std::pair<std::string, std::string> cases[] = {
      {"a,b\r\nc,d\r\n", "1:a|b;2:c|d;"},
      {"a,b\nc,d", "1:a|b;2:c|d;"},          // LF, no end on the last line
      {"a,b\rc,d\r", "1:a|b;2:c|d;"},        // CR alone
      {"a\rb\nc\r\nd", "1:a;2:b;3:c;4:d;"},  // every line end in one file
      {"a,\n,b\n,\n", "1:a|;2:|b;3:|;"},     // empty fields
      {"\n\r\na\n\n", "3:a;"},               // empty lines hold no record
      {"\"x,y\",\"q\"\"q\"\n", "1:x,y|q\"q;"},
      {"\"one\ntwo\",z\nnext\n", "1:one\ntwo|z;3:next;"},  // a line end inside quotes
      {"\"one\r\ntwo\"\r\nnext\r\n", "1:one\r\ntwo;3:next;"},
      {"\"one\rtwo\"\rnext\r", "1:one\rtwo;3:next;"},
      {"\"\"\n", "1:;"},  // a quoted empty field is a record
      {"\r\r\na\r\r", "3:a;"},
  };
  for (const auto& [text, shown] : cases) {
    std::vector<CsvLine> records;
    CsvProblem problem;
    ASSERT_TRUE(ReadCsv(text, records, problem)) << text << ": " << problem.What;
    EXPECT_EQ(Shown(records), shown) << text;
  }
  // With another separator a comma is text.
  const struct {
    char Separator;
    std::string Text, Shown;
  } others[] = {
      {';', "sheet;row\r\nFREE CHANNEL;156,05000;\n", "1:sheet|row;2:FREE CHANNEL|156,05000|;"},
      {';', "\"a;b\";\"c,d\"\n", "1:a;b|c,d;"},
      {'\t', "a\tb,c\t\t\n", "1:a|b,c||;"},
  };
  for (const auto& c : others) {
    std::vector<CsvLine> records;
    CsvProblem problem;
    ASSERT_TRUE(ReadCsv(c.Text, records, problem, c.Separator)) << c.Text << ": " << problem.What;
    EXPECT_EQ(Shown(records), c.Shown) << c.Text;
  }
}

TEST(CsvTest, BrokenQuotingNamesItsLine) {
  const struct {
    std::string Text;
    int Line;
    std::string What;
    size_t Before;  // the records before the broken one
  } cases[] = {
      {"a\nb,\"open\nstill open\n", 2, "a quoted field is not closed", 1},
      {"ok\nab\"c\n", 2, "a quote inside a field that is not quoted", 1},
      {"\"one\ntwo\"x\n", 2, "text after the closing quote of a field", 0},
  };
  for (const auto& c : cases) {
    std::vector<CsvLine> records;
    CsvProblem problem;
    EXPECT_FALSE(ReadCsv(c.Text, records, problem)) << c.Text;
    EXPECT_EQ(problem.Line, c.Line) << c.Text;
    EXPECT_EQ(problem.What, c.What) << c.Text;
    EXPECT_EQ(records.size(), c.Before) << c.Text;
  }
}

TEST(CsvTest, WrittenRecordsReadBackUnchanged) {
  const std::vector<std::vector<std::string>> table = {
      {"sheet", "row", "column", "value"},
      {"MEMORY CHANNEL", "1", "CHANNEL", "USA 16"},
      {"odd, \"quoted\"", "multi\nline", "", " padded "},
  };
  for (const auto& [separator, optionName, plural] : CsvSeparators) {
    std::string text;
    for (const auto& fields : table) text += CsvRecord(fields, separator);
    EXPECT_EQ(FirstLineSeparator(text), separator);
    std::vector<CsvLine> records;
    CsvProblem problem;
    ASSERT_TRUE(ReadCsv(text, records, problem, separator));
    ASSERT_EQ(records.size(), table.size());
    for (size_t i = 0; i < table.size(); ++i) EXPECT_EQ(records[i].Fields, table[i]);
    EXPECT_EQ(records[2].Line, 3);
  }
}

TEST(CsvTest, TheFirstLineTellsTheSeparator) {
  const std::pair<std::string, char> cases[] = {
      {"sheet,row;x\n", ','},  {"sheet;row,x\n", ';'},  {"sheet\trow;x", '\t'},
      {"\"a,b\";c\n", ';'},    {"\"a\"\",\";c\n", ';'},  // the quotes' contents are no separator
      {"sheet row\na,b\n", 0}, {"sheet\ra;b", 0},       {"", 0},
  };
  for (const auto& [text, separator] : cases)
    EXPECT_EQ(FirstLineSeparator(text), separator) << text;
}

// UTF-16 as a byte string: each character of ASCII text as two bytes.
std::string Utf16(const std::string& ascii, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char c : ascii) bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
  return bytes;
}

TEST(CsvTest, TextIsReadAsUtf8WhateverTheFileHolds) {
  const struct {
    std::string Bytes;
    CsvEncoding Encoding;
    std::string Text;
  } cases[] = {
      {"sheet,row\r\n", CsvEncoding::Utf8, "sheet,row\r\n"},
      {"\xEF\xBB\xBFsheet,row\n", CsvEncoding::Utf8WithMark, "sheet,row\n"},
      {Utf16("sheet;row\r\n", false), CsvEncoding::Utf16Le, "sheet;row\r\n"},
      {Utf16("sheet;row\r\n", true), CsvEncoding::Utf16Be, "sheet;row\r\n"},
      // U+00E4, U+20AC and U+1F4FB (a surrogate pair) in both byte orders.
      {"\xFF\xFE\xE4\x00\xAC\x20\x3D\xD8\xFB\xDC"s, CsvEncoding::Utf16Le,
       "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x93\xBB"},
      {"\xFE\xFF\x00\xE4\x20\xAC\xD8\x3D\xDC\xFB"s, CsvEncoding::Utf16Be,
       "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x93\xBB"},
      // A surrogate without its partner and an odd last byte make no character.
      {"\xFF\xFE\x3D\xD8\x41\x00\x42"s, CsvEncoding::Utf16Le,
       "\xEF\xBF\xBD"
       "A\xEF\xBF\xBD"},
      {"\xFF\xFE", CsvEncoding::Utf16Le, ""},
      // A NUL byte in the first line: UTF-16 without its mark, not read.
      {Utf16("sheet,row\n", false).substr(2), CsvEncoding::Utf16WithoutMark, ""},
      {Utf16("sheet,row\n", true).substr(2), CsvEncoding::Utf16WithoutMark, ""},
      {"sheet\0"s, CsvEncoding::Utf16WithoutMark, ""},
      {"a\nb\0"s, CsvEncoding::Utf8, "a\nb\0"s},
  };
  for (const auto& c : cases) {
    std::string text = "left over";
    EXPECT_EQ(DecodeCsvText(c.Bytes, text), c.Encoding) << c.Text;
    EXPECT_EQ(text, c.Text);
  }
}
