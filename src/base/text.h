// SPDX-License-Identifier: GPL-3.0-or-later
// String helpers shared by every module: blanks, letter case, fixed
// widths, reading digits, and texts made safe for a terminal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Removes every blank.
std::string RemoveBlanks(const std::string& text);

// Trims blanks (spaces) from both ends, or from the right end only.
std::string TrimBlanks(const std::string& text);
std::string TrimTrailingBlanks(const std::string& text);

// Letter case ignored the way names are compared (ASCII letters only).
std::string UpperCase(std::string text);
bool EqualIgnoringCase(const std::string& a, const std::string& b);

// A count and its noun, the noun in the plural but for 1: "1 second",
// "600 seconds"; the bare number for an empty noun.
std::string CountOf(int count, const std::string& noun);

// Text cut or blank-padded to width characters.
std::string FixedText(const std::string& text, size_t width);

// The texts laid end to end with between in each gap: ("a", "b"), ", "
// gives "a, b".
std::string Join(const std::vector<std::string>& texts, const std::string& between);

// True for a text of one or more decimal digits and nothing else.
bool AllDigits(std::string_view text);

// The value of the leading decimal digits of a text, 0 when it has none;
// digits beyond the fifth no longer count, so no text can overflow it.
int LeadingNumber(std::string_view text);

// The value 0-15 of a hexadecimal digit in either case; -1 for any other
// character, which each caller treats by its own rule.
int HexDigitValue(char c);

// The text as a message may print it: the control characters (0x00-0x1F,
// 0x7F and the C1 code points U+0080-U+009F) and every byte that is not
// part of valid UTF-8 written as \xHH, byte by byte, so that a name from a
// file, a device or another process cannot retitle the terminal or hide
// what follows. Printable ASCII and all other valid UTF-8 stay as they are.
std::string PrintableText(std::string_view text);
