// Sheet cells whose value the user types: the FREE channel frequencies,
// the identifiers, and the numeric and time settings of the COMMON and
// EXPERT sheets. The key dialogue runs the field's entry box with the key
// that started the edit and hands the box's text to the field's rules,
// which check it against the field's bounds and store an accepted value.
#pragma once

#include <string>

#include "RZ5270_R/cell_entry.h"

// Where the key dialogue of one cell edit stands on the screen.
struct CellPlace {
  int Row = 1;  // the cell's left end on the screen
  int Column = 1;
  int Width = 0;  // the cell width
};

// Enter, Space and Backspace: the keys on which a field stores its value.
bool IsStoreKey(const std::string& key);

// A one-character key whose upper-case form occurs in set.
bool KeyInSet(const std::string& key, const std::string& set);

// The number text starts with, blanks ignored: an optional "-", digits, and
// a point with more digits, read up to the first character that cannot
// continue it; 0 when there is none.
double TextValue(const std::string& text);

// True for the cells whose value is typed.
bool IsTypedField(int columnCode, int row);

// The width of the typed field's entry box: the longest text it takes.
int TypedFieldWidth(int columnCode, int row);

// The typed field's rules on the text of its entry box (blanks around it
// do not count).
EntryOutcome AcceptTypedField(const SheetCell& cell, const std::string& text);

// The key dialogue of a typed field. text is the cell text, key (in/out)
// the key that started and then ended the entry. Gives false when the edit
// must end at once, skipping the cell editor's closing steps.
bool EditTypedField(const SheetCell& cell, const CellPlace& place, const std::string& text,
                    std::string& key);
