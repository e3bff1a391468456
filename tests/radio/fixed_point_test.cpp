// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/fixed_point.h"

#include <gtest/gtest.h>

namespace {
// Checks the text helpers for decimal numbers held as scaled integers. ParseFixedPoint reads text
// into an integer with N decimals, InsertDecimalPoint puts the point back into a digit string,
// AlignDecimal fits the result to fixed widths, and ReplaceChars swaps characters in place.
TEST(FixedPointTest, ParseFixedPoint) {
  const struct {
    const char* Text;
    int N;
    int Value;
  } cases[] = {
      {"156.05", 6, 156050000},
      {" 156.05000 ", 6, 156050000},
      {"156", 6, 156000000},
      {"99.9", 6, 99900000},
      {"156.0000009", 6, 156000000},
      {"1.2.3", 6, 1200000},
      {".5", 6, 500000},
      {"", 6, 0},
      {"   ", 6, 0},
      {"1560.05", 6, -1},
      {"999.999999", 6, 999999999},
      {"156,05", 6, -1},
      {"-5", 0, -1},
      {"1 5", 6, -1},
      {"12", 0, 12},
      {"5.75", 2, 575},
      {"123456789", 0, 123456789},
      {"1234567890", 0, -1},
  };
  // Decimals past N are cut, not rounded, and a second point ends the number. Blank text gives 0,
  // so callers can't tell it from a zero. More than nine digits after scaling give -1: 1560.05
  // would become 1560050000.
  for (const auto& c : cases) EXPECT_EQ(ParseFixedPoint(c.Text, c.N), c.Value) << c.Text;
}

TEST(FixedPointTest, InsertDecimalPoint) {
  EXPECT_EQ(InsertDecimalPoint("156050000", 6), "0000000156.050000");
  // N + 1 zeros go in front first: 0005 becomes 00.05.
  EXPECT_EQ(InsertDecimalPoint(" 5 ", 2), "00.05");
  EXPECT_EQ(InsertDecimalPoint("5", 2), "00.05");
  EXPECT_EQ(InsertDecimalPoint("", 0), "0.");
}

TEST(FixedPointTest, AlignDecimal) {
  const struct {
    const char* Text;
    int IntegerWidth, FractionWidth;
    const char* Aligned;
  } cases[] = {
      {"0000000156.050000", 3, 5, "156.05000"},
      {"  12.5  ", 3, 2, " 12.50"},
      {"12.5.1", 3, 2, ""},
      {".", 3, 2, "  0.00"},
      {"300", 10, 0, "       300"},
      {"  OFF ", 10, 0, "       OFF"},
      {"-5:30", 10, 0, "     -5:30"},
      {"", 4, 0, "   0"},
      {"123456", 3, 0, "456"},
      {"7", 2, 3, " 7.000"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AlignDecimal(c.Text, c.IntegerWidth, c.FractionWidth, "."), c.Aligned) << c.Text;
}

TEST(FixedPointTest, ReplaceChars) {
  std::string text = "12:30";
  ReplaceChars(text, ":", ".", true);
  EXPECT_EQ(text, "12.30");
  text = "0a1b";
  ReplaceChars(text, "0123456789", " ", false);
  EXPECT_EQ(text, "0 1 ");
  text = "abc";
  ReplaceChars(text, "", "x", false);
  EXPECT_EQ(text, "abc");
}
}  // namespace
