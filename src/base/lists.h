// SPDX-License-Identifier: GPL-3.0-or-later
// Lists of equal-width items laid end to end (choice lists, the channel name
// table), and the characters that may be typed.
#pragma once

#include <string>

// 1-based position of the first whole item-wide piece equal to item, blanks
// trimmed and case ignored on both sides; 0 when none.
int FindItem(const std::string& list, const std::string& item);
// 1-based position of the first item equal to the upper-cased item exactly,
// blanks included; 0 when none.
int FindItemExact(const std::string& list, const std::string& item);
// The 96 codes 32-127 in ascending order.
std::string PrintableChars();
