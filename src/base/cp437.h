// SPDX-License-Identifier: GPL-3.0-or-later
// Code page 437, the PC's character set: every screen and sheet text inside
// the program is a string of single CP437 bytes. These conversions connect it
// to Unicode for the terminal (which shows UTF-8) and for the UTF-8 source of
// the built-in definition text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The character a CP437 byte shows on a PC screen. The control codes 0x01-0x1F
// and 0x7F give their PC glyphs (0x01 is a smiling face, 0x1A an arrow) so that
// no control code ever reaches a terminal; 0x00 shows as a blank.
char32_t Cp437ToUnicode(uint8_t byte);

// The CP437 byte for a Unicode character, or -1 when it has none. Besides the
// glyphs above, the control codes U+0000-U+001F and U+007F stand for themselves.
int UnicodeToCp437(char32_t character);

// UTF-8 form of one Unicode character (a code point above U+10FFFF or in the
// surrogate range gives U+FFFD).
std::string UnicodeToUtf8(char32_t character);

// Decodes UTF-8. A malformed sequence gives U+FFFD for its first byte and
// decoding goes on with the next byte.
std::u32string Utf8ToUnicode(std::string_view text);

// For terminals that cannot show Unicode: the letter of the VT100 alternate
// character set ('q' a horizontal line, 'l' a top left corner ...) that
// draws what a CP437 byte shows, by its looks (single and double lines
// alike, shades, a few signs), or 0 when it has none.
char Cp437AlternateCharacter(uint8_t byte);

// UTF-8 form of the character a CP437 byte shows (for the terminal back end).
std::string Cp437ToUtf8(uint8_t byte);
// UTF-8 form of a whole CP437 text.
std::string Cp437ToUtf8(std::string_view text);

// Converts UTF-8 text into CP437 bytes. A character with no CP437 form (or a
// malformed sequence) becomes "?"; when `badOffset` is given it receives the
// byte offset in `text` of the first such character, or std::string::npos
// when every character converted.
std::string Utf8ToCp437(std::string_view text, size_t* badOffset = nullptr);
