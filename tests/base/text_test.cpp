// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/text.h"

#include <gtest/gtest.h>

namespace {

// Checks the small text helpers: blanks, fixed widths, leading numbers, hex digits and text made
// fit to print. The functions are called directly and share no state, so the tests can run in any
// order. Most of the cases sit at the edges, such as empty text, a width of 0, digits past the
// limit and broken UTF-8. Blanks here are spaces alone; a tab stays where it is.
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

// No digit at the start gives 0, and a minus sign is no digit. The run of thirty digits stops at
// 12345, its first five.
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
  // Most of these are the direct neighbours of the valid ranges: '/' and ':' enclose the digits,
  // '@' and '`' come just before the letters. '\xC1' is 'A' with the top bit set, a negative value
  // where char is signed.
  for (char c : {'G', 'g', ' ', '/', ':', '@', '`', '\0', '\xC1'}) EXPECT_EQ(HexDigitValue(c), -1);
}

TEST(PrintableTextTest, ControlsAndBrokenUtf8BecomeHexByteByByte) {
  // Text is a std::string so that a case can hold a NUL, which needs its length given. A backslash
  // is left alone, so the shown text cannot always be turned back into the original.
  const struct {
    std::string Text, Shown;
  } cases[] = {
      {"FT232R USB UART", "FT232R USB UART"},
      {"C:\\x41", "C:\\x41"},  // a backslash is no control
      {"\x1B]0;owned\x07minicom", "\\x1B]0;owned\\x07minicom"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"\t\r\n\x1F \x7F~", "\\x09\\x0D\\x0A\\x1F \\x7F~"},
      // C1 controls: CSI (U+009B) and U+0080; U+00A0 is the first past them.
      {"\xC2\x9BJ", "\\xC2\\x9BJ"},
      {"\xC2\x80\xC2\xA0", "\\xC2\\x80\xC2\xA0"},
      {"Bo\xC3\xABt \xE2\x82\xAC \xF0\x9D\x84\x9E", "Bo\xC3\xABt \xE2\x82\xAC \xF0\x9D\x84\x9E"},
      // Not UTF-8: stray, cut short, overlong, a surrogate, past U+10FFFF.
      {"\xFF\x80", "\\xFF\\x80"},
      {"\xC3(", "\\xC3("},
      {"end\xE2\x82", "end\\xE2\\x82"},
      {"\xC0\xAF\xE0\x80\xAF", "\\xC0\\xAF\\xE0\\x80\\xAF"},
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},
      {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
      {"\xF0\x9D\x84Z", "\\xF0\\x9D\\x84Z"},
  };
  for (const auto& c : cases) EXPECT_EQ(PrintableText(c.Text), c.Shown) << c.Shown;
}

}  // namespace
