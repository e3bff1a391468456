// SPDX-License-Identifier: GPL-3.0-or-later
#include "tui/channel_dialogue.h"

#include "base/lists.h"
#include "radio/channel_entry.h"
#include "radio/typed_fields.h"
#include "tui/keyboard.h"
#include "tui/line_editor.h"
#include "tui/screen.h"

namespace {

// Turns one key on a channel cell into new cell text. Space and Backspace pick from the row's
// choices at once, while a key that can start a channel opens a one-line editor whose result the
// channel rules read. The cell text changes only when a choice is taken or Enter brings an
// accepted entry.
std::string TypedChannelEntry(std::string& text, const std::string& key, int address, int row,
                              int column, std::string& refusal) {
  ChannelBox box = OpenChannelBox(text, key[0]);
  int scroll = 1;
  std::string k = key;
  Locate(row, column);
  int width = static_cast<int>(text.size());
  EditLine(box.Text, width, width, box.Cursor, scroll, k, PrintableChars());
  // Only the box's own text was edited so far, so leaving with another key keeps the cell's text.
  if (k != Key::Enter) return k;
  const ChannelEntry entry = ReadTypedChannel(box.Text, address);
  refusal = entry.Reason;
  if (entry.RowRefuses) return "";
  if (!entry.Text.empty()) text = entry.Text;
  return k;
}

}  // namespace

std::string ChannelCellEntry(std::string& text, const std::string& key, int address,
                             std::string& refusal) {
  refusal.clear();
  const std::string choices = ChannelChoices(address);
  const int count = static_cast<int>(choices.size()) / ChannelItemWidth;
  // Taken before the text is written, since writing moves the cursor and the editor must open at
  // the cell's left end.
  const int row = Console.CursorRow, column = Console.CursorColumn;
  WriteText(text);

  if (key == Key::Space || key == Key::Backspace) {
    // Item index from 0; a text that is no choice steps to the first or
    // the last item.
    int p = FindItemExact(choices, text);
    // The position found counts characters from 1: with 8-character items, 9 gives (9 - 1) / 8 =
    // 1, the second item.
    int item = p == 0 ? -1 : (p - 1) / ChannelItemWidth;
    if (key == Key::Space)
      item = item < 0 || item + 1 >= count ? 0 : item + 1;
    else
      item = item <= 0 ? count - 1 : item - 1;
    text = choices.substr(item * ChannelItemWidth, ChannelItemWidth);
    return key;
  }
  if (key == Key::Esc || key == Key::Enter || !KeyInSet(key, ChannelEntryChars)) return key;
  return TypedChannelEntry(text, key, address, row, column, refusal);
}
