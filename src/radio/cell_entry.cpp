// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/cell_entry.h"

#include "base/lists.h"
#include "base/text.h"
#include "radio/cell_text.h"
#include "radio/channel_entry.h"
#include "radio/channel_record.h"
#include "radio/memory_map.h"
#include "radio/settings.h"
#include "radio/typed_fields.h"

namespace {

// Turns typed text into a change of the radio image. EnterCellText refuses an absent cell, lets
// KindOf pick the rules and hands them the text. The flag and choice rules check the whole text
// before they write a value. The checksum step for DSC records is in EnterCellText, after the
// rules, so a direct call of AcceptFlag does not go through it.
CellLocation LocationOf(ImageState& image, const SheetCell& cell) {
  return CellAddress(image, cell.Sheet, cell.ColumnCode, cell.Row, cell.Expert);
}

}  // namespace

// The first match wins: a cell with a list of items is a Choice before it is tried as Typed. The
// image is not consulted, so a kind does not mean that the cell exists.
CellKind KindOf(const SheetCell& cell) {
  if (IsFlagColumn(cell.ColumnCode)) return CellKind::Flag;
  if (cell.ColumnCode == ChannelColumn) return CellKind::Channel;
  if (!SettingList(cell.ColumnCode, cell.Row).empty()) return CellKind::Choice;
  if (IsTypedField(cell.ColumnCode, cell.Row)) return CellKind::Typed;
  return CellKind::None;
}

EntryOutcome EnterCellText(ImageState& image, const SheetCell& cell, const std::string& text) {
  const CellLocation loc = LocationOf(image, cell);
  if (loc.Absent) return Refused(AbsentCellReason);
  EntryOutcome outcome;
  switch (KindOf(cell)) {
    case CellKind::Flag:
      outcome = AcceptFlag(image, cell, text);
      break;
    case CellKind::Choice:
      outcome = AcceptChoice(image, cell, text);
      break;
    case CellKind::Channel:
      outcome = AcceptChannel(image, cell, text);
      break;
    case CellKind::Typed:
      outcome = EnterTypedField(image, cell, text);
      break;
    case CellKind::None:
      return Refused("the cell cannot be edited");
  }
  // A refused text skips this. The outcome is made again because the refresh comes after the one
  // the rules returned.
  if (outcome.Stored && IsDscRecord(loc.Address)) {
    RefreshDscChecksum(image, loc.Address, loc.Offset);
    outcome = Stored(image, cell);
  }
  return outcome;
}

EntryOutcome AcceptFlag(ImageState& image, const SheetCell& cell, const std::string& text) {
  const CellLocation loc = LocationOf(image, cell);
  const std::string list = FlagList(cell.ColumnCode);
  if (list.empty()) return Refused("the cell holds no flag");
  const std::string typed = UpperCase(TrimBlanks(text));
  const int width = CellWidth(cell.ColumnCode);
  if (typed.size() > static_cast<size_t>(width)) return LongerThan(TrimBlanks(text), width);
  // The first character of the list is skipped and the rest is the text that sets the flag. Since
  // typed is in upper case, that text must be too.
  if (!typed.empty() && typed != list.substr(1))
    return Refused(TrimBlanks(text) + " is not " + list.substr(1) + " or empty");
  const int value = typed.empty() ? 0 : 1;
  // The DSC records store "transmit allowed" where the others store Tx INH.
  const bool txInhibit = cell.ColumnCode % 6 == TxInhibitColumn;
  if (txInhibit && IsDscRecord(loc.Address))
    WriteNibbleBitInverted(image, FlagBitOf(loc), loc.Address, value);
  else
    WriteNibbleBit(image, FlagBitOf(loc), loc.Address, value);
  return Stored(image, cell);
}

EntryOutcome AcceptChoice(ImageState& image, const SheetCell& cell, const std::string& text) {
  const Setting* setting = FindSetting(cell.ColumnCode, cell.Row);
  if (setting == nullptr || *setting->List == '\0') return Refused("the cell holds no choice");
  const std::string list = setting->List;
  const std::string name = TrimBlanks(text);
  const int width = CellWidth(cell.ColumnCode);
  if (name.size() > static_cast<size_t>(width)) return LongerThan(name, width);
  // Items are padded with blanks to 10 characters, so the name is padded the same way. The width
  // check above must keep it to 10 at most, or the unsigned subtraction wraps.
  const int place = name.empty() ? 0 : FindItem(list, name + std::string(10 - name.size(), ' '));
  // From a place counted from 1 to an item counted from 0: place 21 gives (21 - 1) / 10 = 2, the
  // third item.
  const int item = (place - 1) / 10;
  if (place == 0 || item > setting->Highest)
    return Refused((name.empty() ? "an empty name" : name) + " is not " + ChoiceValues(list));
  if (setting->Form == SettingForm::Backlight)
    StoreLcdBacklight(image, setting->Address, item);
  else
    StoreOneBitSetting(image, setting->Sub, setting->Address, item);
  return Stored(image, cell);
}

std::string ChoiceValues(const std::string& list) {
  std::string names;
  // Steps by whole items; a tail shorter than 10 characters is left out, so 25 characters give two
  // names.
  for (size_t i = 0; i + 10 <= list.size(); i += 10)
    names += (names.empty() ? "" : ", ") + TrimBlanks(list.substr(i, 10));
  return "one of " + names;
}
