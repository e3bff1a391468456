// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/memory_map.h"

#include <string>

#include "core/radio_image.h"
#include "radio/channel_record.h"
#include "radio/settings.h"

namespace {
// The unsigned result keeps a byte of 0x80 or more from turning negative when it is shifted or
// combined as an int.
unsigned char ByteAt(ImageState& image, int byteAddress) {
  return static_cast<unsigned char>(ReadImage(image, byteAddress, 1)[0]);
}

void StoreByte(ImageState& image, int byteAddress, int value) {
  WriteImage(image, byteAddress, std::string(1, static_cast<char>(value)));
}

// Bit b of nibble n is bit b + 4 of byte n / 2 for the high (even) nibble.
int ByteBitOf(int bit, int nibbleAddress) {
  // Nibble 0x310 is even, so its bit 3 is bit 7 of byte 0x188; nibble 0x175 is odd, so its bits
  // keep their numbers in byte 0x0BA.
  return nibbleAddress % 2 == 0 ? bit + 4 : bit;
}
}  // namespace

bool IsFlagColumn(int columnCode) {
  return columnCode >= 0 && columnCode <= LastFlagColumn;
}

int ReadBit(ImageState& image, int bit, int byteAddress) {
  return (ByteAt(image, byteAddress) >> bit) & 1;
}

int ReadNibbleBit(ImageState& image, int bit, int nibbleAddress) {
  return ReadBit(image, ByteBitOf(bit, nibbleAddress), nibbleAddress / 2);
}

void SetBit(ImageState& image, int bit, int byteAddress) {
  // The whole byte is read, changed and written back, because the neighbouring nibble holds other
  // data.
  StoreByte(image, byteAddress, ByteAt(image, byteAddress) | (1 << bit));
}

void ClearBit(ImageState& image, int bit, int byteAddress) {
  StoreByte(image, byteAddress, ByteAt(image, byteAddress) & ~(1 << bit));
}

void ClearNibbleBit(ImageState& image, int bit, int nibbleAddress) {
  ClearBit(image, ByteBitOf(bit, nibbleAddress), nibbleAddress / 2);
}

void WriteBit(ImageState& image, int bit, int byteAddress, int flag) {
  if (flag != 0)
    SetBit(image, bit, byteAddress);
  else
    ClearBit(image, bit, byteAddress);
}

void WriteNibbleBit(ImageState& image, int bit, int nibbleAddress, int flag) {
  WriteBit(image, ByteBitOf(bit, nibbleAddress), nibbleAddress / 2, flag);
}

void WriteNibbleBitInverted(ImageState& image, int bit, int nibbleAddress, int flag) {
  // The comparison turns 0 into 1 and a non-zero flag into 0, so WriteNibbleBit stores the
  // opposite state.
  WriteNibbleBit(image, bit, nibbleAddress, flag == 0);
}

namespace {
// The bit of each flag column within its flag nibble.
int FlagBit(int columnCode) {
  // The second six entries repeat the first six for the right half of a sheet. DUP and SCR reuse
  // bits 2 and 3 of Tx INH and CH INH because they lie in a different nibble. The code is used as
  // an index unchecked, so call IsFlagColumn first.
  static constexpr int Bits[] = {3, 0, 2, 1, 2, 3, 3, 0, 2, 1, 2, 3};
  return Bits[columnCode];
}

// No sheet has rows whose data would lie outside the image; such rows
// (negative, or far past a sheet's end) are treated as absent cells.
constexpr int ImageNibbles = 0x400;
constexpr int LongestField = 5;
// Shorter fields are held to five nibbles as well, so the last address accepted is 0x3FB.
bool FieldInImage(int address) {
  return address >= 0 && address + LongestField <= ImageNibbles;
}

// The CALL, CH16, DSCM and DSCS rows follow the 24 memory channels and CALL.

void MemoryChannelCell(ImageState& image, int columnCode, int row, bool expert, CellLocation& loc) {
  if (!expert && row >= Ch16Row && row <= DscsRow) {
    loc.Absent = true;
    return;
  }
  // The DSC rows have a fixed record and a separate checksum, whose address travels in Offset.
  // Only their channel cell exists, and FlagBitOf must not add this Offset to a bit number.
  if (row == DscmRow || row == DscsRow) {
    loc.Address = row == DscmRow ? DscmRecordAddress : DscsRecordAddress;
    loc.Offset = row == DscmRow ? DscmChecksumAddress : DscsChecksumAddress;
    if (columnCode == ChannelColumn)
      loc.Sub = 0;
    else
      loc.Absent = true;
    return;
  }
  const int record = row == CallRow   ? CallRecordAddress
                     : row == Ch16Row ? Ch16RecordAddress
                                      : MemoryChannelBase + 5 * row;
  // This has to come before DecodeChannel reads the record; the same check at the end of
  // CellAddress would be too late for that.
  if (!FieldInImage(record)) {
    loc.Absent = true;
    return;
  }
  // A record is five nibbles long, with the DUP and SCR flags in the fifth.
  const bool lastNibble = columnCode == DuplexColumn || columnCode == ScramblerColumn;
  loc.Address = lastNibble ? record + 4 : record;
  if (row == CallRow && columnCode == LockOutColumn) loc.Absent = true;
  if (row == Ch16Row && (columnCode == LockOutColumn || lastNibble)) loc.Absent = true;
  // Columns whose existence does not depend on the record leave here, which also spares them the
  // decode and its possible repair of the image.
  if (loc.Absent || columnCode < TxInhibitColumn || columnCode > ScramblerColumn) return;
  // The record decides: DUP needs a plain channel up to 116, and a WX record
  // has none of Tx INH to SCR. One decode serves both checks.
  ChannelRecord decoded;
  DecodeChannel(image, record, 0, decoded);
  const bool noDuplex =
      columnCode == DuplexColumn && (decoded.ASuffix != 0 || decoded.Number > LastNumberedChannel);
  if (noDuplex || (row <= Ch16Row && decoded.Wx != 0)) loc.Absent = true;
}

// INT and USA sheets (63, 64): channels 1-28 on the left, 60-88 on the right.
void PlanChannelCell(int columnCode, int row, bool intPlan, CellLocation& loc) {
  // Even rows are the plain channels and odd rows their A channels, each in its own block. On the
  // INT sheet row 4 is 0x100 + 2 + 1 = 0x103, channel 3, and row 5 is 0x303, channel 3A.
  const int base = row % 2 != 0 ? (intPlan ? 0x300 : 0x280) : (intPlan ? 0x100 : 0x200);
  // Both plans keep their DUP flag in the same nibble: INT moves bit 2 down to bit 0, while USA
  // stays at bit 2. The other flag columns set Offset back to 0.
  loc.Offset = intPlan ? -2 : 0;
  if (columnCode <= 3) {
    loc.Address = base + row / 2 + 1;
    loc.Offset = 0;
    // Channels 1-28 fill 56 rows, while 60-88 on the right need 58, so the left half ends two rows
    // earlier.
    loc.Absent = row >= 56;
  } else if (columnCode == DuplexColumn) {
    // The DUP nibble of channel n is 0x010 + n, so the left half starts at 0x011 and the right
    // half, from channel 60, at 0x04C. Only the plain row shows it; A rows have none.
    loc.Address = 0x011 + row / 2;
    loc.Absent = row >= 56 || row % 2 != 0;
  } else if (columnCode >= 6 && columnCode <= 9) {
    loc.Address = base + row / 2 + 60;
    loc.Offset = 0;
  } else if (columnCode == 10) {
    loc.Address = 0x04C + row / 2;
    loc.Absent = row % 2 != 0;
  }
}

// Private sheets (65, 66): channels 29-59 on the left; 89-116 and 0 on the
// right.
void PrivateChannelCell(int columnCode, int row, bool intPlan, CellLocation& loc) {
  const int base = row % 2 != 0 ? (intPlan ? 0x300 : 0x280) : (intPlan ? 0x100 : 0x200);
  loc.Offset = intPlan ? -2 : 0;
  // On the right, channels 89-116 end at row 55 and channel 0 stands on rows 58 and 59, with two
  // blank rows before and after it. The left half needs 62 rows for channels 29-59.
  const bool emptyRight = row == 56 || row == 57 || row == 60 || row == 61;
  if (columnCode <= 3) {
    loc.Address = base + 29 + row / 2;
    loc.Offset = 0;
  } else if (columnCode == DuplexColumn) {
    loc.Address = 0x02D + row / 2;
    loc.Absent = row % 2 != 0;
  } else if (columnCode >= 6 && columnCode <= 9) {
    loc.Offset = 0;
    if (emptyRight)
      loc.Absent = true;
    else if (row == 58 || row == 59)
      loc.Address = base;
    else
      loc.Address = base + 89 + row / 2;
  } else if (columnCode == 10) {
    if (emptyRight || row == 59)
      loc.Absent = true;
    else if (row == 58)
      loc.Address = 0x010;
    else {
      // 0x069 is 0x010 + 89, the same DUP run as on the plan sheets; channel 0 above therefore
      // uses 0x010 itself.
      loc.Address = 0x069 + row / 2;
      loc.Absent = row % 2 != 0;
    }
  }
}

void FreeChannelCell(int columnCode, int row, CellLocation& loc) {
  if (columnCode <= 3) {
    // 0x175 is 0x100 + 117, so the FREE flags continue the plain INT block from channel 117 on.
    loc.Address = 0x175 + row;
  } else if (columnCode == RxFrequencyColumn || columnCode == TxFrequencyColumn) {
    // Each row takes eight nibbles, transmit first and receive four further on. Rows 0-14 have no
    // frequencies; row 15 begins at 0x388.
    loc.Address = (columnCode == RxFrequencyColumn ? 0x314 : 0x310) + 8 * row;
    loc.Absent = row <= 14;
  }
}

void SettingCell(int columnCode, int row, CellLocation& loc) {
  // The settings table decides which cells exist; its Sub replaces the flag bit set earlier, if
  // there was one.
  const Setting* setting = FindSetting(columnCode, row);
  if (setting == nullptr) {
    loc.Absent = true;
    return;
  }
  loc.Address = setting->Address;
  loc.Sub = setting->Sub;
}
}  // namespace

namespace {
// The flag columns of a sheet's right half: those of its left half plus this.
constexpr int RightHalfColumns = 6;

// The runs of marine channels down one half of a plan or private sheet,
// each channel on two rows (its A row second).
struct ChannelRun {
  bool Private;
  int First, Last, FirstRow, FirstColumn;
};
// These runs must agree with the row arithmetic in PlanChannelCell and PrivateChannelCell; if one
// side changes alone, ChannelFlagRowOf points at another channel's flags.
constexpr ChannelRun ChannelRuns[] = {
    {false, 1, 28, 0, 0},
    {false, 60, 88, 0, RightHalfColumns},
    {true, 29, 59, 0, 0},
    {true, 89, LastNumberedChannel, 0, RightHalfColumns},
    {true, 0, 0, 58, RightHalfColumns},
};
}  // namespace

// Works the opposite way to CellAddress, from channel to cell. INT channel 16 gives row 2 * (16 -
// 1) = 30 in column 0 of the INT sheet, which CellAddress turns into 0x100 + 15 + 1 = 0x110.
ChannelFlagRow ChannelFlagRowOf(bool international, int number, bool aSuffix) {
  // FREE channels belong to neither plan and have one row each, so international and aSuffix play
  // no part.
  if (number >= FirstFreeChannel && number < FirstFreeChannel + FreeChannelCount)
    return {FreeChannelSheet, number - FirstFreeChannel, ChInhibitColumn};
  for (const ChannelRun& run : ChannelRuns) {
    if (number < run.First || number > run.Last) continue;
    const int sheet = run.Private ? (international ? IntPrivateSheet : UsaPrivateSheet)
                                  : (international ? IntChannelSheet : UsaChannelSheet);
    return {sheet, run.FirstRow + 2 * (number - run.First) + (aSuffix ? 1 : 0), run.FirstColumn};
  }
  // The runs cover 0-116 without a gap, so only a negative number or one past 140 gets here, with
  // Sheet 0.
  return {};
}

int FlagBitOf(const CellLocation& loc) {
  // For DUP on an INT sheet this is 2 - 2 = bit 0.
  return loc.Sub + (IsDscRecord(loc.Address) ? 0 : loc.Offset);
}

int ChecksumAddressOf(const CellLocation& loc) {
  return IsDscRecord(loc.Address) ? loc.Offset : 0;
}

CellLocation CellAddress(ImageState& image, int sheet, int columnCode, int row, bool expert) {
  CellLocation loc;
  if (row < 0) {
    loc.Absent = true;
    return loc;
  }
  // Set before the switch, because the DSC rows and the settings put their own value in Sub
  // afterwards.
  if (IsFlagColumn(columnCode)) loc.Sub = FlagBit(columnCode);
  switch (sheet) {
    case MemoryChannelSheet:
      MemoryChannelCell(image, columnCode, row, expert, loc);
      break;
    case WxChannelSheet:
      // 0x18D is 0x175 + 24, right behind the flags of the 24 FREE channels.
      loc.Address = 0x18D + row;
      break;
    case IntChannelSheet:
    case UsaChannelSheet:
      PlanChannelCell(columnCode, row, sheet == IntChannelSheet, loc);
      break;
    case IntPrivateSheet:
    case UsaPrivateSheet:
      PrivateChannelCell(columnCode, row, sheet == IntPrivateSheet, loc);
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
  // Catches rows past a sheet's end, whose computed address would lie outside the image. Callers
  // must test Absent before they use Address.
  if (!FieldInImage(loc.Address)) loc.Absent = true;
  return loc;
}
