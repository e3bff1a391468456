// SPDX-License-Identifier: GPL-3.0-or-later
// The key dialogue of a typed field: its entry box opened with the key that
// started the edit, the box's text handed to the field's rules
// (radio/typed_fields.h).
#pragma once

#include <string>

#include "core/radio_image.h"
#include "radio/cell_entry.h"

// Where the key dialogue of one cell edit stands on the screen.
struct CellPlace {
  int Row = 1;  // the cell's left end on the screen
  int Column = 1;
  int Width = 0;  // the cell width
};

// Enter, Space and Backspace: the keys on which a field stores its value.
bool IsStoreKey(const std::string& key);

// The key dialogue of a typed field. text is the cell text, key (in/out)
// the key that started and then ended the entry. Gives what the field's
// rules made of the entry (nothing stored and no reason when nothing was
// entered); EndsEdit set: the edit must end at once, skipping the cell
// editor's closing steps.
EntryOutcome EditTypedField(ImageState& image, const SheetCell& cell, const CellPlace& place,
                            const std::string& text, std::string& key);
