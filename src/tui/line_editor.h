// SPDX-License-Identifier: GPL-3.0-or-later
// The two input routines every editable field rests on: the one-line text
// editor and the fixed-width item selector. Both start with the key the
// caller has already read and return the key that ended them.
#pragma once

#include <string>

// text is padded or cut to width; cursor 1..width+1 (0 = 1); scroll is the
// buffer position shown first; key in/out ("" = read the first key);
// allowed = the characters that may be typed (upper-case form compared).
// A key that cannot start an edit (a cursor or editing key, Enter, Esc, or
// a character not allowed) is handed back at once with nothing drawn.
// Ins toggles Console.OverwriteMode, which the cursor shape follows.
std::string EditLine(std::string& text, int width, int window, int& cursor, int& scroll,
                     std::string& key, const std::string& allowed);
// EditLine in a box that is already open: a key given acts as if typed
// there, a cursor or editing key included; it ends only with Enter or Esc.
std::string EditOpenLine(std::string& text, int width, int window, int& cursor, int& scroll,
                         std::string& key, const std::string& allowed);
// list = equal-width items end to end; value's length is the item width.
// Space and Backspace step to the next or previous item (wrapping round);
// a character of the list picks a one-character item or opens a type-in
// box for wider items; every key ends it (the type-in box ends with Enter
// or Esc, which is then the key returned). typedName, when given, receives
// the text of a type-in box that ended with Enter naming no item (empty
// otherwise), for the caller's rules to say why.
std::string ChooseItem(const std::string& list, std::string& value, const std::string& key,
                       std::string* typedName = nullptr);
