/*
 * Applies typed text to a sheet cell and answers with either the cell's new text or the reason for
 * refusal. EnterCellText is the batch path: it finds the cell's address, turns away absent cells,
 * lets KindOf pick the rule and repairs the checksum of a DSC record after a store. AcceptFlag and
 * AcceptChoice check the text before they write to the radio image, so a refusal leaves the image
 * untouched. They do not test for an absent cell themselves, so a direct caller must have done so.
 */
#include "RZ5270_R/cell_entry.h"

#include "L_RPF3/line_editor.h"
#include "L_RPF3/text.h"
#include "RZ5270_R/cell_text.h"
#include "RZ5270_R/channel_entry.h"
#include "RZ5270_R/channel_record.h"
#include "RZ5270_R/memory_map.h"
#include "RZ5270_R/settings.h"
#include "RZ5270_R/typed_fields.h"

namespace {

CellLocation LocationOf(const SheetCell& cell) {
  return CellAddress(cell.Sheet, cell.ColumnCode, cell.Row, cell.Expert);
}

// The items of a choice list in words: "INHIBIT, ACCEPT".
std::string ItemNames(const std::string& list) {
  std::string names;
  // Items lie end to end in 10 characters each, and a last piece shorter than 10 is dropped.
  for (size_t i = 0; i + 10 <= list.size(); i += 10)
    names += (names.empty() ? "" : ", ") + TrimBlanks(list.substr(i, 10));
  return names;
}

}  // namespace

// The text is formatted from the image after the write, not echoed from the input, so the caller
// sees what was really stored. The width needs a variable of its own because FormatCell takes it
// by reference.
EntryOutcome Stored(const SheetCell& cell) {
  int width = CellWidth(cell.ColumnCode);
  return {true, FormatCell(cell.Sheet, cell.ColumnCode, cell.Row, width, cell.Expert)};
}

EntryOutcome Refused(const std::string& why, bool endsEdit) {
  return {false, why, endsEdit};
}

// The first match wins: a setting that has a choice list counts as a Choice before the typed
// fields are asked.
CellKind KindOf(const SheetCell& cell) {
  if (IsFlagColumn(cell.ColumnCode)) return CellKind::Flag;
  if (cell.ColumnCode == ChannelColumn) return CellKind::Channel;
  if (!SettingList(cell.ColumnCode, cell.Row).empty()) return CellKind::Choice;
  if (IsTypedField(cell.ColumnCode, cell.Row)) return CellKind::Typed;
  return CellKind::None;
}

EntryOutcome EnterCellText(const SheetCell& cell, const std::string& text) {
  const CellLocation loc = LocationOf(cell);
  if (loc.Absent) return Refused("the cell does not exist on this row");
  EntryOutcome outcome;
  switch (KindOf(cell)) {
    case CellKind::Flag:
      outcome = AcceptFlag(cell, text);
      break;
    case CellKind::Choice:
      outcome = AcceptChoice(cell, text);
      break;
    case CellKind::Channel:
      outcome = AcceptChannel(cell, text);
      break;
    case CellKind::Typed:
      outcome = AcceptTypedField(cell, text);
      break;
    case CellKind::None:
      return Refused("the cell cannot be edited");
  }
  // The rule formatted its text before this refresh, and a CHANNEL text is decoded with the
  // record's checksum, so the cell is formatted once more afterwards.
  if (outcome.Stored && IsDscRecord(loc.Address)) {
    RefreshDscChecksum(loc.Address, loc.Offset);
    outcome = Stored(cell);
  }
  return outcome;
}

int EntryWidth(const SheetCell& cell) {
  if (LocationOf(cell).Absent) return 0;
  switch (KindOf(cell)) {
    case CellKind::Flag:
    case CellKind::Choice:
    case CellKind::Channel:
      return CellWidth(cell.ColumnCode);
    case CellKind::Typed:
      return TypedFieldWidth(cell.ColumnCode, cell.Row);
    case CellKind::None:
      break;
  }
  return 0;
}

EntryOutcome AcceptFlag(const SheetCell& cell, const std::string& text) {
  const CellLocation loc = LocationOf(cell);
  const std::string list = FlagList(cell.ColumnCode);
  if (list.empty()) return Refused("the cell holds no flag");
  const std::string typed = UpperCase(TrimBlanks(text));
  // For the list " I" the letter is "I": "i" sets the flag, a blank text clears it and "X" is
  // refused.
  if (!typed.empty() && typed != list.substr(1))
    return Refused(TrimBlanks(text) + " is not " + list.substr(1) + " or empty");
  const int value = typed.empty() ? 0 : 1;
  // The DSC records store "transmit allowed" where the others store Tx INH.
  const bool txInhibit = cell.ColumnCode % 6 == TxInhibitColumn;
  if (txInhibit && IsDscRecord(loc.Address))
    WriteNibbleBitInverted(FlagBitOf(loc), loc.Address, value);
  else
    WriteNibbleBit(FlagBitOf(loc), loc.Address, value);
  return Stored(cell);
}

EntryOutcome AcceptChoice(const SheetCell& cell, const std::string& text) {
  const Setting* setting = FindSetting(cell.ColumnCode, cell.Row);
  if (setting == nullptr || *setting->List == '\0') return Refused("the cell holds no choice");
  const std::string list = setting->List;
  const std::string name = TrimBlanks(text);
  // The name is padded to the full 10 characters so that it is compared as a whole item. An empty
  // or overlong name gets place 0, which also keeps the padding length from going below zero.
  const int place = name.empty() || name.size() > 10
                        ? 0
                        : FindItem(list, name + std::string(10 - name.size(), ' '));
  const int item = (place - 1) / 10;
  // Places count from 1, so place 11 is item 1. Place 0 must be tested by itself, because (0 - 1)
  // / 10 is 0 in C++ and would pass for the first item. An item above Highest is refused although
  // the list names it.
  if (place == 0 || item > setting->Highest)
    return Refused(name + " is not one of " + ItemNames(list));
  if (setting->Form == SettingForm::Backlight)
    StoreLcdBacklight(setting->Address, item);
  else
    StoreOneBitSetting(setting->Sub, setting->Address, item);
  return Stored(cell);
}
