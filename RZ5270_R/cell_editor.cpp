#include "RZ5270_R/cell_editor.h"

#include <cmath>

#include "L_RPF3/keyboard.h"
#include "L_RPF3/line_editor.h"
#include "L_RPF3/screen.h"
#include "RZ5270_R/cell_text.h"
#include "RZ5270_R/channel_entry.h"
#include "RZ5270_R/channel_record.h"
#include "RZ5270_R/memory_map.h"
#include "RZ5270_R/settings.h"
#include "RZ5270_R/typed_fields.h"

namespace {

// The 1-based place of text in list, 0 when it is not there.
int PlaceInList(const std::string& list, const std::string& text) {
  size_t p = list.find(text);
  return p == std::string::npos ? 0 : static_cast<int>(p) + 1;
}

// The item number a chosen text stands for, the nearest whole item; a text
// that is not in the list counts as the first item.
int NearestItem(const std::string& list, const std::string& text, int width) {
  return static_cast<int>(std::lround(double(PlaceInList(list, text) - 1) / width));
}

// A flag cell: a blank (off) or the flag's letter (on).
void EditFlag(int columnCode, const CellEdit& cell, std::string& text, std::string& key) {
  const std::string list = FlagList(columnCode);
  key = ChooseItem(list, text, key);
  if (!IsStoreKey(key) && !KeyInSet(key, list)) return;
  const CellLocation& loc = cell.location;
  int value = NearestItem(list, text, cell.width);
  // The DSC records store "transmit allowed" where the others store Tx INH.
  bool txInhibit = columnCode == TxInhibitColumn || columnCode == TxInhibitColumn + 6;
  if (txInhibit && IsDscRecord(loc.address))
    WriteNibbleBitInverted(loc.sub + loc.offset, loc.address, value);
  else
    WriteNibbleBit(loc.sub + loc.offset, loc.address, value);
}

// A COMMON or EXPERT choice: one bit, or the four-item LCD BACKLIGHT.
void EditOption(const std::string& list, const CellEdit& cell, std::string& text,
                std::string& key) {
  key = ChooseItem(list, text, key);
  if (!IsStoreKey(key)) return;
  const CellLocation& loc = cell.location;
  if (list == BacklightList)
    StoreLcdBacklight(loc.address, (PlaceInList(list, text) - 1) / 10);
  else
    StoreOneBitSetting(loc.sub + loc.offset, loc.address, NearestItem(list, text, 10));
}

}  // namespace

std::string EditCell(int& columnCode, int row, std::string& cellText, std::string& key) {
  CellEdit cell;
  cell.location = CellAddress(columnCode, row);
  if (IsDscRecord(cell.location.address)) {
    cell.checksum = cell.location.offset;
    cell.location.offset = 0;
  }
  cell.row = Console.CursorRow;
  cell.column = Console.CursorColumn;
  cell.width = static_cast<int>(cellText.size());
  const int address = cell.location.address;

  if (columnCode >= 0 && columnCode <= LastFlagColumn) {
    EditFlag(columnCode, cell, cellText, key);
  } else if (columnCode == ChannelColumn) {
    key = ChannelCellEntry(cellText, key, address);
    if (IsStoreKey(key) && !ApplyChannelText(cellText, address, cell.checksum)) return key;
  } else if (std::string list = SettingList(columnCode, row); !list.empty()) {
    EditOption(list, cell, cellText, key);
  } else if (!EditTypedField(columnCode, row, cell, cellText, key)) {
    return key;
  }

  // The DSC records get a fresh checksum whatever happened on the row.
  if (IsDscRecord(address)) {
    ChannelRecord record;
    DecodeChannel(address, cell.checksum, record);
    EncodeChannel(address, cell.checksum, record);
  }
  Locate(cell.row, cell.column);
  SetCursorVisible(false);
  return key;
}
