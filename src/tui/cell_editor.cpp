// SPDX-License-Identifier: GPL-3.0-or-later
#include "tui/cell_editor.h"

#include <cmath>

#include "radio/cell_text.h"
#include "radio/channel_entry.h"
#include "radio/channel_record.h"
#include "radio/memory_map.h"
#include "radio/settings.h"
#include "radio/typed_fields.h"
#include "tui/channel_dialogue.h"
#include "tui/line_editor.h"
#include "tui/program_state.h"
#include "tui/screen.h"
#include "tui/typed_field_dialogue.h"

namespace {

// The 1-based place of text in list, 0 when it is not there.
int PlaceInList(const std::string& list, const std::string& text) {
  size_t p = list.find(text);
  return p == std::string::npos ? 0 : static_cast<int>(p) + 1;
}

// The item a shown choice stands for: the nearest whole item to its place
// in the list (LCD BACKLIGHT: the item it starts in); a text that is not in
// the list counts as the first item.
int ShownItem(const std::string& list, const std::string& text) {
  const int place = PlaceInList(list, text) - 1;
  if (list == BacklightList) return place / 10;
  return static_cast<int>(std::lround(double(place) / 10));
}

// A flag cell: Space and Backspace toggle, the letter sets, Enter keeps.
// Every value it can hand to the rules is one they take.
void EditFlag(const SheetCell& cell, std::string& text, std::string& key) {
  const std::string list = FlagList(cell.ColumnCode);
  key = ChooseItem(list, text, key);
  if (IsStoreKey(key) || KeyInSet(key, list)) AcceptFlag(Program.Image, cell, text);
}

// A COMMON or EXPERT choice: Space and Backspace step, a letter opens the
// type-in box of ChooseItem, whose text the rules refuse when it names no
// item. Gives why they refused it.
std::string EditChoice(const SheetCell& cell, std::string& text, std::string& key) {
  const std::string list = SettingList(cell.ColumnCode, cell.Row);
  std::string typed;
  key = ChooseItem(list, text, key, &typed);
  if (!IsStoreKey(key)) return "";
  if (!typed.empty()) return AcceptChoice(Program.Image, cell, typed).Text;
  AcceptChoice(Program.Image, cell,
               list.substr(10 * static_cast<size_t>(ShownItem(list, text)), 10));
  return "";
}

}  // namespace

std::string EditCell(const SheetCell& cell, std::string& cellText, std::string& key) {
  const CellLocation loc =
      CellAddress(Program.Image, cell.Sheet, cell.ColumnCode, cell.Row, cell.Expert);
  const bool dsc = IsDscRecord(loc.Address);
  const int checksum = ChecksumAddressOf(loc);
  const CellPlace place{Console.CursorRow, Console.CursorColumn, static_cast<int>(cellText.size())};
  std::string refusal;

  switch (KindOf(cell)) {
    case CellKind::Flag:
      EditFlag(cell, cellText, key);
      break;
    case CellKind::Channel:
      key = ChannelCellEntry(cellText, key, loc.Address, refusal);
      if (IsStoreKey(key) && !ApplyChannelText(Program.Image, cellText, loc.Address, checksum))
        return refusal;
      break;
    case CellKind::Choice:
      refusal = EditChoice(cell, cellText, key);
      break;
    case CellKind::Typed: {
      const EntryOutcome outcome = EditTypedField(Program.Image, cell, place, cellText, key);
      if (!outcome.Stored) refusal = outcome.Text;
      if (outcome.EndsEdit) return refusal;
      break;
    }
    case CellKind::None:
      break;
  }

  // The DSC records get a fresh checksum whatever happened on the row.
  if (dsc) RefreshDscChecksum(Program.Image, loc.Address, checksum);
  Locate(place.Row, place.Column);
  SetCursorVisible(false);
  return refusal;
}
