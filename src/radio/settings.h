// SPDX-License-Identifier: GPL-3.0-or-later
// COMMON and EXPERT settings: one table row per setting (where its value
// lives, its stored form, its choices and limits), the 10-character value
// texts and the stored forms the sheet editor writes.
#pragma once

#include <string>

#include "core/radio_image.h"
#include "radio/memory_map.h"

// Choice lists: items of 10 characters laid end to end.
inline constexpr const char* InhibitAcceptList = " INHIBIT   ACCEPT   ";
inline constexpr const char* SensorModeList = " DISTRESS INDIVIDUAL";
inline constexpr const char* OffOnList = " OFF       ON       ";
inline constexpr const char* BacklightList = " OFF       1         2         3         ";
inline constexpr const char* EnableDisableList = " ENABLE    DISABLE  ";
inline constexpr const char* ScanModeList = " NORMAL    PRIORITY ";
inline constexpr const char* DualTriList = " DUALWATCH TRI-WATCH";
inline constexpr const char* AppearList = " APPEAR    DISAPPEAR";

// How a setting's value is stored and shown.
enum class SettingForm { OneBit, Backlight, Identifier, AtisInterval, Tot, Byte, TimeDiffer };

// One setting, found by its column code (100 and 110 on COMMON, 120 and 130
// on EXPERT) and 0-based row.
struct Setting {
  int ColumnCode = 0;
  int Row = 0;
  SettingForm Form = SettingForm::OneBit;
  int Address = 0;        // nibble address of the value
  int Sub = 0;            // the bit of a one-bit choice; an identifier's checksum address
  const char* List = "";  // the choice list; empty for typed values
  // The values the editor accepts: the item numbers of a choice; seconds,
  // counts or bytes; minutes either side of UTC for U TIME DIFFER.
  int Lowest = 0;
  int Highest = 0;
  // What the setting holds, in words, for the help on a sheet.
  const char* Holds = "";
  // What the digits of an identifier are, where the sheet does not say it:
  // shown with the values it takes and with a refused entry.
  const char* DigitsAre = "";
};

// The rows of COMMON's left column that hold a vessel's identity, and the
// setting that needs one.
enum CommonIdentityRows : int {
  DscIdRow = 0,
  IndividualAddrRow = 3,
  AtisIdRow = 4,
  TxWithoutAtisRow = 6
};

// The setting of a COMMON or EXPERT cell, nullptr for a cell that has none.
const Setting* FindSetting(int columnCode, int row);

// The choice list of a COMMON or EXPERT cell, or an empty string when the
// cell is not a choice (a typed value or an absent row).
std::string SettingList(int columnCode, int row);

// The 10-character value text of a setting (ColumnCode 100-130), blanks
// for a cell with none. Reads only.
std::string SettingText(ImageState& image, int columnCode, int row);

// The value texts by stored form.
std::string ChoiceText(const std::string& list, int item);
std::string OneBitSettingText(ImageState& image, const std::string& list, int bit,
                              int nibbleAddress);
std::string LcdBacklightText(ImageState& image, int nibbleAddress);
std::string IdentifierText(ImageState& image, int nibbleAddress, int checksumAddress);
std::string AtisIntervalText(ImageState& image, int nibbleAddress);
std::string TotText(ImageState& image, int nibbleAddress);
std::string ByteSettingText(ImageState& image, int nibbleAddress);
std::string TimeDifferText(ImageState& image, int nibbleAddress);
// A time difference as U TIME DIFFER shows it: "-5:30".
std::string HoursAndMinutes(bool negative, int hours, int minutes);

// Stored forms. Range checks are the editor's; these store what they get.
// One-bit choice: item 0 or 1 becomes the bit.
void StoreOneBitSetting(ImageState& image, int bit, int nibbleAddress, int item);
// LCD BACKLIGHT item 0-3 into bits 1-0; bits 3-2 stay.
void StoreLcdBacklight(ImageState& image, int nibbleAddress, int item);
// Ten decimal digits and their checksum byte. Gives false and writes
// nothing unless digits is exactly ten characters "0"-"9".
bool StoreIdentifier(ImageState& image, int nibbleAddress, int checksumAddress,
                     const std::string& digits);
// OFF: ten 0 digits and checksum byte 0x00 (a failing checksum).
void StoreIdentifierOff(ImageState& image, int nibbleAddress, int checksumAddress);
// ATIS INTERVAL: 10 x interval as four hexadecimal nibbles (1-999 accepted
// by the editor).
void StoreAtisInterval(ImageState& image, int nibbleAddress, int interval);
// T.O.T: 1000 x seconds as six hexadecimal nibbles; OFF is six nibbles 15.
void StoreTot(ImageState& image, int nibbleAddress, int seconds);
void StoreTotOff(ImageState& image, int nibbleAddress);
// SCRAMBLER CODE, AMPLITUDE 1300Hz / 2100Hz, WATCH TIMER(ms): one byte.
void StoreByteSetting(ImageState& image, int nibbleAddress, int value);
// U TIME DIFFER in minutes (-780 to 780): hours and minutes as two digits
// each, sign in bit 3 of the first nibble.
void StoreTimeDiffer(ImageState& image, int nibbleAddress, int minutes);
