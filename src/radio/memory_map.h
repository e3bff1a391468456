// SPDX-License-Identifier: GPL-3.0-or-later
// Channel memory map of the SB-R40: nibble and bit access to the radio
// image, and CellAddress, which finds the data of any sheet cell.
#pragma once

#include "core/radio_image.h"
#include "radio/sheet_codes.h"

// Column codes that a sheet template places under its cells. Codes 0-11
// are the flag columns (6-11 the right half of the two-table sheets).
enum ColumnCodes : int {
  ChInhibitColumn = 0,
  LockOutColumn = 1,
  TxInhibitColumn = 2,
  LowPowerColumn = 3,
  DuplexColumn = 4,
  ScramblerColumn = 5,
  LastFlagColumn = 11,
  ChannelColumn = 90,
  RxFrequencyColumn = 92,
  TxFrequencyColumn = 93,
  CommonLeftColumn = 100,
  CommonRightColumn = 110,
  ConditionColumn = 120,
  SetModeColumn = 130,
};

// True for the flag columns, codes 0 to LastFlagColumn.
bool IsFlagColumn(int columnCode);

// Where a cell's data lies. Address is a nibble address; Sub is the bit
// number for flag cells or the checksum address of the COMMON identifier
// rows; Offset corrects the bit (-2 for DUP on the INT plan sheets) or, on
// the DSC rows (address 0x198 / 0x19C), carries the checksum address.
struct CellLocation {
  int Address = 0;
  int Sub = 0;
  int Offset = 0;
  bool Absent = false;
};

// The bit of a flag cell within its nibble: Sub corrected by Offset, except
// on the DSC rows, whose Offset is their checksum address.
int FlagBitOf(const CellLocation& loc);
// The checksum address a cell's channel record carries: the DSC rows'
// Offset, 0 on every other row.
int ChecksumAddressOf(const CellLocation& loc);

// Bits of a byte (bit 0-7) and of a nibble (bit 0-3). Reads give 1 or 0;
// writes change the one bit and keep the rest of the byte.
int ReadBit(ImageState& image, int bit, int byteAddress);
int ReadNibbleBit(ImageState& image, int bit, int nibbleAddress);
void SetBit(ImageState& image, int bit, int byteAddress);
void ClearBit(ImageState& image, int bit, int byteAddress);
void ClearNibbleBit(ImageState& image, int bit, int nibbleAddress);
// flag non-zero sets the bit, zero clears it.
void WriteBit(ImageState& image, int bit, int byteAddress, int flag);
void WriteNibbleBit(ImageState& image, int bit, int nibbleAddress, int flag);
// flag non-zero clears the bit, zero sets it.
void WriteNibbleBitInverted(ImageState& image, int bit, int nibbleAddress, int flag);

// The rows of the memory sheet past memory channels 0-23: CALL, then the
// expert rows CH16, DSCM and DSCS.
enum MemorySheetRows : int { CallRow = 24, Ch16Row = 25, DscmRow = 26, DscsRow = 27 };

// The channel numbers of the plans: 0-116 (LastNumberedChannel) the marine
// channels of the INT and USA plans, 117-140 the FREE channels F1 ... P9.
inline constexpr int FirstFreeChannel = 117;
inline constexpr int FreeChannelCount = 24;

// Where the flags of a channel lie on the sheets: the sheet, the row and
// the column code of its CH INH cell, the other flag columns following it
// (FirstColumn + LockOutColumn ...). Sheet is 0 for a channel no sheet has.
struct ChannelFlagRow {
  int Sheet = 0;
  int Row = 0;
  int FirstColumn = 0;
};

// A marine channel of the INT plan (international) or the USA plan, on the
// plan's own or its private sheet, the A row with aSuffix; a FREE channel
// (117-140) on the FREE sheet.
ChannelFlagRow ChannelFlagRowOf(bool international, int number, bool aSuffix);

// The place of a cell's data on a sheet (a sheet code), row counted from 0.
// Without expert mode the memory sheet has no CH16, DSCM and DSCS rows:
// their cells are absent. On the memory sheet it may decode (and so
// repair) the CALL and CH16 records to decide which flag cells exist.
CellLocation CellAddress(ImageState& image, int sheet, int columnCode, int row, bool expert);
