/*
 * Maps a sheet cell to the place of its data in the radio image, and reads and changes single bits
 * there. CellAddress chooses a layout routine by the number CurrentSheet takes from the menu path,
 * so one column and row mean different data on different sheets. Addresses count nibbles, two to a
 * byte, while the image is accessed by whole bytes; the nibble functions therefore convert first
 * and end in the byte functions. Every bit change reads the byte, alters one bit and writes it
 * back, leaving the other seven as they were.
 */
#include "RZ5270_R/memory_map.h"

#include <string>

#include "L_RPF3/program_state.h"
#include "L_RPF3/radio_image.h"
#include "RZ5270_R/channel_record.h"

namespace {
unsigned char ByteAt(int byteAddress) {
  return static_cast<unsigned char>(ReadImage(byteAddress, 1)[0]);
}

void StoreByte(int byteAddress, int value) {
  WriteImage(byteAddress, std::string(1, static_cast<char>(value)));
}

// Bit b of nibble n is bit b + 4 of byte n / 2 for the high (even) nibble.
int ByteBitOf(int bit, int nibbleAddress) {
  // Bit 3 of nibble 0x1FE is bit 7 of byte 0xFF; bit 3 of nibble 0x1FF is bit 3 of that same byte.
  return nibbleAddress % 2 == 0 ? bit + 4 : bit;
}
}  // namespace

int ReadBit(int bit, int byteAddress) {
  return (ByteAt(byteAddress) >> bit) & 1;
}

int ReadNibbleBit(int bit, int nibbleAddress) {
  return ReadBit(ByteBitOf(bit, nibbleAddress), nibbleAddress / 2);
}

int ReadBitInverted(int bit, int byteAddress) {
  return 1 - ReadBit(bit, byteAddress);
}

int ReadNibbleBitInverted(int bit, int nibbleAddress) {
  return ReadBitInverted(ByteBitOf(bit, nibbleAddress), nibbleAddress / 2);
}

void SetBit(int bit, int byteAddress) {
  StoreByte(byteAddress, ByteAt(byteAddress) | (1 << bit));
}

void SetNibbleBit(int bit, int nibbleAddress) {
  SetBit(ByteBitOf(bit, nibbleAddress), nibbleAddress / 2);
}

void ClearBit(int bit, int byteAddress) {
  StoreByte(byteAddress, ByteAt(byteAddress) & ~(1 << bit));
}

void ClearNibbleBit(int bit, int nibbleAddress) {
  ClearBit(ByteBitOf(bit, nibbleAddress), nibbleAddress / 2);
}

// Any nonzero flag sets the bit, so callers may pass a masked value such as item & 2 without
// reducing it to 1.
void WriteBit(int bit, int byteAddress, int flag) {
  if (flag != 0)
    SetBit(bit, byteAddress);
  else
    ClearBit(bit, byteAddress);
}

void WriteNibbleBit(int bit, int nibbleAddress, int flag) {
  WriteBit(ByteBitOf(bit, nibbleAddress), nibbleAddress / 2, flag);
}

void WriteBitInverted(int bit, int byteAddress, int flag) {
  WriteBit(bit, byteAddress, flag == 0);
}

void WriteNibbleBitInverted(int bit, int nibbleAddress, int flag) {
  WriteNibbleBit(bit, nibbleAddress, flag == 0);
}

// The sheet number is the last two characters of the menu path, so a path ending in "63" gives 63.
// A shorter path or a non-digit there gives -1.
int CurrentSheet() {
  const std::string& path = Program.MenuPath;
  if (path.size() < 2) return -1;
  const char high = path[path.size() - 2], low = path[path.size() - 1];
  if (high < '0' || high > '9' || low < '0' || low > '9') return -1;
  return 10 * (high - '0') + (low - '0');
}

namespace {
// The bit of each flag column within its flag nibble.
int FlagBit(int columnCode) {
  // Codes 0-5 and 6-11 use the same six bits, for the left and right halves of a sheet. The index
  // is not checked here, so callers test IsFlagColumn first, and LastFlagColumn must not exceed
  // 11.
  static constexpr int kBits[] = {3, 0, 2, 1, 2, 3, 3, 0, 2, 1, 2, 3};
  return kBits[columnCode];
}

bool IsFlagColumn(int columnCode) {
  return columnCode >= 0 && columnCode <= LastFlagColumn;
}

// No sheet has rows whose data would lie outside the image; such rows
// (negative, or far past a sheet's end) are treated as absent cells.
constexpr int kImageNibbles = 0x400;
constexpr int kLongestField = 5;
bool FieldInImage(int address) {
  return address >= 0 && address + kLongestField <= kImageNibbles;
}

// Fills loc for one cell of the memory channel sheet, whose ordinary rows are five-nibble records
// laid end to end. The last part reads the record itself, so whether a cell exists can change with
// the channel stored on its row.
void MemoryChannelCell(int columnCode, int row, CellLocation& loc) {
  if (row == 26 || row == 27) {
    loc.address = row == 26 ? DscmRecordAddress : DscsRecordAddress;
    // On the DSC rows offset carries the checksum address, not a bit shift. EditCell moves it out
    // and zeroes it before sub + offset is used as a bit number.
    loc.offset = row == 26 ? DscmChecksumAddress : DscsChecksumAddress;
    if (columnCode == ChannelColumn)
      loc.sub = 0;
    else
      loc.absent = true;
    return;
  }
  const int record = row == 24   ? CallRecordAddress
                     : row == 25 ? Ch16RecordAddress
                                 : MemoryChannelBase + 5 * row;
  // This must come before DecodeChannel below; the check at the end of CellAddress would be too
  // late to keep that read inside the image.
  if (!FieldInImage(record)) {
    loc.absent = true;
    return;
  }
  const bool lastNibble = columnCode == DuplexColumn || columnCode == ScramblerColumn;
  loc.address = lastNibble ? record + 4 : record;
  if (row == 24 && columnCode == LockOutColumn) loc.absent = true;
  if (row == 25 && (columnCode == LockOutColumn || lastNibble)) loc.absent = true;
  if (loc.absent || columnCode < TxInhibitColumn || columnCode > ScramblerColumn) return;
  // The record decides: DUP needs a plain channel up to 116, and a WX record
  // has none of Tx INH to SCR. One decode serves both checks.
  ChannelRecord decoded;
  DecodeChannel(record, 0, decoded);
  const bool noDuplex =
      columnCode == DuplexColumn && (decoded.aSuffix != 0 || decoded.number > 116);
  if (noDuplex || (row <= 25 && decoded.wx != 0)) loc.absent = true;
}

// INT and USA sheets (63, 64): channels 1-28 on the left, 60-88 on the right.
void PlanChannelCell(int columnCode, int row, bool intPlan, CellLocation& loc) {
  // Each channel takes two rows, the even and the odd one reading separate tables in which channel
  // n lies at base + n. Row 30 of the INT sheet gives 0x100 + 15 + 1 = 0x110, the nibble
  // FinishImage reads for channel 16.
  const int base = row % 2 != 0 ? (intPlan ? 0x300 : 0x280) : (intPlan ? 0x100 : 0x200);
  // Both plans keep DUP in the same nibble, at 0x010 + channel. The shift turns bit 2 into bit 0
  // for INT; the other flags have a table per plan and reset it to 0.
  loc.offset = intPlan ? -2 : 0;
  if (columnCode <= 3) {
    loc.address = base + row / 2 + 1;
    loc.offset = 0;
    loc.absent = row >= 56;
  } else if (columnCode == DuplexColumn) {
    loc.address = 0x011 + row / 2;
    loc.absent = row >= 56 || row % 2 != 0;
  } else if (columnCode >= 6 && columnCode <= 9) {
    loc.address = base + row / 2 + 60;
    loc.offset = 0;
  } else if (columnCode == 10) {
    loc.address = 0x04C + row / 2;
    loc.absent = row % 2 != 0;
  }
}

// Private sheets (65, 66): channels 29-59 on the left; 89-116 and 0 on the
// right.
void PrivateChannelCell(int columnCode, int row, bool intPlan, CellLocation& loc) {
  const int base = row % 2 != 0 ? (intPlan ? 0x300 : 0x280) : (intPlan ? 0x100 : 0x200);
  loc.offset = intPlan ? -2 : 0;
  // On the right, rows 0-55 hold channels 89-116 and rows 58-59 hold channel 0, which needs its
  // own addresses because it lies at the start of the tables.
  const bool emptyRight = row == 56 || row == 57 || row == 60 || row == 61;
  if (columnCode <= 3) {
    loc.address = base + 29 + row / 2;
    loc.offset = 0;
  } else if (columnCode == DuplexColumn) {
    loc.address = 0x02D + row / 2;
    loc.absent = row % 2 != 0;
  } else if (columnCode >= 6 && columnCode <= 9) {
    loc.offset = 0;
    if (emptyRight)
      loc.absent = true;
    else if (row == 58 || row == 59)
      loc.address = base;
    else
      loc.address = base + 89 + row / 2;
  } else if (columnCode == 10) {
    if (emptyRight || row == 59)
      loc.absent = true;
    else if (row == 58)
      loc.address = 0x010;
    else {
      loc.address = 0x069 + row / 2;
      loc.absent = row % 2 != 0;
    }
  }
}

// A frequency pair takes eight nibbles, Tx first and Rx four later. Row 15, the first with
// frequencies, has Tx at 0x388 and Rx at 0x38C.
void FreeChannelCell(int columnCode, int row, CellLocation& loc) {
  if (columnCode <= 3) {
    loc.address = 0x175 + row;
  } else if (columnCode == RxFrequencyColumn || columnCode == TxFrequencyColumn) {
    loc.address = (columnCode == RxFrequencyColumn ? 0x314 : 0x310) + 8 * row;
    loc.absent = row <= 14;
  }
}

// Column and row must match an entry of kSettings in settings.cpp, whose form decides how sub is
// read. A cell listed only there would be absent here.
struct SettingPlace {
  int columnCode, row, address, sub;
};

// COMMON and EXPERT cells; sub is a bit number or a checksum address.
constexpr SettingPlace kSettingPlaces[] = {
    {100, 0, 0x2F6, 0x375}, {100, 1, 0x1EF, 0}, {100, 2, 0x1F8, 0}, {100, 3, 0x1C0, 0x1CA},
    {100, 4, 0x276, 0x377}, {100, 5, 0x004, 0}, {100, 6, 0x086, 0}, {110, 0, 0x1B5, 0},
    {110, 1, 0x1FF, 1},     {110, 2, 0x1FF, 0}, {110, 3, 0x1FB, 0}, {110, 4, 0x1FE, 3},
    {110, 5, 0x1F5, 0},     {110, 6, 0x00C, 0}, {120, 0, 0x1FF, 3}, {120, 1, 0x1FE, 1},
    {120, 2, 0x1FE, 0},     {120, 3, 0x1FE, 2}, {120, 4, 0x008, 0}, {120, 5, 0x00A, 0},
    {120, 6, 0x1CE, 0},     {130, 1, 0x1ED, 1}, {130, 2, 0x1ED, 2}, {130, 3, 0x1ED, 0},
};

void SettingCell(int columnCode, int row, CellLocation& loc) {
  for (const SettingPlace& place : kSettingPlaces) {
    if (place.columnCode == columnCode && place.row == row) {
      loc.address = place.address;
      loc.sub = place.sub;
      return;
    }
  }
  loc.absent = true;
}
}  // namespace

CellLocation CellAddress(int columnCode, int row) {
  CellLocation loc;
  if (row < 0) {
    loc.absent = true;
    return loc;
  }
  if (IsFlagColumn(columnCode)) loc.sub = FlagBit(columnCode);
  switch (CurrentSheet()) {
    case MemoryChannelSheet:
      MemoryChannelCell(columnCode, row, loc);
      break;
    case WxChannelSheet:
      // All flags of a WX channel share one nibble and differ only in sub; row 0 is the nibble
      // FinishImage reads for WX channel 1.
      loc.address = 0x18D + row;
      break;
    case IntChannelSheet:
    case UsaChannelSheet:
      PlanChannelCell(columnCode, row, CurrentSheet() == IntChannelSheet, loc);
      break;
    case IntPrivateSheet:
    case UsaPrivateSheet:
      PrivateChannelCell(columnCode, row, CurrentSheet() == IntPrivateSheet, loc);
      break;
    case FreeChannelSheet:
      FreeChannelCell(columnCode, row, loc);
      break;
    case CommonSheet:
    case ExpertSheet:
      SettingCell(columnCode, row, loc);
      break;
    default:
      break;
  }
  // Runs after every layout routine and can only add absence, so a cell already marked absent
  // stays so.
  if (!FieldInImage(loc.address)) loc.absent = true;
  return loc;
}
