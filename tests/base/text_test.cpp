// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/text.h"

#include <gtest/gtest.h>

namespace {

TEST(BlanksTest, RemovesAndTrimsOnlySpaces) {
  EXPECT_EQ(RemoveBlanks("AB      .RPF "), "AB.RPF");
  EXPECT_EQ(RemoveBlanks("   "), "");
  EXPECT_EQ(TrimBlanks("  A B  "), "A B");
  EXPECT_EQ(TrimBlanks("   "), "");
  EXPECT_EQ(TrimTrailingBlanks("  A B  "), "  A B");
  EXPECT_EQ(TrimBlanks("\tA\t"), "\tA\t");
}

TEST(FixedTextTest, CutsOrPads) {
  EXPECT_EQ(FixedText("ABCDEF", 3), "ABC");
  EXPECT_EQ(FixedText("AB", 4), "AB  ");
  EXPECT_EQ(FixedText("", 0), "");
}

TEST(LeadingNumberTest, ReadsTheLeadingDigitsOnly) {
  const struct {
    const char* Text;
    int Value;
  } cases[] = {
      {"", 0},
      {"x12", 0},
      {"07", 7},
      {"68", 68},
      {"3300c", 3300},
      {"12 34", 12},
      {"-5", 0},
      {"99999", 99999},  // longer runs stop growing instead of overflowing
      {"123456789012345678901234567890", 12345},
  };
  for (const auto& c : cases) EXPECT_EQ(LeadingNumber(c.Text), c.Value) << c.Text;
}

TEST(HexDigitValueTest, EitherCaseAndABadDigitSaysSo) {
  EXPECT_EQ(HexDigitValue('0'), 0);
  EXPECT_EQ(HexDigitValue('9'), 9);
  EXPECT_EQ(HexDigitValue('A'), 10);
  EXPECT_EQ(HexDigitValue('f'), 15);
  for (char c : {'G', 'g', ' ', '/', ':', '@', '`', '\0', '\xC1'}) EXPECT_EQ(HexDigitValue(c), -1);
}

}  // namespace
