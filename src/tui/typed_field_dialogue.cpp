// SPDX-License-Identifier: GPL-3.0-or-later
#include "tui/typed_field_dialogue.h"

#include "radio/typed_fields.h"
#include "tui/keyboard.h"
#include "tui/line_editor.h"
#include "tui/screen.h"

namespace {

const std::string Blanks10(10, ' ');

// The entry box: empty, its size wide and right-aligned in the cell.
// Returns the typed text; key ends as the key that ended the entry.
std::string EntryBox(const CellPlace& place, const EntryBoxForm& form, std::string& key) {
  const int size = BoxSize(form);
  std::string box(static_cast<size_t>(size), ' ');
  int cursor = 1, scroll = 1;
  Locate(place.Row, place.Column + place.Width - size);
  EditLine(box, size, size, cursor, scroll, key, form.Allowed);
  return box;
}

}  // namespace

bool IsStoreKey(const std::string& key) {
  return key == Key::Enter || key == Key::Space || key == Key::Backspace;
}

EntryOutcome EditTypedField(ImageState& image, const SheetCell& cell, const CellPlace& place,
                            const std::string& text, std::string& key) {
  const EntryBoxForm form = BoxFormOf(cell.ColumnCode, cell.Row);
  if (BoxSize(form) == 0) return {};
  std::string entry;
  if (form.OffSwap != nullptr && (key == Key::Space || key == Key::Backspace)) {
    entry = text.find("OFF") != std::string::npos ? form.OffSwap : "OFF";
  } else if (key == Key::Enter ||
             (form.OffSwap != nullptr && !KeyInSet(key, DecimalDigits + "OFF"))) {
    return {};  // no entry box opens
  } else {
    if (form.ClearsCell) {
      Locate(place.Row, place.Column);
      WriteText(Blanks10);
    }
    entry = EntryBox(place, form, key);
    if (key != Key::Enter) return {};
  }
  return AcceptTypedField(image, cell, entry);
}
