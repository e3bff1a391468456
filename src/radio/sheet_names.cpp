// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/sheet_names.h"

#include "base/text.h"

namespace {
// Finds names by position in the template's text: heading lines and row labels are first turned
// into plain characters, so that one search for "|" serves both frame styles. A doubled bar marks
// where two tables stand side by side, and a name is the trimmed text between the bars nearest to
// the cell's column.
constexpr char Bar = '|';
constexpr const char* HalvesMeet = "||";
constexpr int TitleLine = 0, FirstHeadingLine = 1;

// The text between the frame bars around position at of a plain line.
std::string FramedText(const std::string& line, size_t at) {
  if (at >= line.size()) return "";
  const size_t left = line.rfind(Bar, at), right = line.find(Bar, at);
  // When the position is itself a bar, both searches stop on it and the text is empty.
  if (left == std::string::npos || right == std::string::npos || right <= left) return "";
  return line.substr(left + 1, right - left - 1);
}

size_t Position(int start) {
  return static_cast<size_t>(start > 0 ? start - 1 : 0);
}
}  // namespace

std::string SheetTitleOf(const SheetLayout& layout) {
  const std::string& frame = layout.FrameLines[TitleLine];
  const size_t open = frame.find('['), close = frame.find(']');
  return open == std::string::npos || close == std::string::npos
             ? ""
             : frame.substr(open + 1, close - open - 1);
}

int SheetHalfAt(const SheetLayout& layout, int start) {
  const std::string line = BoxToAscii(layout.FrameLines[FirstHeadingLine]);
  const size_t at = Position(start);
  int half = 0;
  // A cell belongs to the next half once a doubled bar starts before it: with "||" at index 40,
  // start 41 gives half 0 and start 42 gives half 1.
  for (size_t meet = line.find(HalvesMeet); meet != std::string::npos && meet < at;
       meet = line.find(HalvesMeet, meet + 1))
    ++half;
  return half;
}

std::string RowNameAt(const std::string& label, int start) {
  const std::string line = BoxToAscii(label);
  const size_t meet = line.rfind(HalvesMeet, Position(start));
  // first is the bar that opens the half, index 0 in the left one, so first + 1 lies inside its
  // first field.
  const size_t first = meet == std::string::npos ? 0 : meet + 1;
  return TrimBlanks(FramedText(line, first + 1));
}

std::string ColumnNameAt(const SheetLayout& layout, int start) {
  // A word cut at the frame's right edge ("LOCK-" over "OUT") is joined
  // without a blank.
  std::string name;
  bool wordCut = false;
  for (int line = FirstHeadingLine; line <= layout.HeaderRows - 2; ++line) {
    const std::string part =
        FramedText(BoxToAscii(layout.FrameLines[static_cast<size_t>(line)]), Position(start));
    const std::string word = TrimBlanks(part);
    if (!word.empty()) name += (name.empty() || wordCut ? "" : " ") + word;
    // Text that reaches the right bar without a blank counts as cut, so "LOCK-" and "OUT" give
    // "LOCK-OUT".
    wordCut = !word.empty() && TrimTrailingBlanks(part).size() == part.size();
  }
  return name.empty() ? UnheadedColumnName : name;
}
