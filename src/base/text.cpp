// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/text.h"

#include <algorithm>
#include <cstdio>

// Only the space character counts as a blank, here and in the trims below; tabs and line ends
// stay.
std::string RemoveBlanks(const std::string& text) {
  std::string result = text;
  std::erase(result, ' ');
  return result;
}

std::string CountOf(int count, const std::string& noun) {
  if (noun.empty()) return std::to_string(count);
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

std::string TrimBlanks(const std::string& text) {
  auto first = text.find_first_not_of(' ');
  // A text of blanks alone has no first or last character to keep, so it is answered before the
  // positions are used.
  if (first == std::string::npos) return "";
  auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::string TrimTrailingBlanks(const std::string& text) {
  // For empty or all-blank text the search gives npos, and npos + 1 wraps to 0, so the result is
  // empty.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// The explicit ASCII range does not depend on the locale and leaves bytes from 0x80 up alone, so
// UTF-8 sequences stay intact.
std::string UpperCase(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
  // Compared in place: the CSV import looks names up once per line.
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  // Besides being quick, this keeps b[i] within b in the loop below.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (upper(a[i]) != upper(b[i])) return false;
  return true;
}

std::string FixedText(const std::string& text, size_t width) {
  std::string fixed = text.substr(0, width);
  fixed.resize(width, ' ');
  return fixed;
}

std::string Join(const std::vector<std::string>& texts, const std::string& between) {
  std::string joined;
  for (const std::string& text : texts) joined += (joined.empty() ? "" : between) + text;
  return joined;
}

bool AllDigits(std::string_view text) {
  // all_of is true for an empty range, so empty text has to be ruled out first.
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int LeadingNumber(std::string_view text) {
  int value = 0;
  for (size_t i = 0; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Once value has five digits it is at least 10000 and further digits are skipped: "123456"
    // gives 12345. Leading zeros leave value at 0, so they use up none of the five.
    if (value < 10000) value = value * 10 + (text[i] - '0');
  }
  return value;
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

namespace {
// The bytes of a UTF-8 sequence by its lead byte, and the range its second
// byte must lie in, which rules out overlong forms, surrogates and code
// points beyond U+10FFFF; the bytes after the second are 0x80-0xBF.
struct Utf8Lead {
  unsigned char First, Last;  // the lead bytes of this row
  int Length;
  unsigned char SecondLow, SecondHigh;
};
// Bytes 0x80-0xC1 and 0xF5-0xFF fall in no row, so Utf8Length gives 0 for them as lead bytes.
constexpr Utf8Lead Utf8Leads[] = {
    {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF}, {0xE1, 0xEC, 3, 0x80, 0xBF},
    {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x90, 0xBF},
    {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
};
constexpr unsigned char C1Lead = 0xC2, C1Last = 0x9F;

// The length of the valid UTF-8 sequence of more than one byte at at, or 0.
size_t Utf8Length(std::string_view text, size_t at) {
  // Plain char may be signed, which would make bytes from 0x80 up negative and spoil the range
  // tests.
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  for (const Utf8Lead& lead : Utf8Leads) {
    if (byte(at) < lead.First || byte(at) > lead.Last) continue;
    const size_t length = static_cast<size_t>(lead.Length);
    // The length test must come first: it keeps byte(at + 1) from reading past the end of a
    // cut-off sequence.
    if (text.size() - at < length || byte(at + 1) < lead.SecondLow ||
        byte(at + 1) > lead.SecondHigh)
      return 0;
    for (size_t k = 2; k < length; ++k)
      if (byte(at + k) < 0x80 || byte(at + k) > 0xBF) return 0;
    return length;
  }
  return 0;
}

void AppendEscaped(std::string& out, std::string_view bytes) {
  for (const char c : bytes) {
    // Room for the backslash, the x, two hex digits and the closing null.
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
    out += escaped;
  }
}
}  // namespace

std::string PrintableText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const size_t length = byte >= 0x20 && byte < 0x7F ? 1 : byte < 0x80 ? 0 : Utf8Length(text, i);
    const bool c1 =
        length == 2 && byte == C1Lead && static_cast<unsigned char>(text[i + 1]) <= C1Last;
    // An invalid byte gives length 0 but is still taken, so the loop moves on and tries the next
    // byte afresh: 0xC2 followed by "A" comes out as \xC2A.
    const size_t taken = std::max(length, size_t{1});
    if (length == 0 || c1)
      AppendEscaped(out, text.substr(i, taken));
    else
      out += text.substr(i, taken);
    i += taken;
  }
  return out;
}
