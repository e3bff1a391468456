// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/finish_image.h"

#include "core/radio_image.h"
#include "radio/channel_record.h"
#include "radio/memory_map.h"

namespace {
// Derived records of channel 16 of each plan and of WX channel 1.
constexpr int Int16Record = 0x1A0;
constexpr int Usa16Record = 0x1A5;
constexpr int Wx1Record = 0x1B0;
constexpr int Ch16Copy = 0x1F0;
// Where the flags those records are built from lie.
constexpr int Channel16Duplex = 0x020;
constexpr int Int16Flags = 0x110;
constexpr int Usa16Flags = 0x210;
constexpr int Wx1Flags = 0x18D;

// Channel 16 of one plan, with that plan's duplex bit and channel flags.
void EncodeChannel16(ImageState& image, int address, bool international, int duplexBit, int flags) {
  ChannelRecord record;
  record.Number = 16;
  record.International = international;
  record.Duplex = ReadNibbleBit(image, duplexBit, Channel16Duplex);
  record.TxInhibit = ReadNibbleBit(image, 2, flags);
  record.Inhibit = ReadNibbleBit(image, 3, flags);
  record.LockOut = ReadNibbleBit(image, 0, flags);
  record.LowPower = ReadNibbleBit(image, 1, flags);
  EncodeChannel(image, address, 0, record);
}
}  // namespace

void FinishImage(ImageState& image) {
  WriteNibbles(image, 0x000, {5, 10, 6, 9});
  WriteNibbles(image, 0x1AF, {15});
  ClearNibbleBit(image, 1, 0x1EF);
  WriteNibbles(image, 0x1FC, {0, 0});

  ChannelRecord record;
  DecodeChannel(image, CallRecordAddress, 0, record);
  DecodeChannel(image, Ch16RecordAddress, 0, record);
  EncodeChannel(image, Ch16Copy, 0, record);

  WriteNibbles(image, 0x1F7, {1});
  ClearNibbleBit(image, 2, 0x1F8);

  EncodeChannel16(image, Int16Record, true, 0, Int16Flags);
  EncodeChannel16(image, Usa16Record, false, 2, Usa16Flags);

  ChannelRecord wx1;
  wx1.Number = 1;
  wx1.Wx = true;
  wx1.TxInhibit = true;
  wx1.Inhibit = ReadNibbleBit(image, 3, Wx1Flags);
  wx1.LockOut = ReadNibbleBit(image, 0, Wx1Flags);
  EncodeChannel(image, Wx1Record, 0, wx1);
}
