// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/lists.h"

#include "base/text.h"

int FindItem(const std::string& list, const std::string& item) {
  const size_t width = item.size();
  if (width == 0) return 0;
  const std::string wanted = UpperCase(TrimBlanks(item));
  // Only whole items count: a shorter piece at the list's end is no item,
  // and a blank one would let blank text name it.
  for (size_t i = 0; i + width <= list.size(); i += width)
    if (UpperCase(TrimBlanks(list.substr(i, width))) == wanted) return static_cast<int>(i + 1);
  return 0;
}

int FindItemExact(const std::string& list, const std::string& item) {
  const size_t width = item.size();
  if (width == 0) return 0;
  const std::string wanted = UpperCase(item);
  for (size_t i = 0; i < list.size(); i += width)
    if (list.substr(i, width) == wanted) return static_cast<int>(i + 1);
  return 0;
}

std::string PrintableChars() {
  std::string chars;
  for (int c = 32; c <= 127; ++c) chars.push_back(static_cast<char>(c));
  return chars;
}
