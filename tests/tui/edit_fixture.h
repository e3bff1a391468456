// SPDX-License-Identifier: GPL-3.0-or-later
// Editing sheet cells on the screen grid with scripted keys, the way the
// sheet view does it: the cursor at the cell, the cell's shown text and the
// first key handed to EditCell, the other keys read from the script.
#pragma once

#include <string>
#include <vector>

#include "core/radio_image.h"
#include "radio/cell_text.h"
#include "radio/channel_record.h"
#include "tests/support/fake_terminal.h"
#include "tui/cell_editor.h"
#include "tui/program_state.h"
#include "tui/screen.h"

// Splits text into one-character keys.
inline std::vector<std::string> Typed(const std::string& text,
                                      const std::string& last = Key::Enter) {
  std::vector<std::string> keys;
  for (char c : text) keys.push_back(std::string(1, c));
  if (!last.empty()) keys.push_back(last);
  return keys;
}

class EditTest : public GridTest {
 protected:
  static constexpr int CellRow = 10, CellColumn = 30;

  void SetUp() override { GridTest::SetUp(); }

  void OnSheet(int sheet) { Sheet = sheet; }
  int Sheet = 0;  // the sheet the cells are on

  std::string Shown(int columnCode, int row) const {
    int width = CellWidth(columnCode);
    return FormatCell(Program.Image, Sheet, columnCode, row, width, true);
  }

  // Edits the cell (columnCode, row) of the current sheet: keys[0] starts
  // the edit, the rest are typed. Gives the key that ended the edit; why
  // the rules refused the entry is kept in Refusal.
  std::string Edit(int columnCode, int row, const std::vector<std::string>& keys) {
    std::string text = Shown(columnCode, row);
    return EditWithText(columnCode, row, text, keys);
  }

  std::string EditWithText(int columnCode, int row, std::string text,
                           const std::vector<std::string>& keys) {
    Locate(CellRow, CellColumn);
    std::string key = keys.front();
    Term.Type(std::vector<std::string>(keys.begin() + 1, keys.end()));
    Refusal = EditCell({Sheet, columnCode, row, true}, text, key);
    return key;
  }
  std::string Refusal;  // of the last edit

  // The nibbles from nibbleAddress as hexadecimal digits ("0493E0").
  static std::string Nibbles(int nibbleAddress, int count) {
    std::string hex;
    for (char n : ReadNibbles(Program.Image, nibbleAddress, count))
      hex += "0123456789ABCDEF"[n & 15];
    return hex;
  }

  static void SetNibbles(int nibbleAddress, const std::string& hex) {
    std::string values;
    for (char c : hex) values += static_cast<char>(std::stoi(std::string(1, c), nullptr, 16));
    WriteNibbles(Program.Image, nibbleAddress, values);
  }
};
