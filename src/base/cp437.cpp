// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/cp437.h"

#include <array>

namespace {

// Converts text between CP437 bytes, Unicode code points and UTF-8. One table indexed by byte
// serves both directions: a direct lookup from byte to character, and a linear search from
// character back to byte. UTF-8 input goes through one decoder, which gives U+FFFD for malformed
// input and consumes at least one byte, so the loops over text always finish. The functions share
// only constant tables and can be called in any order.
constexpr char32_t Replacement = 0xFFFD;

// What each CP437 byte shows on a PC screen.
constexpr std::array<char32_t, 256> Glyphs = {
    // 0x00-0x1F: the PC glyphs of the control codes (0x00 shows blank)
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  //
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  //
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  //
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  //
    // 0x20-0x7E: ASCII; 0x7F: house
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  //
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  //
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  //
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  //
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  //
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  //
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  //
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  //
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  //
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  //
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  //
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  //
    // 0x80-0xAF: accented letters, currency, punctuation
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  //
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  //
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  //
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  //
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  //
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  //
    // 0xB0-0xDF: shades, box drawing, blocks
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  //
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  //
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  //
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  //
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  //
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  //
    // 0xE0-0xFF: Greek letters and mathematical signs
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  //
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  //
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  //
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  //
};

// The VT100 alternate character set letter for each glyph that has one.
struct AlternateForm {
  char32_t Glyph;
  char Code;
};
// Several glyphs share a letter, so this mapping cannot be reversed: U+2500 and U+2550 both give
// 'q'.
constexpr AlternateForm AlternateForms[] = {
    {U'─', 'q'}, {U'═', 'q'}, {U'│', 'x'}, {U'║', 'x'},                            // lines
    {U'┌', 'l'}, {U'╔', 'l'}, {U'╒', 'l'}, {U'╓', 'l'},                            // corners
    {U'┐', 'k'}, {U'╗', 'k'}, {U'╕', 'k'}, {U'╖', 'k'},                            //
    {U'└', 'm'}, {U'╚', 'm'}, {U'╘', 'm'}, {U'╙', 'm'},                            //
    {U'┘', 'j'}, {U'╝', 'j'}, {U'╛', 'j'}, {U'╜', 'j'},                            //
    {U'├', 't'}, {U'╠', 't'}, {U'╞', 't'}, {U'╟', 't'},                            // tees
    {U'┤', 'u'}, {U'╣', 'u'}, {U'╡', 'u'}, {U'╢', 'u'},                            //
    {U'┬', 'w'}, {U'╦', 'w'}, {U'╤', 'w'}, {U'╥', 'w'},                            //
    {U'┴', 'v'}, {U'╩', 'v'}, {U'╧', 'v'}, {U'╨', 'v'},                            //
    {U'┼', 'n'}, {U'╬', 'n'}, {U'╪', 'n'}, {U'╫', 'n'},                            // crosses
    {U'░', 'a'}, {U'▒', 'a'}, {U'▓', 'a'}, {U'█', '0'},                            // shades
    {U'°', 'f'}, {U'±', 'g'}, {U'·', '~'}, {U'∙', '~'}, {U'↑', '-'}, {U'↓', '.'},  // signs
    {U'←', ','}, {U'→', '+'}, {U'≤', 'y'}, {U'≥', 'z'}, {U'π', '{'}, {U'£', '}'},  //
};

// Decodes the UTF-8 sequence at text[pos]; returns its length in bytes
// (at least 1) and stores the character, or U+FFFD when it is malformed.
size_t DecodeUtf8At(std::string_view text, size_t pos, char32_t& character) {
  // Unsigned, because a plain char may be negative for bytes from 0x80 up and would then pass the
  // ASCII test below.
  const auto lead = static_cast<uint8_t>(text[pos]);
  // Set before any check, so that every early return of 1 reports a malformed sequence.
  character = Replacement;
  if (lead < 0x80) {
    character = lead;
    return 1;
  }
  size_t length;
  char32_t value;
  char32_t smallest;  // below this the sequence is an overlong form
  // The lead byte gives the length and the top bits of the value. For C3 A9, 0xC3 & 0x1F is 3, and
  // the loop makes 3 << 6 | 0x29 = 0xE9.
  if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, smallest = 0x10000;
  } else {
    // A continuation byte (0x80-0xBF) or 0xF8-0xFF cannot start a sequence.
    return 1;
  }
  // A sequence cut off by the end of the text is rejected before the loop could read past it.
  if (pos + length > text.size()) return 1;
  for (size_t i = 1; i < length; ++i) {
    const auto next = static_cast<uint8_t>(text[pos + i]);
    // Only the lead byte is consumed, so the byte that broke the sequence is decoded afresh: E2 41
    // gives U+FFFD, then "A".
    if ((next & 0xC0) != 0x80) return 1;
    value = value << 6 | (next & 0x3F);
  }
  // The bit patterns alone admit values that UTF-8 forbids: C0 80 decodes to 0, below 0x80 and so
  // overlong, and ED A0 80 to the surrogate 0xD800.
  if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 1;
  character = value;
  return length;
}

}  // namespace

char32_t Cp437ToUnicode(uint8_t byte) {
  return Glyphs[byte];
}

// Matches on the glyph, not the byte, so the table of forms needs no knowledge of CP437 numbering.
// The result 0 cannot be confused with a match, since the block's code is the character '0'.
char Cp437AlternateCharacter(uint8_t byte) {
  for (const AlternateForm& form : AlternateForms)
    if (form.Glyph == Glyphs[byte]) return form.Code;
  return 0;
}

int UnicodeToCp437(char32_t character) {
  // ASCII and the control codes stand for themselves.
  if (character <= 0x7F) return static_cast<int>(character);
  // Byte 0 can be left out: its glyph is the space, which has already returned as 0x20. Bytes
  // 0x01-0x1F and 0x7F are still found by their PC glyphs, so U+263A gives 1 and U+2302 gives
  // 0x7F.
  for (int byte = 1; byte < 256; ++byte) {
    if (Glyphs[byte] == character) return byte;
  }
  return -1;
}

std::string UnicodeToUtf8(char32_t character) {
  // Replaced before encoding, so the branches below see only values that fit in four bytes.
  if (character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) {
    character = Replacement;
  }
  std::string out;
  if (character < 0x80) {
    out += static_cast<char>(character);
  } else if (character < 0x800) {
    // The shift binds tighter than the OR. U+00E9 gives 0xC0 | 3 = C3, then 0x80 | 0x29 = A9.
    out += static_cast<char>(0xC0 | character >> 6);
    out += static_cast<char>(0x80 | (character & 0x3F));
  } else if (character < 0x10000) {
    // U+2500 gives E2 94 80: the top 4 bits, then two groups of 6.
    out += static_cast<char>(0xE0 | character >> 12);
    out += static_cast<char>(0x80 | (character >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (character & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | character >> 18);
    out += static_cast<char>(0x80 | (character >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (character >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (character & 0x3F));
  }
  return out;
}

std::u32string Utf8ToUnicode(std::string_view text) {
  std::u32string out;
  for (size_t pos = 0; pos < text.size();) {
    char32_t character;
    // The decoder's return value is the loop's only step forward.
    pos += DecodeUtf8At(text, pos, character);
    out += character;
  }
  return out;
}

std::string Cp437ToUtf8(uint8_t byte) {
  return UnicodeToUtf8(Glyphs[byte]);
}

std::string Cp437ToUtf8(std::string_view text) {
  std::string out;
  // Every glyph in the table lies below U+10000, so a byte grows to three bytes at most.
  for (char c : text) out += Cp437ToUtf8(static_cast<uint8_t>(c));
  return out;
}

std::string Utf8ToCp437(std::string_view text, size_t* badOffset) {
  // npos doubles as the "nothing bad yet" mark that the loop tests, so it must be set before the
  // first character.
  if (badOffset) *badOffset = std::string::npos;
  std::string out;
  size_t pos = 0;
  while (pos < text.size()) {
    char32_t character;
    const size_t length = DecodeUtf8At(text, pos, character);
    // U+FFFD has no CP437 byte, so one that is really in the text is treated just like a malformed
    // sequence.
    int byte = character == Replacement ? -1 : UnicodeToCp437(character);
    if (byte < 0) {
      // Keeps the first offset only, counted in UTF-8 bytes, not characters. For "a", U+4E2D, "b"
      // the result is "a?b" with offset 1, as the three-byte character becomes a single "?".
      if (badOffset && *badOffset == std::string::npos) *badOffset = pos;
      byte = '?';
    }
    out += static_cast<char>(byte);
    pos += length;
  }
  return out;
}
