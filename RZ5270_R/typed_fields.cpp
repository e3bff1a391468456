#include "RZ5270_R/typed_fields.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "L_RPF3/keyboard.h"
#include "L_RPF3/line_editor.h"
#include "L_RPF3/paths.h"
#include "L_RPF3/screen.h"
#include "RZ5270_R/cell_text.h"
#include "RZ5270_R/fixed_point.h"
#include "RZ5270_R/settings.h"

namespace {

const std::string Digits = "0123456789";
const std::string Blanks10(10, ' ');

// The frequencies the FREE channels accept, in hertz.
constexpr int LowestFrequency = 100000000;
constexpr int HighestFrequency = 199995000;

// One number per (column, row) of the COMMON and EXPERT sheets.
constexpr int Field(int columnCode, int row) {
  return columnCode * 100 + row;
}

bool AllBlank(const std::string& text) {
  return TrimBlanks(text).empty();
}

// Ten blanks over the cell, so the old value is gone while typing.
void ClearCell(const CellEdit& cell) {
  Locate(cell.row, cell.column);
  WriteText(Blanks10);
}

// The entry box: empty, integerDigits (+ point + fractionDigits) wide and
// right-aligned in the cell. Returns the typed text; key ends as the key
// that ended the entry.
std::string EntryBox(const CellEdit& cell, int integerDigits, int fractionDigits,
                     const std::string& allowed, std::string& key) {
  int size = fractionDigits > 0 ? integerDigits + 1 + fractionDigits : integerDigits;
  std::string box(size, ' ');
  int cursor = 1, scroll = 1;
  Locate(cell.row, cell.column + cell.width - size);
  EditLine(box, size, size, cursor, scroll, key, allowed);
  return box;
}

// A box of digits only, ended by Enter and not blank: its number, else -1.
int DigitBoxValue(const CellEdit& cell, std::string& key) {
  std::string box = EntryBox(cell, 3, 0, Digits, key);
  if (key != Key::Enter || AllBlank(box)) return -1;
  return static_cast<int>(TextValue(box));
}

void EditFrequency(const CellEdit& cell, bool receive, std::string& key) {
  std::string box = EntryBox(cell, 3, 5, "." + Digits, key);
  if (key != Key::Enter) return;
  int hz = ParseFixedPoint(box, 6);
  if (hz < LowestFrequency || hz > HighestFrequency) return;
  StoreFrequency(cell.location.address, receive ? hz - RxFrequencyOffset : hz);
}

// Ten digits or OFF; Space and Backspace swap OFF and "0000000000".
void EditIdentifier(const CellEdit& cell, std::string& text, std::string& key) {
  if (key == Key::Space || key == Key::Backspace) {
    text = text.find("OFF") != std::string::npos ? "0000000000" : "OFF";
  } else if (KeyInSet(key, Digits + "OFF")) {
    text = Blanks10;
    int cursor = 1, scroll = 1;
    Locate(cell.row, cell.column);
    EditLine(text, 10, 10, cursor, scroll, key, PrintableChars());
  } else {
    return;
  }
  if (!IsStoreKey(key)) return;
  if (UpperCase(TrimBlanks(text)) == "OFF")
    StoreIdentifierOff(cell.location.address, cell.location.sub);
  else
    StoreIdentifier(cell.location.address, cell.location.sub, text);
}

void EditAtisInterval(const CellEdit& cell, std::string& key) {
  ClearCell(cell);
  int n = DigitBoxValue(cell, key);
  if (n >= 1 && n <= 999) StoreAtisInterval(cell.location.address, n);
}

// Seconds 1-999 or OFF; Space and Backspace swap OFF and 300.
void EditTot(const CellEdit& cell, const std::string& text, std::string& key) {
  std::string entry;
  if (key == Key::Space || key == Key::Backspace) {
    entry = text.find("OFF") != std::string::npos ? "300" : "OFF";
  } else if (KeyInSet(key, Digits + "OFF")) {
    ClearCell(cell);
    entry = EntryBox(cell, 3, 0, PrintableChars(), key);
  } else {
    return;
  }
  if (!IsStoreKey(key)) return;
  if (UpperCase(TrimBlanks(entry)) == "OFF") {
    StoreTotOff(cell.location.address);
    return;
  }
  if (entry.find_first_not_of(Digits + " ") != std::string::npos) return;
  int n = static_cast<int>(TextValue(entry));
  if (n >= 1 && n <= 999) StoreTot(cell.location.address, n);
}

// SCRAMBLER CODE, the amplitudes and WATCH TIMER(ms): one byte.
void EditByteSetting(const CellEdit& cell, int lowest, int highest, std::string& key) {
  int v = DigitBoxValue(cell, key);
  if (v >= lowest && v <= highest) StoreByteSetting(cell.location.address, v);
}

// Hours, a point or colon and two digits of minutes, optionally negative.
// Gives false for a minus sign after the first character.
bool EditTimeDiffer(const CellEdit& cell, std::string& key) {
  ClearCell(cell);
  std::string box = EntryBox(cell, 3, 2, ":.0123456789-", key);
  ReplaceChars(box, ":", ".", true);
  if (key != Key::Enter || AllBlank(box)) return true;
  double v = TextValue(box);
  if (std::fabs(v) > 13) return true;
  double t = std::trunc(v);
  // The fraction is read as minutes: 5.30 is 5 hours 30 minutes.
  long m = std::lround(t * 60 + (v - t) * 100);
  std::string typed = box.substr(box.find_first_not_of(' '));
  if (typed.find('-', 1) != std::string::npos) return false;
  if (std::labs(m) <= 780) StoreTimeDiffer(cell.location.address, static_cast<int>(m));
  return true;
}

}  // namespace

bool IsStoreKey(const std::string& key) {
  return key == Key::Enter || key == Key::Space || key == Key::Backspace;
}

// Only the key is folded to upper case, so letters in set must be upper case to match: "o" is
// found in "OFF".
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
      // Each digit weighs a tenth of the one before. The sum is binary floating point, so callers
      // needing exact fractions must round.
      value += (s[i] - '0') * scale;
      scale /= 10;
    }
  }
  return negative ? -value : value;
}

bool EditTypedField(int columnCode, int row, const CellEdit& cell, std::string& text,
                    std::string& key) {
  if (columnCode == RxFrequencyColumn || columnCode == TxFrequencyColumn) {
    EditFrequency(cell, columnCode == RxFrequencyColumn, key);
    return true;
  }
  switch (Field(columnCode, row)) {
    case Field(CommonLeftColumn, 0):
    case Field(CommonLeftColumn, 3):
    case Field(CommonLeftColumn, 4):
      EditIdentifier(cell, text, key);
      break;
    case Field(CommonLeftColumn, 5):
      EditAtisInterval(cell, key);
      break;
    case Field(CommonRightColumn, 0):
      EditTot(cell, text, key);
      break;
    case Field(CommonRightColumn, 5):
      EditByteSetting(cell, 0, 127, key);
      break;
    case Field(CommonRightColumn, 6):
      return EditTimeDiffer(cell, key);
    case Field(ConditionColumn, 4):
    case Field(ConditionColumn, 5):
      EditByteSetting(cell, 0, 100, key);
      break;
    case Field(ConditionColumn, 6):
      EditByteSetting(cell, 1, 255, key);
      break;
    default:
      break;
  }
  return true;
}
