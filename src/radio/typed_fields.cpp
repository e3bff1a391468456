// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/typed_fields.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "base/lists.h"
#include "base/text.h"
#include "radio/cell_text.h"
#include "radio/fixed_point.h"
#include "radio/memory_map.h"
#include "radio/settings.h"

namespace {

// The frequencies the FREE channels accept, in hertz.
constexpr int LowestFrequency = 100000000;
constexpr int HighestFrequency = 199995000;

bool IsFrequency(int columnCode) {
  return columnCode == RxFrequencyColumn || columnCode == TxFrequencyColumn;
}

}  // namespace

EntryBoxForm BoxFormOf(int columnCode, int row) {
  if (IsFrequency(columnCode)) return {3, 5, "." + DecimalDigits};
  const Setting* setting = FindSetting(columnCode, row);
  switch (setting != nullptr ? setting->Form : SettingForm::OneBit) {
    case SettingForm::Identifier:
      return {10, 0, PrintableChars(), false, "0000000000"};
    case SettingForm::AtisInterval:
      return {3, 0, DecimalDigits, true};
    case SettingForm::Tot:
      return {3, 0, PrintableChars(), true, "300"};
    case SettingForm::Byte:
      return {3, 0, DecimalDigits};
    case SettingForm::TimeDiffer:
      return {3, 2, ":.0123456789-", true};
    default:
      return {};
  }
}

int BoxSize(const EntryBoxForm& form) {
  return form.FractionDigits > 0 ? form.IntegerDigits + 1 + form.FractionDigits
                                 : form.IntegerDigits;
}

namespace {

// "100" for 100000000 Hz, "199.995" for 199995000 Hz.
std::string MhzLimit(int hertz) {
  std::string text = TrimBlanks(MhzText(hertz));
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

// "-13:00" for -780 minutes.
std::string TimeLimit(int minutes) {
  const int magnitude = std::abs(minutes);
  return HoursAndMinutes(minutes < 0, magnitude / 60, magnitude % 60);
}

// The range check of a typed number, with the limit it breaks.
bool InRange(int value, int lowest, int highest, const std::string& typed, const std::string& unit,
             EntryOutcome& refusal) {
  if (value < lowest) refusal = Refused(typed + " is below " + std::to_string(lowest) + unit);
  if (value > highest) refusal = Refused(typed + " is above " + std::to_string(highest) + unit);
  return value >= lowest && value <= highest;
}

EntryOutcome AcceptFrequency(ImageState& image, const SheetCell& cell, int address,
                             const std::string& typed) {
  const int hz = ParseFixedPoint(typed, 6);
  if (hz < 0) return Refused(typed + " is not a frequency in MHz");
  if (hz < LowestFrequency)
    return Refused(typed + " is below " + MhzLimit(LowestFrequency) + " MHz");
  if (hz > HighestFrequency)
    return Refused(typed + " is above " + MhzLimit(HighestFrequency) + " MHz");
  const bool receive = cell.ColumnCode == RxFrequencyColumn;
  if (!StoreFrequency(image, address, receive ? hz - RxFrequencyOffset : hz))
    return Refused(typed + " MHz cannot be stored");
  return Stored(image, cell);
}

// "ten digits or OFF", with what the digits are where the setting says it.
std::string IdentifierValues(const Setting& setting) {
  const std::string digitsAre = setting.DigitsAre;
  return "ten digits" + (digitsAre.empty() ? "" : " (" + digitsAre + ")") + " or OFF";
}

EntryOutcome AcceptIdentifier(ImageState& image, const SheetCell& cell, const Setting& setting,
                              const std::string& typed) {
  if (UpperCase(typed) == "OFF")
    StoreIdentifierOff(image, setting.Address, setting.Sub);
  else if (!StoreIdentifier(image, setting.Address, setting.Sub, typed))
    return Refused(typed + " is not " + IdentifierValues(setting));
  return Stored(image, cell);
}

// Seconds or OFF.
EntryOutcome AcceptTot(ImageState& image, const SheetCell& cell, const Setting& setting,
                       const std::string& typed) {
  if (UpperCase(typed) == "OFF") {
    StoreTotOff(image, setting.Address);
    return Stored(image, cell);
  }
  if (typed.find_first_not_of(DecimalDigits + " ") != std::string::npos)
    return Refused(typed + " is not a number of seconds or OFF");
  EntryOutcome refusal;
  const int n = static_cast<int>(TextValue(typed));
  if (!InRange(n, setting.Lowest, setting.Highest, typed, " seconds", refusal)) return refusal;
  StoreTot(image, setting.Address, n);
  return Stored(image, cell);
}

// ATIS INTERVAL and the byte settings: a number in the setting's range.
EntryOutcome AcceptCount(ImageState& image, const SheetCell& cell, const Setting& setting,
                         const std::string& typed) {
  EntryOutcome refusal;
  const int n = static_cast<int>(TextValue(typed));
  if (!InRange(n, setting.Lowest, setting.Highest, typed, "", refusal)) return refusal;
  if (setting.Form == SettingForm::AtisInterval)
    StoreAtisInterval(image, setting.Address, n);
  else
    StoreByteSetting(image, setting.Address, n);
  return Stored(image, cell);
}

// Hours, a point or colon and two digits of minutes, optionally negative.
EntryOutcome AcceptTimeDiffer(ImageState& image, const SheetCell& cell, const Setting& setting,
                              const std::string& typed) {
  std::string box = typed;
  ReplaceChars(box, ":", ".", true);
  const std::string limit =
      typed + " is more than " + std::to_string(setting.Highest / 60) + " hours from UTC";
  const double v = TextValue(box);
  if (std::fabs(v) > setting.Highest / 60) return Refused(limit);
  const double t = std::trunc(v);
  // The fraction is read as minutes: 5.30 is 5 hours 30 minutes.
  const long m = std::lround(t * 60 + (v - t) * 100);
  if (box.find('-', 1) != std::string::npos)
    return Refused("a minus sign may only stand first in " + typed, true);
  if (std::labs(m) > setting.Highest) return Refused(limit);
  StoreTimeDiffer(image, setting.Address, static_cast<int>(m));
  return Stored(image, cell);
}

}  // namespace

bool KeyInSet(const std::string& key, const std::string& set) {
  return key.size() == 1 &&
         set.find(static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])))) !=
             std::string::npos;
}

double TextValue(const std::string& text) {
  std::string s = RemoveBlanks(text);
  size_t i = 0;
  bool negative = i < s.size() && s[i] == '-';
  if (negative) ++i;
  double value = 0;
  for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i)
    value = value * 10 + (s[i] - '0');
  if (i < s.size() && s[i] == '.') {
    double scale = 0.1;
    for (++i; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) {
      value += (s[i] - '0') * scale;
      scale /= 10;
    }
  }
  return negative ? -value : value;
}

bool IsTypedField(int columnCode, int row) {
  return BoxSize(BoxFormOf(columnCode, row)) > 0;
}

int TypedFieldWidth(int columnCode, int row) {
  return BoxSize(BoxFormOf(columnCode, row));
}

std::string TypedFieldValues(int columnCode, int row) {
  if (IsFrequency(columnCode))
    return MhzLimit(LowestFrequency) + " to " + MhzLimit(HighestFrequency) + " MHz";
  const Setting* setting = FindSetting(columnCode, row);
  if (setting == nullptr || !IsTypedField(columnCode, row)) return "";
  const std::string range =
      std::to_string(setting->Lowest) + " to " + std::to_string(setting->Highest);
  switch (setting->Form) {
    case SettingForm::Identifier:
      return IdentifierValues(*setting);
    case SettingForm::Tot:
      return range + " seconds or OFF";
    case SettingForm::TimeDiffer:
      return TimeLimit(setting->Lowest) + " to " + TimeLimit(setting->Highest) + " (h:mm or h.mm)";
    default:
      return range;
  }
}

EntryOutcome AcceptTypedField(ImageState& image, const SheetCell& cell, const std::string& text) {
  const EntryBoxForm form = BoxFormOf(cell.ColumnCode, cell.Row);
  const CellLocation loc = CellAddress(image, cell.Sheet, cell.ColumnCode, cell.Row, cell.Expert);
  if (BoxSize(form) == 0) return Refused("the cell takes no typed value");
  const std::string typed = TrimBlanks(text);
  if (typed.empty()) return Refused("an empty entry stores nothing");
  if (typed.size() > static_cast<size_t>(BoxSize(form)))
    return Refused(typed + " is longer than " + std::to_string(BoxSize(form)) + " characters");
  for (char c : typed)
    if (c != ' ' && !KeyInSet(std::string(1, c), form.Allowed))
      return Refused(typed + ": the field does not take " + std::string(1, c));
  if (IsFrequency(cell.ColumnCode)) return AcceptFrequency(image, cell, loc.Address, typed);
  const Setting& setting = *FindSetting(cell.ColumnCode, cell.Row);
  switch (setting.Form) {
    case SettingForm::Identifier:
      return AcceptIdentifier(image, cell, setting, typed);
    case SettingForm::Tot:
      return AcceptTot(image, cell, setting, typed);
    case SettingForm::TimeDiffer:
      return AcceptTimeDiffer(image, cell, setting, typed);
    default:
      return AcceptCount(image, cell, setting, typed);
  }
}
