#include "RZ5270_R/finish_image.h"

#include "L_RPF3/radio_image.h"
#include "RZ5270_R/channel_record.h"
#include "RZ5270_R/memory_map.h"

namespace {
// Derived records of channel 16 of each plan and of WX channel 1.
constexpr int kInt16Record = 0x1A0;
constexpr int kUsa16Record = 0x1A5;
constexpr int kWx1Record = 0x1B0;
constexpr int kCh16Copy = 0x1F0;
// Where the flags those records are built from lie.
constexpr int kChannel16Duplex = 0x020;
constexpr int kInt16Flags = 0x110;
constexpr int kUsa16Flags = 0x210;
constexpr int kWx1Flags = 0x18D;

// Channel 16 of one plan, with that plan's duplex bit and channel flags.
void EncodeChannel16(int address, bool international, int duplexBit, int flags) {
  ChannelRecord record;
  record.number = 16;
  record.international = international;
  record.duplex = ReadNibbleBit(duplexBit, kChannel16Duplex);
  record.txInhibit = ReadNibbleBit(2, flags);
  record.inhibit = ReadNibbleBit(3, flags);
  record.lockOut = ReadNibbleBit(0, flags);
  record.lowPower = ReadNibbleBit(1, flags);
  EncodeChannel(address, 0, record);
}
}  // namespace

void FinishImage() {
  WriteNibbles(0x000, {5, 10, 6, 9});
  WriteNibbles(0x1AF, {15});
  ClearNibbleBit(1, 0x1EF);
  WriteNibbles(0x1FC, {0, 0});

  ChannelRecord record;
  DecodeChannel(CallRecordAddress, 0, record);
  DecodeChannel(Ch16RecordAddress, 0, record);
  EncodeChannel(kCh16Copy, 0, record);

  WriteNibbles(0x1F7, {1});
  ClearNibbleBit(2, 0x1F8);

  EncodeChannel16(kInt16Record, true, 0, kInt16Flags);
  EncodeChannel16(kUsa16Record, false, 2, kUsa16Flags);

  ChannelRecord wx1;
  wx1.number = 1;
  wx1.wx = true;
  wx1.txInhibit = true;
  wx1.inhibit = ReadNibbleBit(3, kWx1Flags);
  wx1.lockOut = ReadNibbleBit(0, kWx1Flags);
  EncodeChannel(kWx1Record, 0, wx1);
}
