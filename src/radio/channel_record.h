// SPDX-License-Identifier: GPL-3.0-or-later
// Channel records of the memory sheet rows: the 5-nibble record, the DSC
// record with its checksum byte, the channel names and the CHANNEL text.
#pragma once

#include <string>

#include "core/radio_image.h"

// Nibble addresses of the records named by the memory map.
inline constexpr int MemoryChannelBase = 0x088;  // memory channel r at + 5 r
inline constexpr int CallRecordAddress = 0x1AA;
inline constexpr int Ch16RecordAddress = 0x1BB;
inline constexpr int DscmRecordAddress = 0x198;
inline constexpr int DscsRecordAddress = 0x19C;
inline constexpr int DscmChecksumAddress = 0x37B;
inline constexpr int DscsChecksumAddress = 0x37D;

// One decoded record. Flags are -1 (true) or 0 when decoded; any non-zero
// value counts as true when encoding. Number is -1 when not valid.
struct ChannelRecord {
  int Number = 0;
  int Wx = 0;
  int International = 0;
  int Duplex = 0;
  int ASuffix = 0;
  int TxInhibit = 0;
  int Inhibit = 0;
  int Scrambler = 0;
  int LockOut = 0;
  int LowPower = 0;
};

// True for the DSCM and DSCS record addresses, which use the DSC form.
bool IsDscRecord(int address);

// Nibbles read in pairs as bytes: true when the bytes add up to 255 mod 256.
bool ChecksumOk(const std::string& nibbles);

// Reads the record at address. DSC records check their checksum byte at
// checksumAddress (the result); other records ignore it and give true.
// Decoding the CALL or CH16 record repairs it in the image when it breaks
// their rules.
bool DecodeChannel(ImageState& image, int address, int checksumAddress, ChannelRecord& record);

// Writes record in the form the address selects, with the checksum byte
// for DSC records. Bits 1-0 of nibble +4 of a 5-nibble record are kept.
void EncodeChannel(ImageState& image, int address, int checksumAddress,
                   const ChannelRecord& record);

// Decodes the DSC record at address and encodes it again: a fresh checksum
// byte at checksumAddress, as every edit on a DSC row leaves it.
void RefreshDscChecksum(ImageState& image, int address, int checksumAddress);

// The 8-character CHANNEL cell text ("INT  16 ", "WX    1 ", "INHIBIT ").
std::string ChannelText(int address, const ChannelRecord& record, bool ok);

// The channel name table: 141 three-character names, channel c at
// characters 3c .. 3c + 2 (0-based). Channels 0 to LastNumberedChannel are
// named by their numbers and may be "A" channels; the FREE channels follow.
inline constexpr int LastNumberedChannel = 116;
const std::string& ChannelNames();
