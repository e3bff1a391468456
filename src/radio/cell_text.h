// SPDX-License-Identifier: GPL-3.0-or-later
// Cell texts of every sheet, and the frequency fields of FREE P1-P9.
#pragma once

#include <string>

#include "core/radio_image.h"
#include "radio/entry_outcome.h"

// The RX field holds the receive frequency minus this, in hertz.
inline constexpr int RxFrequencyOffset = 21800000;

// The two-character list of a flag column (0-11): a blank for a clear
// flag, then the flag's letter (" I", " L", " P", " D", " S").
std::string FlagList(int columnCode);
// What a set flag of a flag column means, in words ("locked out of
// scanning"); empty for other columns.
std::string FlagMeaning(int columnCode);

// The width the sheet templates give a cell of a column code: 1 for the
// flags, 8 for CHANNEL, 9 for the frequencies, 10 for the COMMON and EXPERT
// values.
int CellWidth(int columnCode);

// The text of one cell of a sheet (a sheet code; expert: the sheet has its
// expert-only rows). width (in/out) is the cell width; it becomes 10 for
// the COMMON and EXPERT value columns. Absent cells show width dashes.
// Shows never change the image except for the CALL and CH16 repairs.
std::string FormatCell(ImageState& image, int sheet, int columnCode, int row, int& width,
                       bool expert);

// The cell's text as its sheet shows it, without the padding (FormatCell at
// the cell's width, trimmed).
std::string ShownCellText(ImageState& image, const SheetCell& cell);

// The frequency in hertz a FREE channel's RX or TX FREQ. cell (columnCode)
// shows for the field at nibbleAddress: the RX field holds it less
// RxFrequencyOffset.
int CellFrequency(ImageState& image, int columnCode, int nibbleAddress);

// The frequency in hertz that the 4-nibble field at nibbleAddress holds.
int DecodeFrequency(ImageState& image, int nibbleAddress);

// The 4-nibble field (values 0-15) for a frequency in hertz, or an empty
// string when the field cannot hold it.
std::string EncodeFrequency(int hertz);

// Stores EncodeFrequency(hertz) at nibbleAddress; writes nothing and gives
// false when the frequency cannot be stored. The caller subtracts
// RxFrequencyOffset for an RX field.
bool StoreFrequency(ImageState& image, int nibbleAddress, int hertz);

// The 9-character MHz text: 156050000 Hz -> "156.05000".
std::string MhzText(int hertz);
