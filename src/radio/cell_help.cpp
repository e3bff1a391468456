// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/cell_help.h"

#include "radio/cell_text.h"
#include "radio/channel_entry.h"
#include "radio/memory_map.h"
#include "radio/settings.h"
#include "radio/typed_fields.h"

namespace {

// Builds the help for a cell: what it holds, the values it takes and, for a flag, what its letter
// means. HelpOf picks the texts by the same KindOf that picks the entry rules, and a choice's
// values come from the ChoiceValues its refusals use.
CellHelp FlagHelp(int columnCode) {
  const std::string letter = FlagList(columnCode).substr(1);
  return {"a flag of this channel", letter + " (set) or blank (clear)",
          letter + " = " + FlagMeaning(columnCode)};
}

// The two frequency columns are answered first; for other cells FindSetting must find a setting,
// as its result is used at once.
std::string TypedHolds(const SheetCell& cell) {
  if (cell.ColumnCode == RxFrequencyColumn) return "the frequency this channel receives on";
  if (cell.ColumnCode == TxFrequencyColumn) return "the frequency this channel transmits on";
  return FindSetting(cell.ColumnCode, cell.Row)->Holds;
}

}  // namespace

CellHelp HelpOf(const ImageState& image, const SheetCell& cell) {
  // Finding a memory row's cells may repair its record; the help only reads.
  ImageState shown = image;
  const CellLocation loc = CellAddress(shown, cell.Sheet, cell.ColumnCode, cell.Row, cell.Expert);
  // Tested before the kind, because KindOf goes by column and row alone and would describe an
  // absent cell like an existing one.
  if (loc.Absent) return {std::string("nothing: ") + AbsentCellReason, "", ""};
  switch (KindOf(cell)) {
    case CellKind::Flag:
      return FlagHelp(cell.ColumnCode);
    case CellKind::Choice:
      return {FindSetting(cell.ColumnCode, cell.Row)->Holds,
              ChoiceValues(SettingList(cell.ColumnCode, cell.Row)), ""};
    case CellKind::Channel:
      return {"the channel this row holds", ChannelValues(loc.Address), ""};
    case CellKind::Typed:
      return {TypedHolds(cell), TypedFieldValues(cell.ColumnCode, cell.Row), ""};
    case CellKind::None:
      break;
  }
  return {"nothing that can be changed", "", ""};
}
