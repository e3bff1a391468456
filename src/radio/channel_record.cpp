// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/channel_record.h"

#include "core/radio_image.h"

namespace {
int Nibble(const std::string& nibbles, int i) {
  // i is not checked against the length, so callers must read enough nibbles first.
  return static_cast<unsigned char>(nibbles[i]);
}

// A decoded flag: -1 when the bit of value is set, else 0.
int FlagOf(int value, int bit) {
  return (value >> bit) & 1 ? -1 : 0;
}

// An encoded flag: 1 for any non-zero value.
int BitOf(int flag) {
  // Lets callers set a flag to true or 1 as well as to the decoded -1.
  return flag != 0 ? 1 : 0;
}

// The record is filled in even when the checksum fails; the result alone tells. WX, inhibit,
// scrambler, lock-out and low power have no place in this form and stay 0 from the reset.
bool DecodeDscRecord(ImageState& image, int address, int checksumAddress, ChannelRecord& record) {
  const std::string nibbles = ReadNibbles(image, address, 4);
  record = ChannelRecord{};
  // The number is a binary byte here, unlike the decimal digits of the 5-nibble record: channel 70
  // is 4, 6. The stored 0xFF of an invalid number comes out above 140 and so as -1 again.
  record.Number = 16 * Nibble(nibbles, 2) + Nibble(nibbles, 3);
  if (record.Number > 140) record.Number = -1;
  const int m = Nibble(nibbles, 0);
  record.International = FlagOf(m, 3);
  record.Duplex = FlagOf(m, 2);
  record.ASuffix = FlagOf(m, 1);
  // The stored bit is inverted: 1 means the channel may transmit.
  record.TxInhibit = FlagOf(m, 0) != 0 ? 0 : -1;
  return ChecksumOk(nibbles + ReadNibbles(image, checksumAddress, 2));
}

// Sets every field of record, so a reused one carries nothing over from the record decoded before
// it.
void DecodeRecord(ImageState& image, int address, ChannelRecord& record) {
  const std::string nibbles = ReadNibbles(image, address, 5);
  const int tens = Nibble(nibbles, 2), units = Nibble(nibbles, 3);
  record.Number = -1;
  if (tens < 10 && units < 10) {
    // Decimal digits with the hundred in bit 0 of nibble 1: 116 is that bit, then 1 and 6. The
    // digits can reach 199, hence the second limit.
    record.Number = 10 * tens + units + ((Nibble(nibbles, 1) & 1) != 0 ? 100 : 0);
    if (record.Number > 140) record.Number = -1;
  }
  record.Scrambler = FlagOf(Nibble(nibbles, 4), 3);
  record.Duplex = FlagOf(Nibble(nibbles, 4), 2);
  record.International = FlagOf(Nibble(nibbles, 1), 3);
  record.Wx = FlagOf(Nibble(nibbles, 1), 2);
  record.ASuffix = FlagOf(Nibble(nibbles, 1), 1);
  record.Inhibit = FlagOf(Nibble(nibbles, 0), 3);
  record.TxInhibit = FlagOf(Nibble(nibbles, 0), 2);
  record.LowPower = FlagOf(Nibble(nibbles, 0), 1);
  record.LockOut = FlagOf(Nibble(nibbles, 0), 0);
}

// The CALL channel cannot be locked out; the CH16 record must hold a plain
// channel number without lock-out, WX, scrambler or duplex. Records that
// break these rules are corrected in the image when they are read.
void RepairRecord(ImageState& image, int address, ChannelRecord& record) {
  // Only the lock-out goes; the rest of the CALL record is written back as decoded.
  if (address == CallRecordAddress && record.LockOut != 0) {
    record.LockOut = 0;
    EncodeChannel(image, address, 0, record);
  }
  if (address == Ch16RecordAddress && (record.Number < 0 || record.LockOut != 0 || record.Wx != 0 ||
                                       record.Scrambler != 0 || record.Duplex != 0)) {
    // One broken rule resets the whole record, so inhibit, low power, the plan and the A suffix
    // are lost too.
    record = ChannelRecord{};
    record.Number = 16;
    EncodeChannel(image, address, 0, record);
  }
}

void EncodeDscRecord(ImageState& image, int address, int checksumAddress,
                     const ChannelRecord& record) {
  const int m = 8 * BitOf(record.International) + 4 * BitOf(record.Duplex) +
                2 * BitOf(record.ASuffix) + (record.TxInhibit != 0 ? 0 : 1);
  const int number = record.Number & 0xFF;  // -1 is stored as 0xFF
  WriteNibbles(
      image, address,
      {static_cast<char>(m), 0, static_cast<char>(number >> 4), static_cast<char>(number & 0x0F)});
  // The complement brings the three bytes to 255 mod 256, as ChecksumOk wants. INT 70 with
  // transmit allowed has m = 9: 144 + 70 = 214, so the checksum is 41, stored as 2, 9. Nibble 1 is
  // written as 0 and needs no term.
  const int checksum = ~(16 * m + number) & 0xFF;
  WriteNibbles(image, checksumAddress,
               {static_cast<char>(checksum >> 4), static_cast<char>(checksum & 15)});
}

void EncodeRecord(ImageState& image, int address, const ChannelRecord& record) {
  const bool hundreds = record.Number >= 100;
  // The two digits hold 0-99, so 116 is stored as 16 with the hundreds bit set.
  const int n = hundreds ? record.Number - 100 : record.Number;
  // The last nibble is read from the image before the write because its bits 1-0 have no field in
  // ChannelRecord and would otherwise be cleared.
  const std::string nibbles = {
      static_cast<char>(8 * BitOf(record.Inhibit) + 4 * BitOf(record.TxInhibit) +
                        2 * BitOf(record.LowPower) + BitOf(record.LockOut)),
      static_cast<char>(8 * BitOf(record.International) + 4 * BitOf(record.Wx) +
                        2 * BitOf(record.ASuffix) + (hundreds ? 1 : 0)),
      static_cast<char>((n / 10) & 15),
      static_cast<char>((n % 10) & 15),  // -1 gives units 15, which reads back as -1
      static_cast<char>((Nibble(ReadNibbles(image, address + 4, 1), 0) & 3) +
                        8 * BitOf(record.Scrambler) + 4 * BitOf(record.Duplex)),
  };
  WriteNibbles(image, address, nibbles);
}

// Channel numbers with a plan prefix on the CHANNEL cell.
bool HasPlanPrefix(int number) {
  // The negative codes ChannelText uses for unreadable channels fall outside both ranges, so their
  // texts get no plan.
  return (number >= 1 && number <= 28) || (number >= 60 && number <= 88);
}

// value must fit in three characters, or the count of blanks wraps round to a huge size.
std::string RightAligned3(int value) {
  const std::string digits = std::to_string(value);
  return std::string(3 - digits.size(), ' ') + digits;
}

// The three-character name of channel 0-140.
std::string ChannelName(int number) {
  return ChannelNames().substr(3 * static_cast<size_t>(number), 3);
}
}  // namespace

bool IsDscRecord(int address) {
  return address == DscmRecordAddress || address == DscsRecordAddress;
}

bool ChecksumOk(const std::string& nibbles) {
  int sum = 0;
  // Writing i + 1 < size avoids subtracting from an unsigned size, so an empty string is handled
  // and gives false. An odd last nibble is left out of the sum.
  for (size_t i = 0; i + 1 < nibbles.size(); i += 2)
    sum = (sum + 16 * Nibble(nibbles, static_cast<int>(i)) +
           Nibble(nibbles, static_cast<int>(i + 1))) %
          256;
  return sum == 255;
}

bool DecodeChannel(ImageState& image, int address, int checksumAddress, ChannelRecord& record) {
  if (IsDscRecord(address)) return DecodeDscRecord(image, address, checksumAddress, record);
  DecodeRecord(image, address, record);
  RepairRecord(image, address, record);
  // Comes after the repair, so a CALL record written back there keeps its stored number. This -1
  // reaches only the caller's record, not the image.
  if (record.Wx != 0 && (record.Number < 1 || record.Number > 10)) record.Number = -1;
  return true;
}

void EncodeChannel(ImageState& image, int address, int checksumAddress,
                   const ChannelRecord& record) {
  if (IsDscRecord(address))
    EncodeDscRecord(image, address, checksumAddress, record);
  else
    EncodeRecord(image, address, record);
}

// The decode result is ignored, as a wrong checksum is what gets replaced. The round trip also
// zeroes nibble 1 and turns a number above 140 into 0xFF.
void RefreshDscChecksum(ImageState& image, int address, int checksumAddress) {
  ChannelRecord record;
  DecodeChannel(image, address, checksumAddress, record);
  EncodeChannel(image, address, checksumAddress, record);
}

std::string ChannelText(int address, const ChannelRecord& record, bool ok) {
  // v is the number to show or a code for why there is none: -1 for an invalid number, -2 for
  // duplex on an A or FREE channel, -3 for a bad checksum, which outranks the others.
  int v = record.Number;
  if (!ok)
    v = -3;
  else if (record.Duplex != 0 && (record.ASuffix != 0 || record.Number > LastNumberedChannel))
    v = -2;
  // Inhibit hides whatever the number part would have said, including "No.?" and "pat?".
  if (record.Inhibit != 0) return "INHIBIT ";
  std::string number;
  if (v >= 0 && v <= 140 && record.Wx != 0)
    number = RightAligned3(v) + " ";
  else if (v >= 0 && v <= 140)
    number = ChannelName(v) + (record.ASuffix != 0 ? "A" : " ");
  else
    number = v == -1 ? "No.?" : v == -2 ? "pat?" : "sum?";
  // Every prefix and every number part is four characters, which keeps the text at eight: "INT "
  // and " 16 " give "INT  16 ".
  std::string prefix = "    ";
  if (record.Wx != 0)
    prefix = "WX  ";
  else if (HasPlanPrefix(v) && address != Ch16RecordAddress)
    prefix = record.International != 0 ? "INT " : "USA ";
  return prefix + number;
}

namespace {
std::string BuildChannelNameTable() {
  std::string table;
  for (int i = 0; i <= LastNumberedChannel; ++i) {
    std::string name = RightAligned3(i);
    // Numbers below 10 get a leading zero, so channel 5 is " 05"; longer numbers already have a
    // digit here.
    if (name[1] == ' ') name[1] = '0';
    table += name;
  }
  // A name's place is its channel number, F1 being 117 and P9 140, so reordering these would
  // rename channels in stored records.
  table += " F1 F2 F3 F4 F5 F6 F7 L1 L2 L3 C1 C2 C3 C4 E1 P1 P2 P3 P4 P5 P6 P7 P8 P9";
  return table;
}
}  // namespace

const std::string& ChannelNames() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::string Table = BuildChannelNameTable();
  return Table;
}
