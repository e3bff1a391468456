// Sheet cells whose value the user types: the FREE channel frequencies,
// the identifiers, and the numeric and time settings of the COMMON and
// EXPERT sheets. Each routine runs its entry box with the key that started
// the edit, checks the typed text against the field's bounds and stores an
// accepted value; everything else is dropped silently.
#pragma once

#include <string>

#include "RZ5270_R/memory_map.h"

// The working state of one cell edit, shared by the cell editor and the
// typed fields.
struct CellEdit {
  CellLocation location;  // offset 0 on the DSC rows
  int checksum = 0;       // the DSC checksum address on the DSC rows, else 0
  int row = 1;            // the cell's left end on the screen
  int column = 1;
  int width = 0;  // the cell width
};

// Enter, Space and Backspace: the keys on which a field stores its value.
bool IsStoreKey(const std::string& key);

// A one-character key whose upper-case form occurs in set.
bool KeyInSet(const std::string& key, const std::string& set);

// The number text starts with, blanks ignored: an optional "-", digits, and
// a point with more digits, read up to the first character that cannot
// continue it; 0 when there is none.
double TextValue(const std::string& text);

// Runs the typed field of (columnCode, row) when it is one. text (in/out)
// is the cell text, key (in/out) the key that started and then ended the
// entry. Gives false when the edit must end at once, skipping the cell
// editor's closing steps.
bool EditTypedField(int columnCode, int row, const CellEdit& cell, std::string& text,
                    std::string& key);
