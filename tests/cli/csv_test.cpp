// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/csv.h"

#include <gtest/gtest.h>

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
}

TEST(CsvTest, ReadsWhatSpreadsheetsWrite) {
  const std::pair<std::string, std::string> cases[] = {
      {"a,b\r\nc,d\r\n", "1:a|b;2:c|d;"},
      {"a,b\nc,d", "1:a|b;2:c|d;"},  // LF, no end on the last line
      {"\xEF\xBB\xBF"
       "sheet,row\n",
       "1:sheet|row;"},                   // byte-order mark
      {"a,\n,b\n,\n", "1:a|;2:|b;3:|;"},  // empty fields
      {"\n\r\na\n\n", "3:a;"},            // empty lines hold no record
      {"\"x,y\",\"q\"\"q\"\n", "1:x,y|q\"q;"},
      {"\"one\ntwo\",z\nnext\n", "1:one\ntwo|z;3:next;"},  // a line end inside quotes
      {"\"one\r\ntwo\"\r\nnext\r\n", "1:one\r\ntwo;3:next;"},
      {"\"\"\n", "1:;"},      // a quoted empty field is a record
      {"a\rb\n", "1:a\rb;"},  // a lone CR is text
  };
  for (const auto& [text, shown] : cases) {
    std::vector<CsvLine> records;
    CsvProblem problem;
    ASSERT_TRUE(ReadCsv(text, records, problem)) << text << ": " << problem.What;
    EXPECT_EQ(Shown(records), shown) << text;
  }
}

TEST(CsvTest, BrokenQuotingNamesItsLine) {
  const struct {
    std::string Text;
    int Line;
    std::string What;
  } cases[] = {
      {"a\nb,\"open\nstill open\n", 2, "a quoted field is not closed"},
      {"ok\nab\"c\n", 2, "a quote inside a field that is not quoted"},
      {"\"one\ntwo\"x\n", 2, "text after the closing quote of a field"},
  };
  for (const auto& c : cases) {
    std::vector<CsvLine> records;
    CsvProblem problem;
    EXPECT_FALSE(ReadCsv(c.Text, records, problem)) << c.Text;
    EXPECT_EQ(problem.Line, c.Line) << c.Text;
    EXPECT_EQ(problem.What, c.What) << c.Text;
  }
}

TEST(CsvTest, WrittenRecordsReadBackUnchanged) {
  const std::vector<std::vector<std::string>> table = {
      {"sheet", "row", "column", "value"},
      {"MEMORY CHANNEL", "1", "CHANNEL", "USA 16"},
      {"odd, \"quoted\"", "multi\nline", "", " padded "},
  };
  std::string text;
  for (const auto& fields : table) text += CsvRecord(fields);
  std::vector<CsvLine> records;
  CsvProblem problem;
  ASSERT_TRUE(ReadCsv(text, records, problem));
  ASSERT_EQ(records.size(), table.size());
  for (size_t i = 0; i < table.size(); ++i) EXPECT_EQ(records[i].Fields, table[i]);
  EXPECT_EQ(records[2].Line, 3);
}
