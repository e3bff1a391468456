// SPDX-License-Identifier: GPL-3.0-or-later
// Sheet cells whose value the user types: the FREE channel frequencies,
// the identifiers, and the numeric and time settings of the COMMON and
// EXPERT sheets. Their rules check a typed text against the field's bounds
// and store an accepted value; the form of each field's entry box is here
// too, for the key dialogue that opens it.
#pragma once

#include <string>

#include "core/radio_image.h"
#include "radio/entry_outcome.h"

inline const std::string DecimalDigits = "0123456789";

// The entry box of a typed field and how the key dialogue opens it.
struct EntryBoxForm {
  int IntegerDigits = 0;
  int FractionDigits = 0;
  std::string Allowed;      // the characters that may be typed
  bool ClearsCell = false;  // ten blanks over the cell before typing
  // Fields that Space and Backspace switch between OFF and this value
  // without typing; typing starts only with a digit or a letter of "OFF".
  const char* OffSwap = nullptr;
};

// The entry box form of a cell; a box of size 0 for a cell that is not typed.
EntryBoxForm BoxFormOf(int columnCode, int row);
// The characters the entry box holds.
int BoxSize(const EntryBoxForm& form);

// A one-character key whose upper-case form occurs in set.
bool KeyInSet(const std::string& key, const std::string& set);

// The number text starts with, blanks ignored: an optional "-", digits, and
// a point with more digits, read up to the first character that cannot
// continue it; 0 when there is none.
double TextValue(const std::string& text);

// True for the cells whose value is typed.
bool IsTypedField(int columnCode, int row);

// The values a typed field takes, in words ("100 to 199.995 MHz, ...", "ten
// digits or OFF"); empty for a cell that is not typed. The refusals of the
// field name them too.
std::string TypedFieldValues(int columnCode, int row);

// The typed field's rules on the text of its entry box (blanks around it
// do not count). A refusal names the limit broken or the forms the field
// takes.
EntryOutcome AcceptTypedField(ImageState& image, const SheetCell& cell, const std::string& text);

// The same rules on a text typed key by key into the entry box: a box that
// takes no blank (a number's) holds the text without its blanks, and a
// refusal says what it read ("5 30 reads as 530: ...").
EntryOutcome EnterTypedField(ImageState& image, const SheetCell& cell, const std::string& text);
