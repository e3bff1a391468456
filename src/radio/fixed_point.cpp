// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/fixed_point.h"

#include <algorithm>

#include "base/text.h"

namespace {
// Strips spaces from the front only; a text of nothing but spaces gives an empty string, because
// the search then finds no position to cut from.
std::string TrimLeft(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

// text padded on the right with "0" and cut to exactly n characters.
std::string ZeroPadded(const std::string& text, int n) {
  // n must not be negative, since the cast would turn it into a huge size. ParseFixedPoint clamps
  // it and AlignDecimal calls only with a positive width.
  std::string padded = text.substr(0, static_cast<size_t>(n));
  padded.append(static_cast<size_t>(n) - padded.size(), '0');
  return padded;
}
}  // namespace

// With inSet false the set lists what may stay: "1a2" with the set of digits, replacement " " and
// inSet false becomes "1 2".
void ReplaceChars(std::string& text, const std::string& set, const std::string& replacement,
                  bool inSet) {
  if (text.empty() || set.empty() || replacement.empty()) return;
  for (char& c : text)
    if ((set.find(c) != std::string::npos) == inSet) c = replacement[0];
}

int ParseFixedPoint(const std::string& text, int n) {
  const std::string number = TrimBlanks(text);
  // A sign, an exponent or a blank between digits fails here, so -1 cannot be mistaken for a
  // parsed negative number.
  if (number.find_first_not_of(".0123456789") != std::string::npos) return -1;
  const size_t point = number.find('.');
  const std::string fraction = point == std::string::npos ? "" : number.substr(point + 1);
  // The fraction is cut to n digits, not rounded: "1.259" with n = 2 gives "1" + "25" = 125.
  const std::string digits =
      number.substr(0, point) + ZeroPadded(fraction.substr(0, fraction.find('.')), std::max(n, 0));
  // Nine digits are at most 999999999, which fits an int, so std::stoi cannot overflow. Leading
  // zeros count towards the limit.
  if (digits.size() >= 10) return -1;
  // Digits are empty for an empty text with n = 0, where std::stoi would throw.
  return digits.empty() ? 0 : std::stoi(digits);
}

std::string InsertDecimalPoint(const std::string& digits, int n) {
  const size_t places = static_cast<size_t>(std::max(n, 0));
  // The n + 1 zeros leave at least one digit before the point: "5" with n = 2 becomes "0005" and
  // then "00.05".
  std::string text = std::string(places + 1, '0') + TrimBlanks(digits);
  text.insert(text.size() - places, 1, '.');
  return text;
}

std::string AlignDecimal(const std::string& text, int integerWidth, int fractionWidth,
                         const std::string& point) {
  // Searching for an empty point would match at position 0, so it is treated as not found and the
  // whole text is the integer part.
  const size_t at = point.empty() ? std::string::npos : text.find(point);
  std::string integer = TrimBlanks(text), fraction = "0";
  if (at != std::string::npos) {
    integer = TrimLeft(text.substr(0, at));
    fraction = TrimTrailingBlanks(text.substr(at + point.size()));
    if (fraction.find(point) != std::string::npos) return {};
  }
  if (integer.empty()) integer.assign(1, '0');
  const size_t width = static_cast<size_t>(std::max(integerWidth, 0));
  // An integer part that is too long keeps its last digits: "1234" in width 3 gives "234", while
  // "5" gives two spaces and "5".
  std::string aligned = integer.size() >= width
                            ? integer.substr(integer.size() - width)
                            : std::string(width - integer.size(), ' ') + integer;
  if (fractionWidth > 0) aligned += point + ZeroPadded(fraction, fractionWidth);
  return aligned;
}
