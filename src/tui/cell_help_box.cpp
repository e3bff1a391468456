// SPDX-License-Identifier: GPL-3.0-or-later
#include "tui/cell_help_box.h"

#include <algorithm>

#include "base/text.h"
#include "radio/cell_help.h"
#include "radio/cell_text.h"
#include "radio/channel_entry.h"
#include "radio/memory_map.h"
#include "radio/typed_fields.h"
#include "tui/keyboard.h"
#include "tui/program_state.h"
#include "tui/screen.h"
#include "tui/windows.h"

namespace {

// The box: its widest (frame included; narrower where the side of the cell
// has less room, at least 34 columns on an 80-column screen), the blank
// inside the frame on each side, and the width of the names before the
// texts.
constexpr int WidestBox = 44, Margin = 2, NameWidth = 8;
const std::string BoxKeys = ", then Enter takes it, Esc leaves the cell as it was";

// Runs of blanks as one blank, none at the ends: "USA  09" gives "USA 09".
std::string Compact(const std::string& text) {
  std::string out;
  for (char c : TrimBlanks(text))
    if (c != ' ' || out.back() != ' ') out += c;  // trimmed: out is not empty at a blank
  return out;
}

// The channels Space and Backspace step through: "INT 16, USA 16, WX 1".
std::string ChoiceNames(const std::string& choices) {
  std::string names;
  for (size_t i = 0; i + ChannelItemWidth <= choices.size(); i += ChannelItemWidth)
    names += (names.empty() ? "" : ", ") + Compact(choices.substr(i, ChannelItemWidth));
  return names;
}

// The keys that open a typed field's box: "a digit", "a digit or .",
// "a digit or one of : . -".
std::string StartKeys(const std::string& allowed) {
  std::string others;
  for (char c : allowed) {
    if (DecimalDigits.find(c) != std::string::npos) continue;
    if (!others.empty()) others += ' ';
    others += c;
  }
  if (others.empty()) return "a digit";
  std::string keys = others.size() == 1 ? "a digit or " : "a digit or one of ";
  return keys += others;
}

std::string TypedKeys(const SheetCell& cell) {
  const EntryBoxForm form = BoxFormOf(cell.ColumnCode, cell.Row);
  if (form.OffSwap != nullptr)
    return "Space or Backspace: OFF or " + std::string(form.OffSwap) +
           "; type the value (a digit or O starts it)" + BoxKeys;
  return "type the value (" + StartKeys(form.Allowed) + " starts it)" + BoxKeys;
}

// The keys that change the cell, as its key dialogue takes them.
std::string KeysOf(const SheetCell& cell) {
  switch (KindOf(cell)) {
    case CellKind::Flag:
      return "Space or Backspace switches it; " + FlagList(cell.ColumnCode).substr(1) + " sets it";
    case CellKind::Choice:
      return "Space or Backspace: the next or previous value; type a value's name (any of its "
             "letters starts it)" +
             BoxKeys;
    case CellKind::Channel: {
      ImageState image = Program.Image;
      const int address =
          CellAddress(image, cell.Sheet, cell.ColumnCode, cell.Row, cell.Expert).Address;
      return "Space or Backspace: " + ChoiceNames(ChannelChoices(address)) +
             " in turn; type a channel" + BoxKeys;
    }
    case CellKind::Typed:
      return TypedKeys(cell);
    case CellKind::None:
      break;
  }
  return "";
}

// text in lines of at most width characters, broken at blanks (a longer
// word is cut).
std::vector<std::string> Wrapped(const std::string& text, size_t width) {
  std::vector<std::string> lines;
  std::string line;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(at, end - at);
    at = end + 1;
    while (word.size() > width) {
      if (!line.empty()) lines.push_back(line);
      lines.push_back(word.substr(0, width));
      word.erase(0, width);
      line.clear();
    }
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

void AddEntry(std::vector<std::string>& lines, const std::string& name, const std::string& text,
              int width) {
  if (text.empty()) return;
  const std::vector<std::string> wrapped =
      Wrapped(text, static_cast<size_t>(std::max(width - NameWidth, 1)));
  for (size_t i = 0; i < wrapped.size(); ++i)
    lines.push_back(FixedText(i == 0 ? name : "", NameWidth) + wrapped[i]);
}

// Where the box goes: a rectangle of the screen above the status line.
struct BoxPlace {
  int Top = 1, Left = 1, Width = WidestBox, Height = 0;
};

// The columns right of the cell and left of it, a blank column apart.
int RoomRight(const CellPlace& cell) {
  return Console.ScreenCols - (cell.Column + cell.Width);
}
int RoomLeft(const CellPlace& cell) {
  return cell.Column - 2;
}

// As wide as the roomier side of the cell allows.
int BoxWidth(const CellPlace& cell) {
  return std::min(WidestBox, std::max(RoomRight(cell), RoomLeft(cell)));
}

// Beside the cell, on its right where the box fits there, else on its
// left; its first line level with the cell where the rows above the status
// line allow.
BoxPlace PlaceBeside(const CellPlace& cell, int lineCount) {
  const int lastRow = Console.ScreenRows - 1;
  BoxPlace box;
  box.Width = BoxWidth(cell);
  box.Height = std::min(lineCount + 2, lastRow);
  box.Left =
      RoomRight(cell) >= box.Width ? cell.Column + cell.Width + 1 : RoomLeft(cell) + 1 - box.Width;
  box.Top = std::clamp(cell.Row - 1, 1, lastRow - box.Height + 1);
  return box;
}

// The cells of a rectangle of the screen, to be put back after the box.
struct SavedCells {
  BoxPlace Area;
  std::vector<ScreenCell> Cells;
};

SavedCells SaveCells(const BoxPlace& area) {
  SavedCells saved{area, {}};
  for (int r = area.Top; r < area.Top + area.Height; ++r)
    for (int c = area.Left; c < area.Left + area.Width; ++c)
      saved.Cells.push_back({ScreenChar(r, c), static_cast<uint8_t>(ScreenAttr(r, c))});
  return saved;
}

void PutBack(const SavedCells& saved) {
  size_t i = 0;
  for (int r = saved.Area.Top; r < saved.Area.Top + saved.Area.Height; ++r)
    for (int c = saved.Area.Left; c < saved.Area.Left + saved.Area.Width; ++c)
      PutCell(r, c, saved.Cells[i++]);
}

// The box's lines for a cell of Program.Image, each at most width
// characters: a name ("Holds:  ") and its text, wrapped under it.
std::vector<std::string> CellHelpLines(const SheetCell& cell, const CellNames& names, int width) {
  const CellHelp help = HelpOf(Program.Image, cell);
  std::vector<std::string> lines;
  AddEntry(lines, "Sheet:", names.Sheet, width);
  AddEntry(lines, "Row:", names.Row, width);
  AddEntry(lines, "Column:", names.Column, width);
  AddEntry(lines, "Holds:", help.Holds, width);
  AddEntry(lines, "Flag:", help.Letter, width);
  AddEntry(lines, "Takes:", help.Takes, width);
  if (!help.Takes.empty()) AddEntry(lines, "Keys:", KeysOf(cell), width);
  return lines;
}
}  // namespace

bool ShowCellHelp(const SheetCell& cell, const CellNames& names, const CellPlace& place) {
  const std::vector<std::string> lines = CellHelpLines(cell, names, BoxWidth(place) - 2 * Margin);
  const BoxPlace box = PlaceBeside(place, static_cast<int>(lines.size()));

  const int cols = Console.ScreenCols, rows = Console.ScreenRows;
  const int cursorRow = Console.CursorRow, cursorColumn = Console.CursorColumn;
  const int foreground = Console.Foreground, background = Console.Background;
  const int focusRow = Console.FocusRow, focusColumn = Console.FocusColumn;
  const bool cursorVisible = Console.CursorVisible;
  const SavedCells saved = SaveCells(box);
  SetColours(7, 0);
  OpenWindow(box.Top, box.Left, box.Height - 1, box.Width - 1);
  for (int i = 0; i + 2 < box.Height; ++i) {
    Locate(box.Top + 1 + i, box.Left + Margin);
    WriteText(lines[static_cast<size_t>(i)]);
  }
  SetCursorVisible(false);
  SetFocus(box.Top + 1, box.Left + Margin);
  GetKey();
  if (Console.ScreenCols != cols || Console.ScreenRows != rows) {
    // The old picture stayed where it fits: what it kept of the box goes,
    // above the status line, for the sheet to be drawn again over it.
    ClearArea(box.Top, box.Left, std::min(box.Top + box.Height, Console.ScreenRows) - 1,
              std::min(box.Left + box.Width - 1, Console.ScreenCols));
    return false;
  }
  PutBack(saved);
  Locate(cursorRow, cursorColumn);
  SetColours(foreground, background);
  SetCursorVisible(cursorVisible);
  SetFocus(focusRow, focusColumn);
  return true;
}
