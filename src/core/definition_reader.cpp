// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/definition_reader.h"

#include <cctype>

#include "base/text.h"

DefinitionState Definitions;

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// Moves to the start of the next item: past blanks, past the comma that ends
// the previous item and on across line ends. False at the end of the text.
bool SkipToItem() {
  if (!Definitions.Lines) return false;
  const auto& lines = *Definitions.Lines;
  bool commaSeen = false;
  while (Definitions.Line >= 1 && Definitions.Line <= static_cast<int>(lines.size())) {
    const std::string& text = lines[Definitions.Line - 1];
    size_t& at = Definitions.Column;
    while (at < text.size() && (IsBlank(text[at]) || (text[at] == ',' && !commaSeen))) {
      if (text[at] == ',') commaSeen = true;
      ++at;
    }
    if (at < text.size()) return true;
    ++Definitions.Line;
    at = 0;
  }
  return false;
}

const std::string& CurrentLine() {
  return (*Definitions.Lines)[Definitions.Line - 1];
}

int DigitValue(char c, int base) {
  const int value = HexDigitValue(c);
  return value < base ? value : -1;
}

// Skips the rest of an item the caller could not use (up to the next comma).
void SkipItem() {
  const std::string& text = CurrentLine();
  while (Definitions.Column < text.size() && text[Definitions.Column] != ',') ++Definitions.Column;
}

}  // namespace

void UseDefinitionText(const std::vector<std::string>& lines) {
  Definitions = DefinitionState{};
  Definitions.Lines = &lines;
}

void PositionDefinitions(int line) {
  Definitions.Line = line;
  Definitions.Column = 0;
}

int ReadDefinitionInteger() {
  if (!SkipToItem()) return 0;
  const std::string& text = CurrentLine();
  size_t& at = Definitions.Column;
  int base = 10;
  if (at + 1 < text.size() && text[at] == '&' && (text[at + 1] == 'h' || text[at + 1] == 'H')) {
    base = 16;
    at += 2;
  }
  long value = 0;
  for (int digit; at < text.size() && (digit = DigitValue(text[at], base)) >= 0; ++at) {
    // Definition values are small; saturate rather than overflow on a bad one.
    if (value < 0x10000) value = value * base + digit;
  }
  SkipItem();
  return static_cast<int>(value);
}

std::string ReadDefinitionString() {
  if (!SkipToItem()) return "";
  const std::string& text = CurrentLine();
  size_t& at = Definitions.Column;
  if (text[at] != '"') {
    SkipItem();
    return "";
  }
  const size_t close = text.find('"', at + 1);
  const size_t end = close == std::string::npos ? text.size() : close;
  std::string value = text.substr(at + 1, end - at - 1);
  at = close == std::string::npos ? end : close + 1;
  SkipItem();
  return value;
}
