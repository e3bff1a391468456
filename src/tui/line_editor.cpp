// SPDX-License-Identifier: GPL-3.0-or-later
#include "tui/line_editor.h"

#include <algorithm>

#include "base/lists.h"
#include "base/text.h"
#include "tui/keyboard.h"
#include "tui/screen.h"

namespace {
// A key that may be typed into the buffer: one character whose upper-case
// form is in allowed.
bool Allowed(const std::string& key, const std::string& allowed) {
  // The length test comes first, so an empty key is refused before its first character is read.
  return key.size() == 1 && allowed.find(UpperCase(key)[0]) != std::string::npos;
}

bool EndsEditing(const std::string& key) {
  return key == Key::Esc || key == Key::Enter;
}

// The keys the editor acts on itself; entered with one of them, it hands
// the key straight back to the caller.
bool EditingKey(const std::string& key) {
  const Direction direction = KeyDirection(key);
  return EndsEditing(key) || key == Key::Home || key == Key::Ins || key == Key::Del ||
         key == Key::Backspace || direction == Direction::Left || direction == Direction::Right;
}

// Removes the character at position (1-based) and closes the gap with a
// blank at the end, so the buffer keeps its width.
void RemoveAt(std::string& text, int position) {
  // Del pressed at the end position, width + 1, lands here and changes nothing.
  if (position < 1 || position > static_cast<int>(text.size())) return;
  text.erase(static_cast<size_t>(position - 1), 1);
  text.push_back(' ');
}

// Both modes keep the buffer's width: inserting X at position 2 of "ABCD" gives "AXBC", the last
// character falling off. The position must lie within the text; EditOpenLine checks this before
// calling.
void TypeAt(std::string& text, int position, char c, bool overwrite) {
  const size_t i = static_cast<size_t>(position - 1);
  if (overwrite) {
    text[i] = c;
  } else {
    text.insert(i, 1, c);
    text.pop_back();
  }
}

// Positions are 1-based character offsets into the list, not item numbers; one outside the list
// gives "" instead of making substr throw.
std::string Item(const std::string& list, int position, int width) {
  if (position < 1 || position > static_cast<int>(list.size())) return "";
  return list.substr(static_cast<size_t>(position - 1), static_cast<size_t>(width));
}
}  // namespace

std::string EditLine(std::string& text, int width, int window, int& cursor, int& scroll,
                     std::string& key, const std::string& allowed) {
  // An empty key goes through, as EditOpenLine then reads the first one itself. A key handed back
  // here leaves text, cursor and scroll untouched, not even padded.
  if (!key.empty() && (EditingKey(key) || !Allowed(key, allowed))) return key;
  return EditOpenLine(text, width, window, cursor, scroll, key, allowed);
}

std::string EditOpenLine(std::string& text, int width, int window, int& cursor, int& scroll,
                         std::string& key, const std::string& allowed) {
  bool keyGiven = !key.empty();
  width = std::max(width, 0);
  window = std::max(window, 0);
  text.resize(static_cast<size_t>(width), ' ');
  if (cursor == 0) cursor = 1;
  // Brings the cursor into view, or one column past the window: with window 10, cursor 15 and
  // scroll 1, scroll becomes 5 and positions 5 to 14 show.
  if (cursor < scroll) scroll = std::max(cursor - window, 1);
  if (scroll + window < cursor) scroll = cursor - window;
  scroll = std::max(scroll, 1);
  const int row = Console.CursorRow, left = Console.CursorColumn;
  for (;;) {
    SetCursorVisible(false);
    Locate(row, left);
    // With width 0, scroll is 1 and there is nothing to draw.
    if (scroll <= width)
      WriteText(text.substr(static_cast<size_t>(scroll - 1), static_cast<size_t>(window)));
    Locate(row, left + cursor - scroll);
    Console.BlockCursor = Console.OverwriteMode;
    SetCursorVisible(true);
    if (!keyGiven) key = GetKey();
    keyGiven = false;
    if (EndsEditing(key)) {
      SetCursorVisible(false);
      Locate(row, left);
      return key;
    }
    if (key == Key::Home) {
      cursor = 1;
      scroll = 1;
    } else if (key == Key::Ins) {
      Console.OverwriteMode = !Console.OverwriteMode;
    } else if (key == Key::Del) {
      RemoveAt(text, cursor);
    } else if (key == Key::Backspace) {
      // The cursor steps left first, so at position 3 the character at 2 goes.
      if (cursor > 1) RemoveAt(text, --cursor);
    } else if (KeyDirection(key) == Direction::Left) {
      cursor = std::max(cursor - 1, 1);
    } else if (KeyDirection(key) == Direction::Right) {
      // Position width + 1 lies behind the last character; typing there is ignored.
      cursor = std::min(cursor + 1, width + 1);
    } else if (Allowed(key, allowed) && cursor <= width) {
      TypeAt(text, cursor, key[0], Console.OverwriteMode);
      cursor = std::min(cursor + 1, width + 1);
    }
    // One step is enough, since a key moves the cursor by at most one position and Home sets
    // scroll itself. At width + 1 the window stays put, so a full field does not shift.
    if (cursor < scroll)
      --scroll;
    else if (scroll + window - 1 < cursor && cursor <= width)
      ++scroll;
  }
}

std::string ChooseItem(const std::string& list, std::string& value, const std::string& key,
                       std::string* typedName) {
  if (typedName != nullptr) typedName->clear();
  const int width = static_cast<int>(value.size());
  const int length = static_cast<int>(list.size());
  if (width == 0 || length < width) return key;  // nothing to choose from
  const int row = Console.CursorRow, column = Console.CursorColumn;
  // A value that is not in the list counts as the first item.
  int position = std::max(FindItem(list, value), 1);
  Locate(row, column);
  WriteText(Item(list, position, width));
  std::string k = key.empty() ? GetKey() : key;
  if (k == Key::Backspace) {
    // Wrapping needs a list length that is a multiple of width: with length 12 and width 4,
    // Backspace goes from 1 to 9 and Space from 9 to 1. The new item is only stored in value, not
    // drawn here.
    position -= width;
    if (position < 1) position = length - width + 1;
    value = Item(list, position, width);
  } else if (k == Key::Space) {
    position += width;
    if (position > length) position = 1;
    value = Item(list, position, width);
  } else if (k.size() == 1 && !EndsEditing(k) &&
             UpperCase(list).find(UpperCase(k)[0]) != std::string::npos) {
    if (width == 1) {
      // Taken from the list, not from the key, so the list's own case is kept.
      value = list.substr(UpperCase(list).find(UpperCase(k)[0]), 1);
    } else {
      // The type-in box: the user writes the item's name over the field.
      std::string typed;
      int cursor = 1, scroll = 1;
      Locate(row, column);
      EditLine(typed, width, width, cursor, scroll, k, PrintableChars());
      // Runs only when EditLine handed the first key back; with k cleared, the box opens and ends
      // with Enter or Esc.
      while (!EndsEditing(k)) {
        k.clear();
        EditLine(typed, width, width, cursor, scroll, k, PrintableChars());
      }
      // typed has been padded to width by now, like the items; after Esc or an unknown name, value
      // stays as it was.
      const int found = FindItem(list, typed);
      if (k == Key::Enter && found > 0) value = Item(list, found, width);
      if (k == Key::Enter && found == 0 && typedName != nullptr) *typedName = typed;
    }
  }
  Locate(row, column);
  return k;
}
