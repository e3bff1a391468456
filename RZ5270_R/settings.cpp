/*
 * Converts the COMMON and EXPERT settings between their nibbles in the image and the text shown in
 * a cell. SettingText looks up the cell's form in kSettings and passes the address, and where
 * needed sub, to the reader for that form; the cell editors call the matching Store function
 * directly. Numbers lie most significant nibble first, and some are scaled by 10 or 1000. Apart
 * from StoreIdentifier, the Store functions do not check their values, so the caller must apply
 * the limits first.
 */
#include "RZ5270_R/settings.h"

#include <cstdint>

#include "L_RPF3/radio_image.h"
#include "RZ5270_R/channel_record.h"
#include "RZ5270_R/fixed_point.h"

namespace {
enum class Form { OneBit, Backlight, Identifier, AtisInterval, Tot, Byte, TimeDiffer };

// list holds the ten-character choices of a cell laid end to end. EditCell treats a cell with a
// non-empty list as a choice and hands the others to typed entry.
struct Setting {
  int columnCode, row;
  Form form;
  const char* list;
};

constexpr Setting kSettings[] = {
    {100, 0, Form::Identifier, ""},
    {100, 1, Form::OneBit, InhibitAcceptList},
    {100, 2, Form::OneBit, SensorModeList},
    {100, 3, Form::Identifier, ""},
    {100, 4, Form::Identifier, ""},
    {100, 5, Form::AtisInterval, ""},
    {100, 6, Form::OneBit, InhibitAcceptList},
    {110, 0, Form::Tot, ""},
    {110, 1, Form::OneBit, OffOnList},
    {110, 2, Form::OneBit, OffOnList},
    {110, 3, Form::Backlight, BacklightList},
    {110, 4, Form::OneBit, OffOnList},
    {110, 5, Form::Byte, ""},
    {110, 6, Form::TimeDiffer, ""},
    {120, 0, Form::OneBit, EnableDisableList},
    {120, 1, Form::OneBit, ScanModeList},
    {120, 2, Form::OneBit, OffOnList},
    {120, 3, Form::OneBit, DualTriList},
    {120, 4, Form::Byte, ""},
    {120, 5, Form::Byte, ""},
    {120, 6, Form::Byte, ""},
    {130, 1, Form::OneBit, AppearList},
    {130, 2, Form::OneBit, AppearList},
    {130, 3, Form::OneBit, AppearList},
};

const Setting* FindSetting(int columnCode, int row) {
  for (const Setting& setting : kSettings)
    if (setting.columnCode == columnCode && setting.row == row) return &setting;
  return nullptr;
}

const std::string kBlankValue(10, ' ');

int NibbleAt(const std::string& nibbles, size_t i) {
  return static_cast<unsigned char>(nibbles[i]);
}

// The nibbles as one hexadecimal number, most significant first.
std::int32_t NibbleValue(const std::string& nibbles) {
  // The widest field read this way has six nibbles, at most 16777215; eight nibbles could overflow
  // the 32-bit value.
  std::int32_t value = 0;
  for (size_t i = 0; i < nibbles.size(); ++i) value = 16 * value + NibbleAt(nibbles, i);
  return value;
}

// value as count hexadecimal nibbles, most significant first.
std::string HexNibbles(std::int64_t value, int count) {
  // Filled from the last nibble backwards, so bits beyond count nibbles are dropped: 3000 in four
  // nibbles is 0, 11, 11, 8, while 256 in two would become 0, 0.
  std::string nibbles(static_cast<size_t>(count), '\0');
  for (int i = count - 1; i >= 0; --i, value >>= 4)
    nibbles[static_cast<size_t>(i)] = static_cast<char>(value & 15);
  return nibbles;
}

std::string RightAligned(const std::string& text) {
  return AlignDecimal(text, 10, 0, ".");
}
}  // namespace

std::string SettingList(int columnCode, int row) {
  const Setting* setting = FindSetting(columnCode, row);
  return setting != nullptr ? setting->list : "";
}

// loc must come from CellAddress for the same column and row, since the form found here decides
// whether loc.sub is a bit number or a checksum address.
std::string SettingText(int columnCode, int row, const CellLocation& loc) {
  const Setting* setting = FindSetting(columnCode, row);
  if (setting == nullptr) return kBlankValue;
  switch (setting->form) {
    case Form::OneBit:
      return OneBitSettingText(setting->list, loc.sub, loc.address);
    case Form::Backlight:
      return LcdBacklightText(loc.address);
    case Form::Identifier:
      return IdentifierText(loc.address, loc.sub);
    case Form::AtisInterval:
      return AtisIntervalText(loc.address);
    case Form::Tot:
      return TotText(loc.address);
    case Form::Byte:
      return ByteSettingText(loc.address);
    case Form::TimeDiffer:
      return TimeDifferText(loc.address);
  }
  return kBlankValue;
}

std::string ChoiceText(const std::string& list, int item) {
  const size_t start = 10 * static_cast<size_t>(item);
  // An item past the end shows as blanks; without this test substr would throw for a start beyond
  // the list.
  if (item < 0 || start >= list.size()) return kBlankValue;
  return list.substr(start, 10);
}

std::string OneBitSettingText(const std::string& list, int bit, int nibbleAddress) {
  return ChoiceText(list, ReadNibbleBit(bit, nibbleAddress));
}

std::string LcdBacklightText(int nibbleAddress) {
  // Only the low two bits select the item, and StoreLcdBacklight changes only those two.
  return ChoiceText(BacklightList, NibbleAt(ReadNibbles(nibbleAddress, 1), 0) & 3);
}

// Digits are checked before the checksum, so a field with a nibble above 10 shows as Illegal even
// when its checksum is wrong too. OFF means legal digits with a failing checksum.
std::string IdentifierText(int nibbleAddress, int checksumAddress) {
  const std::string digits = ReadNibbles(nibbleAddress, 10);
  for (char d : digits)
    if (static_cast<unsigned char>(d) > 10) return " Illegal  ";
  if (!ChecksumOk(digits + ReadNibbles(checksumAddress, 2))) return " OFF      ";
  std::string text = digits;
  for (char& d : text) d = static_cast<char>('0' + d);  // a 10 shows as ':'
  return text;
}

std::string AtisIntervalText(int nibbleAddress) {
  return RightAligned(std::to_string(NibbleValue(ReadNibbles(nibbleAddress, 4)) / 10));
}

std::string TotText(int nibbleAddress) {
  const std::string nibbles = ReadNibbles(nibbleAddress, 6);
  // A first nibble of 15 alone means OFF. The longest time the editor accepts, 999 seconds, is
  // stored as 999000 or 0x0F3E58, whose first nibble is 0, so the two cannot be confused.
  if (NibbleAt(nibbles, 0) == 15) return RightAligned("OFF");
  return RightAligned(std::to_string(NibbleValue(nibbles) / 1000));
}

std::string ByteSettingText(int nibbleAddress) {
  return RightAligned(std::to_string(NibbleValue(ReadNibbles(nibbleAddress, 2))));
}

std::string TimeDifferText(int nibbleAddress) {
  const std::string n = ReadNibbles(nibbleAddress, 4);
  for (char d : n)
    if (static_cast<unsigned char>(d) > 10) return " Illegal  ";
  // The first nibble holds the sign in bit 3 and the tens of hours below it: 8, 5, 3, 0 reads as
  // -5:30.
  const int hours = 10 * (NibbleAt(n, 0) & 7) + NibbleAt(n, 1);
  const int minutes = 10 * NibbleAt(n, 2) + NibbleAt(n, 3);
  if (hours > 13 || minutes > 59) return " Illegal  ";
  const std::string sign = (NibbleAt(n, 0) & 8) != 0 ? "-" : "";
  const std::string mm = std::string(minutes < 10 ? "0" : "") + std::to_string(minutes);
  return RightAligned(sign + std::to_string(hours) + ":" + mm);
}

void StoreOneBitSetting(int bit, int nibbleAddress, int item) {
  WriteNibbleBit(bit, nibbleAddress, item);
}

void StoreLcdBacklight(int nibbleAddress, int item) {
  WriteNibbleBit(0, nibbleAddress, item & 1);
  WriteNibbleBit(1, nibbleAddress, item & 2);
}

// Refuses anything but ten decimal digits before writing, so the image stays unchanged on false.
// The checksum is 255 minus the sum of the digit pairs taken as bytes: "1234567890" sums to 420,
// or 164 modulo 256, leaving 91, stored as 5, 11.
bool StoreIdentifier(int nibbleAddress, int checksumAddress, const std::string& digits) {
  if (digits.size() != 10 || digits.find_first_not_of("0123456789") != std::string::npos)
    return false;
  std::string nibbles = digits;
  int sum = 0;
  for (size_t i = 0; i < 10; ++i) nibbles[i] = static_cast<char>(digits[i] - '0');
  for (size_t i = 0; i < 10; i += 2) sum = (sum + 16 * nibbles[i] + nibbles[i + 1]) % 256;
  WriteNibbles(nibbleAddress, nibbles);
  WriteNibbles(checksumAddress, HexNibbles(255 - sum, 2));
  return true;
}

// StoreIdentifier would give ten zeros the checksum 255, so the zero checksum written here sets
// OFF apart from the identifier "0000000000".
void StoreIdentifierOff(int nibbleAddress, int checksumAddress) {
  WriteNibbles(nibbleAddress, std::string(10, '\0'));
  WriteNibbles(checksumAddress, std::string(2, '\0'));
}

void StoreAtisInterval(int nibbleAddress, int interval) {
  // Stored in tenths of the shown unit, which AtisIntervalText divides out again: 999 becomes
  // 9990, nibbles 2, 7, 0, 6.
  WriteNibbles(nibbleAddress, HexNibbles(10 * static_cast<std::int64_t>(interval), 4));
}

void StoreTot(int nibbleAddress, int seconds) {
  // 300 seconds become 300000, nibbles 0, 4, 9, 3, 14, 0. The product is formed in 64 bits so that
  // it cannot overflow an int.
  WriteNibbles(nibbleAddress, HexNibbles(1000 * static_cast<std::int64_t>(seconds), 6));
}

void StoreTotOff(int nibbleAddress) {
  WriteNibbles(nibbleAddress, std::string(6, '\x0F'));
}

void StoreByteSetting(int nibbleAddress, int value) {
  WriteNibbles(nibbleAddress, HexNibbles(value, 2));
}

void StoreTimeDiffer(int nibbleAddress, int minutes) {
  const int magnitude = minutes < 0 ? -minutes : minutes;
  const int hours = magnitude / 60, rest = magnitude % 60;
  WriteNibbles(nibbleAddress, {static_cast<char>((hours / 10) & 15), static_cast<char>(hours % 10),
                               static_cast<char>(rest / 10), static_cast<char>(rest % 10)});
  // Must follow WriteNibbles, which replaces the whole first nibble and would erase the sign. For
  // -330 minutes the nibbles 0, 5, 3, 0 become 8, 5, 3, 0.
  WriteNibbleBit(3, nibbleAddress, minutes < 0);
}
