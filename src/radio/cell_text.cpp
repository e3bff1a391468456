// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/cell_text.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "base/text.h"
#include "core/radio_image.h"
#include "radio/channel_record.h"
#include "radio/fixed_point.h"
#include "radio/memory_map.h"
#include "radio/settings.h"

namespace {
// Lowest step count of the frequency field: n counts steps above it.
constexpr int BaseSteps = 8192;
// Leaves n 15 bits, as the top bit of the field's first nibble marks the step. In 6.25 kHz steps
// the field spans 51.2 to 255.99375 MHz, in 5 kHz steps 40.96 to 204.795 MHz.
constexpr int MaxStepsAbove = 32767;

// Characters pos .. pos + count - 1 of text, shorter where text ends.
std::string Mid(const std::string& text, size_t pos, size_t count) {
  // substr throws for a start past the end, so pos is tested first; a count that overruns is
  // harmless.
  return pos < text.size() ? text.substr(pos, count) : std::string();
}

// width is both the item length and the stride through the list: at width 1, " L" gives a blank
// for a clear bit and "L" for a set one.
std::string FlagCellText(ImageState& image, int columnCode, const CellLocation& loc, int width) {
  const int v = ReadNibbleBit(image, FlagBitOf(loc), loc.Address);
  const size_t w = static_cast<size_t>(width);
  return Mid(FlagList(columnCode), w * static_cast<size_t>(v), w);
}

// Decoding can write to the image (the CALL and CH16 repairs), and ok turns false only for a DSC
// record whose checksum does not match.
std::string ChannelCellText(ImageState& image, const CellLocation& loc) {
  const int checksumAddress = ChecksumAddressOf(loc);
  ChannelRecord record;
  const bool ok = DecodeChannel(image, loc.Address, checksumAddress, record);
  return ChannelText(loc.Address, record, ok);
}

// The flag columns by column code modulo 6 (CH INH, LOCK-OUT, Tx INH,
// LOW PWR, DUP, SCRAMBLER): the two-character list and what a set flag
// means.
struct FlagColumn {
  const char* List;
  const char* Meaning;
};
// The order is the column code modulo 6, so columns 0-5 and 6-11 share these rows: code 7 takes
// row 1, " L".
constexpr FlagColumn FlagColumns[] = {
    {" I", "inhibited: the channel is switched off"},
    {" L", "locked out of scanning"},
    {" I", "transmit inhibited: the channel only receives"},
    {" P", "low transmit power"},
    {" D", "duplex: used as a duplex channel"},
    {" S", "scrambler on"},
};
}  // namespace

std::string FlagList(int columnCode) {
  if (!IsFlagColumn(columnCode)) return {};
  return FlagColumns[columnCode % 6].List;
}

std::string FlagMeaning(int columnCode) {
  if (!IsFlagColumn(columnCode)) return {};
  return FlagColumns[columnCode % 6].Meaning;
}

int CellWidth(int columnCode) {
  if (IsFlagColumn(columnCode)) return 1;
  if (columnCode == ChannelColumn) return 8;
  if (columnCode == RxFrequencyColumn || columnCode == TxFrequencyColumn) return 9;
  return 10;
}

std::string FormatCell(ImageState& image, int sheet, int columnCode, int row, int& width,
                       bool expert) {
  const CellLocation loc = CellAddress(image, sheet, columnCode, row, expert);
  // Absence is settled before anything is read at loc.Address. A negative width counts as 0, since
  // the cast to size_t would make it huge.
  if (loc.Absent) return std::string(static_cast<size_t>(std::max(width, 0)), '-');
  if (columnCode == ChannelColumn) return ChannelCellText(image, loc);
  if (IsFlagColumn(columnCode)) return FlagCellText(image, columnCode, loc, std::max(width, 0));
  if (columnCode == RxFrequencyColumn || columnCode == TxFrequencyColumn)
    return MhzText(CellFrequency(image, columnCode, loc.Address));
  if (columnCode >= CommonLeftColumn && columnCode <= SetModeColumn) {
    width = 10;
    return SettingText(image, columnCode, row);
  }
  return {};
}

std::string ShownCellText(ImageState& image, const SheetCell& cell) {
  int width = CellWidth(cell.ColumnCode);
  return TrimBlanks(FormatCell(image, cell.Sheet, cell.ColumnCode, cell.Row, width, cell.Expert));
}

int CellFrequency(ImageState& image, int columnCode, int nibbleAddress) {
  const int hertz = DecodeFrequency(image, nibbleAddress);
  // An RX field holding 134.25 MHz shows as 156.05 MHz.
  return columnCode == RxFrequencyColumn ? hertz + RxFrequencyOffset : hertz;
}

int DecodeFrequency(ImageState& image, int nibbleAddress) {
  const std::string d = ReadNibbles(image, nibbleAddress, 4);
  const int d0 = static_cast<unsigned char>(d[0]);
  const int step = (d0 & 8) != 0 ? 5000 : 6250;
  // Bit 3 of the first nibble has chosen the step, so only its low three bits count here. Nibbles
  // 4, 1, 8, 8 give n = 16776, and (8192 + 16776) * 6250 is 156050000 Hz.
  const int n = 4096 * (d0 & 7) + 256 * d[1] + 16 * d[2] + d[3];
  return (BaseSteps + n) * step;
}

std::string EncodeFrequency(int hertz) {
  const std::int64_t f = hertz;
  // Adding half a step rounds to the nearest one; 64 bits keep that sum from overflowing near the
  // top of int. For 156055000 Hz, k misses by 1250 Hz and m = 31211 fits exactly, so the field
  // becomes 13, 9, 14, 11.
  const std::int64_t k = (f + 3125) / 6250, m = (f + 2500) / 5000;
  const std::int64_t e1 = std::llabs(k * 6250 - f), e2 = std::llabs(m * 5000 - f);
  // 6.25 kHz steps unless 5 kHz steps fit strictly better.
  const bool fiveKilohertz = e1 > e2;
  const std::int64_t n = (fiveKilohertz ? m : k) - BaseSteps;
  // A larger n would spill into the step bit. Frequencies between steps are rounded, not refused;
  // only the range is.
  if (n < 0 || n > MaxStepsAbove) return {};
  return {static_cast<char>((n >> 12) + (fiveKilohertz ? 8 : 0)), static_cast<char>((n >> 8) & 15),
          static_cast<char>((n >> 4) & 15), static_cast<char>(n & 15)};
}

bool StoreFrequency(ImageState& image, int nibbleAddress, int hertz) {
  const std::string field = EncodeFrequency(hertz);
  if (field.empty()) return false;
  WriteNibbles(image, nibbleAddress, field);
  return true;
}

std::string MhzText(int hertz) {
  // Five decimals lose nothing of a decoded field: both steps and the RX offset are multiples of
  // 10 Hz.
  return AlignDecimal(InsertDecimalPoint(std::to_string(hertz), 6), 3, 5, ".");
}
