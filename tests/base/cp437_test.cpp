// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/cp437.h"

#include <gtest/gtest.h>

namespace {

// Checks the tables between code page 437 and Unicode in both directions, and the UTF-8
// conversions that go through them. The tests move from single characters to UTF-8 sequences and
// then to whole texts. What cannot be converted has a fixed mark at each level: -1 for a character
// without a byte, U+FFFD for broken UTF-8, and a question mark in converted text. GlyphCases is
// the hand-picked sample for the first test.
struct GlyphCase {
  uint8_t Byte;
  char32_t Unicode;
};

// Frame characters of the sheets, accented letters, and the PC glyphs of
// the control codes.
const GlyphCase GlyphCases[] = {
    {0xC9, U'╔'}, {0xBB, U'╗'},   {0xC8, U'╚'}, {0xBC, U'╝'}, {0xCD, U'═'}, {0xBA, U'║'},
    {0xCC, U'╠'}, {0xB9, U'╣'},   {0xCE, U'╬'}, {0xCB, U'╦'}, {0xCA, U'╩'}, {0xD1, U'╤'},
    {0xCF, U'╧'}, {0xD8, U'╪'},   {0xB3, U'│'}, {0xC4, U'─'}, {0xDA, U'┌'}, {0xD9, U'┘'},
    {0x80, U'Ç'}, {0x82, U'é'},   {0x8E, U'Ä'}, {0x99, U'Ö'}, {0x9A, U'Ü'}, {0xA5, U'Ñ'},
    {0x9B, U'¢'}, {0x9E, U'₧'},   {0xE1, U'ß'}, {0xE6, U'µ'}, {0xF8, U'°'}, {0xFD, U'²'},
    {0xFE, U'■'}, {0xFF, 0x00A0}, {0xB0, U'░'}, {0xDB, U'█'}, {0x41, U'A'}, {0x7E, U'~'},
    {0x7F, U'⌂'}, {0x01, U'☺'},   {0x0D, U'♪'}, {0x1A, U'→'}, {0x1F, U'▼'},
};

TEST(Cp437, MapsBytesToTheirPcGlyphsAndBack) {
  for (const auto& c : GlyphCases) {
    // As an int the byte is printed as a number; a uint8_t would print as a character.
    SCOPED_TRACE(static_cast<int>(c.Byte));
    EXPECT_EQ(Cp437ToUnicode(c.Byte), c.Unicode);
    EXPECT_EQ(UnicodeToCp437(c.Unicode), c.Byte);
  }
}

// A round trip also proves that glyphs are not shared: of two bytes with one glyph, only one could
// come back. Byte 0 is left out because it shows as a space, and a space maps back to 0x20.
TEST(Cp437, EveryByteRoundTripsAndNoTwoShareAGlyph) {
  for (int byte = 1; byte < 256; ++byte) {
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<uint8_t>(byte))), byte) << byte;
  }
  // 0x00 shows as a blank but the character U+0000 is still the byte 0.
  EXPECT_EQ(Cp437ToUnicode(0), U' ');
  EXPECT_EQ(UnicodeToCp437(0), 0);
}

// Without Unicode the frames are drawn by the terminal's line graphics:
// single and double lines alike; a letter or an accent has no such form.
TEST(Cp437, LineDrawingThroughTheAlternateCharacterSet) {
  // A code of 0 means that there is no line-graphics form. The double corner 0xC9 and the single
  // corner 0xDA both give 'l'.
  const std::pair<uint8_t, char> cases[] = {
      {0xC9, 'l'}, {0xDA, 'l'}, {0xBB, 'k'}, {0xC8, 'm'}, {0xD9, 'j'}, {0xCD, 'q'}, {0xC4, 'q'},
      {0xBA, 'x'}, {0xCC, 't'}, {0xB9, 'u'}, {0xD1, 'w'}, {0xCF, 'v'}, {0xD8, 'n'}, {0xB1, 'a'},
      {0xDB, '0'}, {0xF8, 'f'}, {0x18, '-'}, {0x41, 0},   {0x82, 0},   {0xFE, 0},
  };
  for (const auto& [byte, code] : cases)
    EXPECT_EQ(Cp437AlternateCharacter(byte), code) << static_cast<int>(byte);
}

// These bytes can be reached from two characters: 0x7F comes from U+007F here and from the house
// glyph in GlyphCases.
TEST(Cp437, ControlCodesStandForThemselves) {
  EXPECT_EQ(UnicodeToCp437(U'\t'), 0x09);
  EXPECT_EQ(UnicodeToCp437(U'\x1b'), 0x1B);
  EXPECT_EQ(UnicodeToCp437(0x7F), 0x7F);
}

TEST(Cp437, CharactersOutsideTheCodePageHaveNoByte) {
  EXPECT_EQ(UnicodeToCp437(U'€'), -1);
  // This is U+01E9, whose low byte is that of é. A lookup that cut the character to eight bits
  // would wrongly find a byte for it.
  EXPECT_EQ(UnicodeToCp437(0xE9 + 0x100), -1);
  EXPECT_EQ(UnicodeToCp437(0x1F600), -1);
}

TEST(Cp437, EncodesUtf8InOneToFourBytes) {
  EXPECT_EQ(UnicodeToUtf8(U'A'), "A");
  EXPECT_EQ(UnicodeToUtf8(U'é'), "\xC3\xA9");
  EXPECT_EQ(UnicodeToUtf8(U'╔'), "\xE2\x95\x94");
  EXPECT_EQ(UnicodeToUtf8(0x1F600), "\xF0\x9F\x98\x80");
  // A surrogate and a value past U+10FFFF have no UTF-8 form, so both become EF BF BD, the
  // encoding of U+FFFD.
  EXPECT_EQ(UnicodeToUtf8(0xD800), "\xEF\xBF\xBD");
  EXPECT_EQ(UnicodeToUtf8(0x110000), "\xEF\xBF\xBD");
}

TEST(Cp437, DecodesUtf8AndReplacesMalformedSequences) {
  EXPECT_EQ(Utf8ToUnicode("a\xC3\xA9\xE2\x95\x94\xF0\x9F\x98\x80"), U"aé╔\U0001F600");
  // A lone continuation byte, a cut-off sequence, an overlong form, a surrogate.
  EXPECT_EQ(Utf8ToUnicode("\x80x"), U"\uFFFDx");
  // Each byte of a broken sequence gets a replacement of its own, so two bytes give two.
  EXPECT_EQ(Utf8ToUnicode("\xE2\x95"), U"\uFFFD\uFFFD");
  EXPECT_EQ(Utf8ToUnicode("\xC0\xAF"), U"\uFFFD\uFFFD");
  EXPECT_EQ(Utf8ToUnicode("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");
}

TEST(Cp437, ConvertsTextBothWays) {
  const std::string utf8 = "╔[WX CHANNEL]════╗ Señal 25°";
  // The literal is split after \xA4 because a hex escape takes in every hex digit that follows,
  // and the "a" of "al" is one.
  const std::string cp437 =
      "\xC9[WX CHANNEL]\xCD\xCD\xCD\xCD\xBB Se\xA4"
      "al 25\xF8";
  size_t bad = 0;
  EXPECT_EQ(Utf8ToCp437(utf8, &bad), cp437);
  // It started at 0, so npos shows that the call itself reports that nothing was replaced.
  EXPECT_EQ(bad, std::string::npos);
  EXPECT_EQ(Cp437ToUtf8(cp437), utf8);
  EXPECT_EQ(Cp437ToUtf8(static_cast<uint8_t>(0xBA)), "║");
}

TEST(Cp437, MarksTheFirstCharacterWithoutAByte) {
  size_t bad = 0;
  EXPECT_EQ(Utf8ToCp437("ab€c€", &bad), "ab?c?");
  // The second € stands at 4, but the first position is the one that is kept.
  EXPECT_EQ(bad, 2u);
  EXPECT_EQ(Utf8ToCp437("x\xFFy", &bad), "x?y");
  EXPECT_EQ(bad, 1u);
  EXPECT_EQ(Utf8ToCp437(""), "");
}

}  // namespace
