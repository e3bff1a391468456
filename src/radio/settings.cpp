// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/settings.h"

#include <cstdint>

#include "base/text.h"
#include "core/radio_image.h"
#include "radio/channel_record.h"
#include "radio/fixed_point.h"

namespace {
using enum SettingForm;

// Every COMMON (100, 110) and EXPERT (120, 130) setting, one row each:
// where its value lives, how it is stored and shown, its choices or the
// typed values it accepts, and what it holds. A pair (column code, row) not
// listed is absent.
constexpr Setting Settings[] = {
    // DSC ID
    {100, 0, Identifier, 0x2F6, 0x375, "", 0, 0,
     "the vessel's MMSI followed by 0, which its DSC calls send", "MMSI then 0"},
    // DSC TX on DUPch
    {100, 1, OneBit, 0x1EF, 0, InhibitAcceptList, 0, 1,
     "whether DSC calls may be sent on a duplex channel"},
    // SENSOR MODE
    {100, 2, OneBit, 0x1F8, 0, SensorModeList, 0, 1, "the sensor mode of DSC calls"},
    // INDIVIDUAL ADDR
    {100, 3, Identifier, 0x1C0, 0x1CA, "", 0, 0, "the address of individual DSC calls"},
    // ATIS ID
    {100, 4, Identifier, 0x276, 0x377, "", 0, 0,
     "the ATIS identifier, sent after each transmission"},
    // ATIS INTERVAL
    {100, 5, AtisInterval, 0x004, 0, "", 1, 999, "the ATIS interval"},
    // TX without ATIS
    {100, 6, OneBit, 0x086, 0, InhibitAcceptList, 0, 1,
     "whether the radio may transmit without an ATIS ID"},
    // T.O.T (Sec)
    {110, 0, Tot, 0x1B5, 0, "", 1, 999, "the time-out timer: the longest transmission, in seconds"},
    // BEEP
    {110, 1, OneBit, 0x1FF, 1, OffOnList, 0, 1, "the key beep"},
    // POWER SAVE
    {110, 2, OneBit, 0x1FF, 0, OffOnList, 0, 1, "the power save mode"},
    // LCD BACKLIGHT
    {110, 3, Backlight, 0x1FB, 0, BacklightList, 0, 3, "the brightness of the display's light"},
    // WX ALERT
    {110, 4, OneBit, 0x1FE, 3, OffOnList, 0, 1, "the weather alert"},
    // SCRAMBLER CODE
    {110, 5, Byte, 0x1F5, 0, "", 0, 127, "the code of the voice scrambler"},
    // U TIME DIFFER, minutes
    {110, 6, TimeDiffer, 0x00C, 0, "", -780, 780,
     "the local time's difference from UTC, in hours and minutes"},
    // SCAN FUNCTION
    {120, 0, OneBit, 0x1FF, 3, EnableDisableList, 0, 1, "whether the scan function may be used"},
    // SCAN MODE
    {120, 1, OneBit, 0x1FE, 1, ScanModeList, 0, 1, "normal scanning or scanning with priority"},
    // SCAN TIMER
    {120, 2, OneBit, 0x1FE, 0, OffOnList, 0, 1, "the scan timer"},
    // DUAL/TRI MODE
    {120, 3, OneBit, 0x1FE, 2, DualTriList, 0, 1, "dual watch or tri-watch"},
    // AMPLITUDE 1300Hz
    {120, 4, Byte, 0x008, 0, "", 0, 100, "the level of the 1300 Hz signalling tone"},
    // AMPLITUDE 2100Hz
    {120, 5, Byte, 0x00A, 0, "", 0, 100, "the level of the 2100 Hz signalling tone"},
    // WATCH TIMER(ms)
    {120, 6, Byte, 0x1CE, 0, "", 1, 255, "the watch timer, in milliseconds"},
    // SCAN MODE, SETMODE
    {130, 1, OneBit, 0x1ED, 1, AppearList, 0, 1, "whether SCAN MODE appears in the set mode"},
    // SCAN TIMER, SETMODE
    {130, 2, OneBit, 0x1ED, 2, AppearList, 0, 1, "whether SCAN TIMER appears in the set mode"},
    // DUAL/TRI MODE, SETMODE
    {130, 3, OneBit, 0x1ED, 0, AppearList, 0, 1, "whether DUAL/TRI MODE appears in the set mode"},
};

// As wide as one list item, so an absent cell or an unknown item still fills its ten characters.
const std::string BlankValue(10, ' ');

int NibbleAt(const std::string& nibbles, size_t i) {
  // A nibble string holds the values 0 to 15 themselves, not hexadecimal characters; the cast
  // keeps a char from being read as negative.
  return static_cast<unsigned char>(nibbles[i]);
}

// The nibbles as one hexadecimal number, most significant first.
std::int32_t NibbleValue(const std::string& nibbles) {
  std::int32_t value = 0;
  // Nibbles 0, 1, 2, 12 give 300. The callers pass at most six nibbles, which fit the 32-bit
  // result.
  for (size_t i = 0; i < nibbles.size(); ++i) value = 16 * value + NibbleAt(nibbles, i);
  return value;
}

// value as count hexadecimal nibbles, most significant first.
std::string HexNibbles(std::int64_t value, int count) {
  // Filled from the last nibble back, so a small value keeps leading zeros and a large one loses
  // its upper bits: 300 in two nibbles becomes 2, 12, which reads back as 44.
  std::string nibbles(static_cast<size_t>(count), '\0');
  for (int i = count - 1; i >= 0; --i, value >>= 4)
    nibbles[static_cast<size_t>(i)] = static_cast<char>(value & 15);
  return nibbles;
}

std::string RightAligned(const std::string& text) {
  return AlignDecimal(text, 10, 0, ".");
}
}  // namespace

// The pointer leads into the constant table, so it stays valid for the whole run and is not the
// caller's to free.
const Setting* FindSetting(int columnCode, int row) {
  for (const Setting& setting : Settings)
    if (setting.ColumnCode == columnCode && setting.Row == row) return &setting;
  return nullptr;
}

std::string SettingList(int columnCode, int row) {
  const Setting* setting = FindSetting(columnCode, row);
  return setting != nullptr ? setting->List : "";
}

std::string SettingText(ImageState& image, int columnCode, int row) {
  const Setting* setting = FindSetting(columnCode, row);
  if (setting == nullptr) return BlankValue;
  // Sub is a bit number for OneBit and a checksum address for Identifier; the other forms ignore
  // it.
  const int address = setting->Address, sub = setting->Sub;
  switch (setting->Form) {
    case OneBit:
      return OneBitSettingText(image, setting->List, sub, address);
    case Backlight:
      return LcdBacklightText(image, address);
    case Identifier:
      return IdentifierText(image, address, sub);
    case AtisInterval:
      return AtisIntervalText(image, address);
    case Tot:
      return TotText(image, address);
    case Byte:
      return ByteSettingText(image, address);
    case TimeDiffer:
      return TimeDifferText(image, address);
  }
  return BlankValue;
}

std::string ChoiceText(const std::string& list, int item) {
  // With the OFF/ON list, item 1 starts at 10 and gives " ON       ", while item 2 starts at 20,
  // the list's end, and gives blanks.
  const size_t start = 10 * static_cast<size_t>(item);
  if (item < 0 || start >= list.size()) return BlankValue;
  return list.substr(start, 10);
}

std::string OneBitSettingText(ImageState& image, const std::string& list, int bit,
                              int nibbleAddress) {
  // The bit itself is the item number, so the list's first item must be the meaning of a clear
  // bit: for SCAN FUNCTION that is ENABLE.
  return ChoiceText(list, ReadNibbleBit(image, bit, nibbleAddress));
}

std::string LcdBacklightText(ImageState& image, int nibbleAddress) {
  // The mask drops bits 3-2, which are not part of this setting, and keeps the item within the
  // list's four: nibble 14 shows item 2.
  return ChoiceText(BacklightList, NibbleAt(ReadNibbles(image, nibbleAddress, 1), 0) & 3);
}

std::string IdentifierText(ImageState& image, int nibbleAddress, int checksumAddress) {
  const std::string digits = ReadNibbles(image, nibbleAddress, 10);
  // Tested before the checksum, so a nibble of 11 to 15 shows as illegal even when the checksum
  // fails too.
  for (char d : digits)
    if (static_cast<unsigned char>(d) > 10) return " Illegal  ";
  // Any failing checksum shows as OFF, not just the zeros that StoreIdentifierOff writes.
  if (!ChecksumOk(digits + ReadNibbles(image, checksumAddress, 2))) return " OFF      ";
  std::string text = digits;
  for (char& d : text) d = static_cast<char>('0' + d);  // a 10 shows as ':'
  return text;
}

std::string AtisIntervalText(ImageState& image, int nibbleAddress) {
  // The stored number is ten times the interval, and the division drops any remainder: 300 to 309
  // all show 30.
  return RightAligned(std::to_string(NibbleValue(ReadNibbles(image, nibbleAddress, 4)) / 10));
}

std::string TotText(ImageState& image, int nibbleAddress) {
  const std::string nibbles = ReadNibbles(image, nibbleAddress, 6);
  // The first nibble alone decides OFF. No accepted time can clash with it, since 999 seconds is
  // stored as 999000, hexadecimal 0F3E58, whose first nibble is 0.
  if (NibbleAt(nibbles, 0) == 15) return RightAligned("OFF");
  return RightAligned(std::to_string(NibbleValue(nibbles) / 1000));
}

std::string ByteSettingText(ImageState& image, int nibbleAddress) {
  return RightAligned(std::to_string(NibbleValue(ReadNibbles(image, nibbleAddress, 2))));
}

std::string TimeDifferText(ImageState& image, int nibbleAddress) {
  const std::string n = ReadNibbles(image, nibbleAddress, 4);
  // The first nibble also carries the sign, so 8 and 9 are negative differences with an hour tens
  // digit of 0 or 1. A 10 there passes this test but gives at least 20 hours, which the range test
  // below refuses.
  for (char d : n)
    if (static_cast<unsigned char>(d) > 10) return " Illegal  ";
  // Nibbles 8, 5, 3, 0 give 5 hours and 30 minutes with the sign bit set, shown as -5:30.
  const int hours = 10 * (NibbleAt(n, 0) & 7) + NibbleAt(n, 1);
  const int minutes = 10 * NibbleAt(n, 2) + NibbleAt(n, 3);
  if (hours > 13 || minutes > 59) return " Illegal  ";
  return RightAligned(HoursAndMinutes((NibbleAt(n, 0) & 8) != 0, hours, minutes));
}

std::string HoursAndMinutes(bool negative, int hours, int minutes) {
  // The sign comes separately because zero hours cannot carry one: half an hour behind is "-0:30".
  std::string text = negative ? "-" : "";
  text += std::to_string(hours) + (minutes < 10 ? ":0" : ":");
  text += std::to_string(minutes);
  return text;
}

void StoreOneBitSetting(ImageState& image, int bit, int nibbleAddress, int item) {
  // Settings share nibbles: BEEP, POWER SAVE and SCAN FUNCTION are all bits of 0x1FF, so just the
  // one bit is written.
  WriteNibbleBit(image, bit, nibbleAddress, item);
}

void StoreLcdBacklight(ImageState& image, int nibbleAddress, int item) {
  WriteNibbleBit(image, 0, nibbleAddress, item & 1);
  // For items 2 and 3 this passes 2, not 1, so it relies on any nonzero value setting the bit.
  WriteNibbleBit(image, 1, nibbleAddress, item & 2);
}

bool StoreIdentifier(ImageState& image, int nibbleAddress, int checksumAddress,
                     const std::string& digits) {
  // Checked before the first write, so that a refused entry leaves both the digits and the
  // checksum as they were.
  if (digits.size() != 10 || !AllDigits(digits)) return false;
  std::string nibbles = digits;
  int sum = 0;
  for (size_t i = 0; i < 10; ++i) nibbles[i] = static_cast<char>(digits[i] - '0');
  // Each pair of digits counts as one hexadecimal byte: 1234567890 adds 18, 52, 86, 120 and 144 to
  // 420, which leaves 164, and the checksum 91 is stored as nibbles 5, 11.
  for (size_t i = 0; i < 10; i += 2) sum = (sum + 16 * nibbles[i] + nibbles[i + 1]) % 256;
  WriteNibbles(image, nibbleAddress, nibbles);
  WriteNibbles(image, checksumAddress, HexNibbles(255 - sum, 2));
  return true;
}

void StoreIdentifierOff(ImageState& image, int nibbleAddress, int checksumAddress) {
  // These are nibbles of value 0, not "0" characters. Ten zeros entered as an identifier would get
  // checksum 255, so the checksum of 0 is what tells OFF apart.
  WriteNibbles(image, nibbleAddress, std::string(10, '\0'));
  WriteNibbles(image, checksumAddress, std::string(2, '\0'));
}

void StoreAtisInterval(ImageState& image, int nibbleAddress, int interval) {
  // Four nibbles hold intervals up to 6553; beyond that the upper bits would be lost. The wider
  // type keeps the product from overflowing first.
  WriteNibbles(image, nibbleAddress, HexNibbles(10 * static_cast<std::int64_t>(interval), 4));
}

void StoreTot(ImageState& image, int nibbleAddress, int seconds) {
  // 60 seconds becomes 60000, stored as nibbles 0, 0, 14, 10, 6, 0.
  WriteNibbles(image, nibbleAddress, HexNibbles(1000 * static_cast<std::int64_t>(seconds), 6));
}

void StoreTotOff(ImageState& image, int nibbleAddress) {
  WriteNibbles(image, nibbleAddress, std::string(6, '\x0F'));
}

void StoreByteSetting(ImageState& image, int nibbleAddress, int value) {
  // Two nibbles hold 0 to 255, and just the low eight bits of a larger value would be kept.
  WriteNibbles(image, nibbleAddress, HexNibbles(value, 2));
}

void StoreTimeDiffer(ImageState& image, int nibbleAddress, int minutes) {
  // Split without the sign, because the remainder of a negative number would be negative and no
  // valid digit.
  const int magnitude = minutes < 0 ? -minutes : minutes;
  const int hours = magnitude / 60, rest = magnitude % 60;
  WriteNibbles(image, nibbleAddress,
               {static_cast<char>((hours / 10) & 15), static_cast<char>(hours % 10),
                static_cast<char>(rest / 10), static_cast<char>(rest % 10)});
  // Must come after the digits, whose write replaces the whole first nibble: -330 minutes is
  // written as 0, 5, 3, 0, then becomes 8, 5, 3, 0.
  WriteNibbleBit(image, 3, nibbleAddress, minutes < 0);
}
