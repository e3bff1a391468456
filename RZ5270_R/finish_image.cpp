#include "RZ5270_R/finish_image.h"

#include "L_RPF3/radio_image.h"
#include "RZ5270_R/channel_record.h"
#include "RZ5270_R/memory_map.h"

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
void EncodeChannel16(int address, bool international, int duplexBit, int flags) {
  ChannelRecord record;
  record.Number = 16;
  record.International = international;
  record.Duplex = ReadNibbleBit(duplexBit, Channel16Duplex);
  record.TxInhibit = ReadNibbleBit(2, flags);
  record.Inhibit = ReadNibbleBit(3, flags);
  record.LockOut = ReadNibbleBit(0, flags);
  record.LowPower = ReadNibbleBit(1, flags);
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
  EncodeChannel(Ch16Copy, 0, record);

  WriteNibbles(0x1F7, {1});
  ClearNibbleBit(2, 0x1F8);

  EncodeChannel16(Int16Record, true, 0, Int16Flags);
  EncodeChannel16(Usa16Record, false, 2, Usa16Flags);

  ChannelRecord wx1;
  wx1.Number = 1;
  wx1.Wx = true;
  wx1.TxInhibit = true;
  wx1.Inhibit = ReadNibbleBit(3, Wx1Flags);
  wx1.LockOut = ReadNibbleBit(0, Wx1Flags);
  EncodeChannel(Wx1Record, 0, wx1);
}
