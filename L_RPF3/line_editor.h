// The two input routines every editable field rests on: the one-line text
// editor and the fixed-width item selector. Both start with the key the
// caller has already read and return the key that ended them.
#pragma once

#include <string>

// text is padded or cut to width; cursor 1..width+1 (0 = 1); scroll is the
// buffer position shown first; key in/out; allowed = the characters that
// may be typed (upper-case form compared).
std::string EditLine(std::string& text, int width, int window, int& cursor, int& scroll,
                     std::string& key, const std::string& allowed);
// list = equal-width items end to end; value's length is the item width.
std::string ChooseItem(const std::string& list, std::string& value, const std::string& key);
int FindItem(const std::string& list, const std::string& item);
int FindItemExact(const std::string& list, const std::string& item);
// The 96 codes 32-127 in ascending order.
std::string PrintableChars();
