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
// Both limits pass the range check themselves, as AcceptFrequency refuses only what lies strictly
// outside them.
constexpr int HighestFrequency = 199995000;

bool IsFrequency(int columnCode) {
  return columnCode == RxFrequencyColumn || columnCode == TxFrequencyColumn;
}

}  // namespace

EntryBoxForm BoxFormOf(int columnCode, int row) {
  if (IsFrequency(columnCode)) return {3, 5, "." + DecimalDigits};
  const Setting* setting = FindSetting(columnCode, row);
  // A cell without a setting is treated like a one-bit one and falls to the default, an empty form
  // whose box size of 0 marks it as not typed. The other methods rely on this: a box size above 0
  // on a column that is no frequency proves that the setting exists.
  switch (setting != nullptr ? setting->Form : SettingForm::OneBit) {
    case SettingForm::Identifier:
      return {10, 0, PrintableChars(), false, "0000000000"};
    case SettingForm::AtisInterval:
      return {3, 0, DecimalDigits, true};
    case SettingForm::Tot:
      // The box admits letters because "OFF" is typed into it too, so AcceptTot has to sort out
      // the other characters itself.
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
  // The point takes a place of its own: 3 and 5 digits make a box of 9, and the 3 and 2 of a time
  // make 6, just enough for "-13:00".
  return form.FractionDigits > 0 ? form.IntegerDigits + 1 + form.FractionDigits
                                 : form.IntegerDigits;
}

namespace {

// "100" for 100000000 Hz, "199.995" for 199995000 Hz.
std::string MhzLimit(int hertz) {
  std::string text = TrimBlanks(MhzText(hertz));
  while (text.back() == '0') text.pop_back();
  // The zeros have to go first, since only then can the point be last: "100.000" becomes "100."
  // and then "100". The point also keeps the loop above from eating the zeros of the whole number.
  if (text.back() == '.') text.pop_back();
  return text;
}

// "-13:00" for -780 minutes.
std::string TimeLimit(int minutes) {
  // The sign is passed on separately because it would be lost with zero hours: -30 minutes is 0
  // hours and 30 minutes, negative.
  const int magnitude = std::abs(minutes);
  return HoursAndMinutes(minutes < 0, magnitude / 60, magnitude % 60);
}

// "ten digits or OFF", with what the digits are where the setting says it.
std::string IdentifierValues(const Setting& setting) {
  const std::string digitsAre = setting.DigitsAre;
  return "ten digits" + (digitsAre.empty() ? "" : " (" + digitsAre + ")") + " or OFF";
}

EntryOutcome RefusedSayingForms(const std::string& why, const SheetCell& cell) {
  return Refused(why + ": the field takes " + TypedFieldValues(cell.ColumnCode, cell.Row));
}

// The range check of a typed number, with the limit it breaks; noun names
// the unit ("second"), none for a bare number.
bool InRange(int value, const Setting& setting, const std::string& typed, const std::string& noun,
             EntryOutcome& refusal) {
  // refusal is written only when a limit is broken, so callers may use it only after a false
  // result. Both limits are themselves in range.
  if (value < setting.Lowest)
    refusal = Refused(typed + " is below " + CountOf(setting.Lowest, noun));
  if (value > setting.Highest)
    refusal = Refused(typed + " is above " + CountOf(setting.Highest, noun));
  return value >= setting.Lowest && value <= setting.Highest;
}

EntryOutcome AcceptFrequency(ImageState& image, const SheetCell& cell, int address,
                             const std::string& typed) {
  // Six decimals of a MHz number make whole hertz: "145.5" gives 145500000. A negative result
  // means that the text could not be read.
  const int hz = ParseFixedPoint(typed, 6);
  if (hz < 0) return RefusedSayingForms(typed + " is not a frequency in MHz", cell);
  if (hz < LowestFrequency)
    return Refused(typed + " is below " + MhzLimit(LowestFrequency) + " MHz");
  if (hz > HighestFrequency)
    return Refused(typed + " is above " + MhzLimit(HighestFrequency) + " MHz");
  const bool receive = cell.ColumnCode == RxFrequencyColumn;
  // The receive column is stored lowered by RxFrequencyOffset, so the limits above are checked on
  // the frequency as typed, before the subtraction.
  if (!StoreFrequency(image, address, receive ? hz - RxFrequencyOffset : hz))
    return Refused(typed + " MHz cannot be stored");
  return Stored(image, cell);
}

// A number as a spreadsheet writes it in exponent form: "3.66123456E+09".
bool IsExponentForm(const std::string& text) {
  // For "3.66123456E+09" the mantissa becomes "366123456" without its point and the exponent "09"
  // without its sign; both must then be digits alone. "OFF" has no E and drops out at once.
  const size_t e = UpperCase(text).find('E');
  if (e == std::string::npos) return false;
  std::string mantissa = text.substr(0, e), exponent = text.substr(e + 1);
  if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) exponent.erase(0, 1);
  const size_t point = mantissa.find('.');
  if (point != std::string::npos) mantissa.erase(point, 1);
  return point != 0 && AllDigits(mantissa) && AllDigits(exponent);
}

// Nine digits are an MMSI; each identifier row has its own ten-digit form
// of one: the ATIS ID is 9 and the MMSI, the others the MMSI and 0. Said
// short enough for the status line, with the ten digits it would be.
EntryOutcome RefusedNineDigits(const Setting& setting, const std::string& mmsi) {
  // For the MMSI 123456789 the ATIS ID row suggests 9123456789 and the other rows 1234567890.
  if (setting.Row == AtisIdRow) return Refused("ten digits, 9 followed by the MMSI: 9" + mmsi);
  return Refused("ten digits, the MMSI followed by 0: " + mmsi + "0");
}

// Ten digits or OFF.
EntryOutcome AcceptIdentifier(ImageState& image, const SheetCell& cell, const Setting& setting,
                              const std::string& typed) {
  // Nine digits are caught before StoreIdentifier sees them, so that the user gets the ten-digit
  // form to type instead of the general refusal.
  if (UpperCase(typed) == "OFF")
    StoreIdentifierOff(image, setting.Address, setting.Sub);
  else if (typed.size() == 9 && AllDigits(typed))
    return RefusedNineDigits(setting, typed);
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
  // TextValue stops quietly at the first character it cannot use and would read "12A" as 12, so
  // other characters are refused before the conversion.
  if (typed.find_first_not_of(DecimalDigits + " ") != std::string::npos)
    return Refused(typed + " is not a number of seconds or OFF");
  EntryOutcome refusal;
  const int n = static_cast<int>(TextValue(typed));
  if (!InRange(n, setting, typed, "second", refusal)) return refusal;
  StoreTot(image, setting.Address, n);
  return Stored(image, cell);
}

// ATIS INTERVAL and the byte settings: a number in the setting's range.
EntryOutcome AcceptCount(ImageState& image, const SheetCell& cell, const Setting& setting,
                         const std::string& typed) {
  EntryOutcome refusal;
  // The boxes of these settings admit digits only and hold three of them, so the value is at most
  // 999 and needs no check for stray letters.
  const int n = static_cast<int>(TextValue(typed));
  if (!InRange(n, setting, typed, "", refusal)) return refusal;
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
  // TextValue knows only the point, so "5:30" has to become "5.30" before it is read.
  ReplaceChars(box, ":", ".", true);
  const std::string limit =
      typed + " is more than " + CountOf(setting.Highest / 60, "hour") + " from UTC";
  const double v = TextValue(box);
  if (std::fabs(v) > setting.Highest / 60) return Refused(limit);
  // trunc rounds towards zero, so hours and fraction keep the same sign: "-5.30" gives -5 and
  // -0.30, which make -300 - 30 = -330 minutes.
  const double t = std::trunc(v);
  // The fraction is read as minutes: 5.30 is 5 hours 30 minutes.
  const long m = std::lround(t * 60 + (v - t) * 100);
  // TextValue stops at a later minus sign and would read "5-30" as 5 hours. The search starts at
  // index 1 to let a leading one pass.
  if (box.find('-', 1) != std::string::npos)
    return Refused("a minus sign may only stand first in " + typed, true);
  // The hours check above does not cover the minutes: with a Highest of 780, "12.99" passes it but
  // comes to 720 + 99 = 819 minutes.
  if (std::labs(m) > setting.Highest) return Refused(limit);
  StoreTimeDiffer(image, setting.Address, static_cast<int>(m));
  return Stored(image, cell);
}

}  // namespace

bool KeyInSet(const std::string& key, const std::string& set) {
  // Only the key is turned to upper case, so letters in set must be capitals to match. Keys with
  // longer names never match, and the unsigned char cast keeps toupper defined for characters
  // above 127.
  return key.size() == 1 &&
         set.find(static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])))) !=
             std::string::npos;
}

double TextValue(const std::string& text) {
  // Blanks go first, so digits on both sides of one join up: "5 30" reads as 530.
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
      // Each further digit counts a tenth of the one before: "5.25" is 5 + 2 * 0.1 + 5 * 0.01.
      value += (s[i] - '0') * scale;
      scale /= 10;
    }
  }
  return negative ? -value : value;
}

bool IsTypedField(int columnCode, int row) {
  return BoxSize(BoxFormOf(columnCode, row)) > 0;
}

std::string TypedFieldValues(int columnCode, int row) {
  if (!IsTypedField(columnCode, row)) return "";
  if (IsFrequency(columnCode)) {
    const EntryBoxForm form = BoxFormOf(columnCode, row);
    return MhzLimit(LowestFrequency) + " to " + MhzLimit(HighestFrequency) + " MHz, at most " +
           CountOf(form.IntegerDigits, "digit") + " before the point and " +
           std::to_string(form.FractionDigits) + " after it";
  }
  // The pointer cannot be null here: the cell is typed and no frequency, and BoxFormOf gives such
  // a cell a box only when it finds a setting.
  const Setting& setting = *FindSetting(columnCode, row);
  const std::string range = std::to_string(setting.Lowest) + " to ";
  switch (setting.Form) {
    case SettingForm::Identifier:
      return IdentifierValues(setting);
    case SettingForm::Tot:
      return range + CountOf(setting.Highest, "second") + " or OFF";
    case SettingForm::TimeDiffer:
      return TimeLimit(setting.Lowest) + " to " + TimeLimit(setting.Highest) +
             " hours from UTC, the minutes after a colon or a point";
    default:
      return range + std::to_string(setting.Highest);
  }
}

EntryOutcome AcceptTypedField(ImageState& image, const SheetCell& cell, const std::string& text) {
  const EntryBoxForm form = BoxFormOf(cell.ColumnCode, cell.Row);
  if (BoxSize(form) == 0) return Refused("the cell takes no typed value");
  const std::string typed = TrimBlanks(text);
  if (typed.empty()) return RefusedSayingForms("an empty entry stores nothing", cell);
  const Setting* setting = FindSetting(cell.ColumnCode, cell.Row);
  const bool identifier = setting != nullptr && setting->Form == SettingForm::Identifier;
  // This check has to precede the length check: "3.66123456E+09" has 14 characters for a box of 10
  // and would only be called too long.
  if (identifier && IsExponentForm(typed))
    return Refused(typed +
                   " is a number in exponent form: a spreadsheet turned the digits into a "
                   "number; keep the column as text and give ten digits or OFF");
  if (typed.size() > static_cast<size_t>(BoxSize(form))) return LongerThan(typed, BoxSize(form));
  // Inner blanks pass even where the box does not list them; the number settings ignore them when
  // TextValue reads the text.
  for (char c : typed)
    if (c != ' ' && !KeyInSet(std::string(1, c), form.Allowed))
      return RefusedSayingForms(typed + ": the field does not take " + std::string(1, c), cell);
  const CellLocation loc = CellAddress(image, cell.Sheet, cell.ColumnCode, cell.Row, cell.Expert);
  // Frequencies leave before the switch, which dereferences setting; for the remaining typed cells
  // it is known to exist.
  if (IsFrequency(cell.ColumnCode)) return AcceptFrequency(image, cell, loc.Address, typed);
  switch (setting->Form) {
    case SettingForm::Identifier:
      return AcceptIdentifier(image, cell, *setting, typed);
    case SettingForm::Tot:
      return AcceptTot(image, cell, *setting, typed);
    case SettingForm::TimeDiffer:
      return AcceptTimeDiffer(image, cell, *setting, typed);
    default:
      return AcceptCount(image, cell, *setting, typed);
  }
}

EntryOutcome EnterTypedField(ImageState& image, const SheetCell& cell, const std::string& text) {
  const EntryBoxForm form = BoxFormOf(cell.ColumnCode, cell.Row);
  const std::string typed = TrimBlanks(text);
  // A blank is no key of a box that takes none: the box holds the rest.
  const std::string box = KeyInSet(" ", form.Allowed) ? typed : RemoveBlanks(typed);
  EntryOutcome outcome = AcceptTypedField(image, cell, box);
  // The inner refusal quotes the text without its blanks, which the user did not type that way, so
  // the original is put in front when the two differ.
  if (!outcome.Stored && box != typed)
    outcome.Text = typed + " reads as " + box + ": " + outcome.Text;
  return outcome;
}
