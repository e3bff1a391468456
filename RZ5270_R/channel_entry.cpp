/*
 * Reads, steps and stores the channel of a memory channel row. A typed text goes through
 * ReadTypedChannel, which brings it into the cell's form or refuses it, and then through
 * ApplyChannelText, which changes the row's record. AcceptChannel runs both steps for a batch
 * caller. At the keyboard ChannelCellEntry only settles the text, and its caller has to apply it.
 * What a row may hold depends on its record address, so the same text can be accepted on one row
 * and refused on another.
 */
#include "RZ5270_R/channel_entry.h"

#include <cctype>

#include "L_RPF3/keyboard.h"
#include "L_RPF3/line_editor.h"
#include "L_RPF3/program_state.h"
#include "L_RPF3/screen.h"
#include "L_RPF3/text.h"
#include "RZ5270_R/channel_record.h"
#include "RZ5270_R/memory_map.h"
#include "RZ5270_R/typed_fields.h"

namespace {

constexpr int ItemWidth = 8;
const std::string EntryChars = "0123456789AFLCEPINTUSAPRVWX INHIBIT";

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The CALL, CH16 and DSC rows cannot be switched off; CH16 and the DSC rows
// cannot hold a weather channel either.
bool RefusesInhibit(int address) {
  return address == CallRecordAddress || address == Ch16RecordAddress || IsDscRecord(address);
}

bool RefusesWeather(int address) {
  return address == Ch16RecordAddress || IsDscRecord(address);
}

// The four-character number part of a typed channel: blank, two digits
// at least, then "A" or a blank (" 05 ", " 05A", "116 ").
std::string NumberPart(const std::string& typed) {
  // "5" becomes " 05 ", "5A" becomes " 05A" and "116" becomes "116 ". This fixed shape lets the
  // callers take the first three characters as the channel's name and the fourth as its suffix.
  std::string n = TrimBlanks(typed);
  if (n.empty() || n.back() != 'A') n += ' ';
  n = ("    " + n).substr(n.size());
  if (n[1] == ' ') n[1] = '0';
  return n;
}

// The number part of a plain or plan channel (after the prefix of s) and
// whether it names a channel.
ChannelEntry PlanChannel(const std::string& s, const std::string& prefix, std::string rest) {
  const std::string n = NumberPart(rest);
  // Only the three-character name is looked up, so "37A" passes as channel 37 and the "A" stays in
  // the text for ApplyChannelText.
  if (FindItemExact(ChannelNames(), n.substr(0, 3)) == 0) return {"", s + " names no channel"};
  return {prefix + n, ""};
}

ChannelEntry WeatherChannel(const std::string& s) {
  // "WX 10" leaves " 10 " and becomes "WX   10 ". A bare "WX" has no number, counts as 0 and is
  // refused.
  const std::string n = NumberPart(s.substr(2));
  const int v = static_cast<int>(TextValue(n));
  if (v < 1 || v > 10) return {"", s + " is no WX channel: they are WX 1 to WX 10"};
  return {"WX  " + n, ""};
}

std::string TypedChannelEntry(std::string& text, const std::string& key, int address, int row,
                              int column) {
  std::string buffer(text.size(), ' ');
  int cursor = 1;
  if (std::isdigit(static_cast<unsigned char>(key[0])) && !Contains(text, "INHIBIT")) {
    // A digit keeps the plan prefix: "USA" and 7 start "USA 7".
    buffer.replace(0, 3, text.substr(0, 3));
    // Cursor places count from 1: the prefix fills places 1 to 3, place 4 stays blank and the
    // digit lands on place 5.
    cursor = 5;
  }
  int scroll = 1;
  std::string k = key;
  Locate(row, column);
  int width = static_cast<int>(text.size());
  EditLine(buffer, width, width, cursor, scroll, k, PrintableChars());
  // Any other ending key drops what was typed and leaves text as it was.
  if (k != Key::Enter) return k;
  const ChannelEntry entry = ReadTypedChannel(buffer, address);
  // The empty key tells the caller that this row cannot hold such a channel. A text that merely
  // names no channel keeps the old cell text and still returns Enter, so the caller goes on with
  // the old channel.
  if (entry.RowRefuses) return "";
  if (!entry.Text.empty()) text = entry.Text;
  return k;
}

}  // namespace

ChannelEntry ReadTypedChannel(const std::string& typed, int address) {
  const std::string s = UpperCase(TrimBlanks(typed));
  if (s.starts_with("INHIBIT")) {
    if (RefusesInhibit(address))
      return {"", "the CALL, CH16 and DSC rows cannot be inhibited", true};
    return {"INHIBIT ", ""};
  }
  if (s.starts_with("WX")) {
    if (RefusesWeather(address)) return {"", "the CH16 and DSC rows take no WX channel", true};
    return WeatherChannel(s);
  }
  if (s.starts_with("INT") || s.starts_with("USA"))
    return PlanChannel(s, s.substr(0, 3) + " ", s.substr(3));
  // With no plan prefix the number is what follows the first blank, or the whole text when there
  // is none. The blank prefix makes ApplyChannelText leave the record's International value alone.
  const size_t blank = s.find(' ');
  return PlanChannel(s, "   ", blank == std::string::npos ? s : s.substr(blank + 1));
}

EntryOutcome AcceptChannel(const SheetCell& cell, const std::string& text) {
  const CellLocation loc = CellAddress(cell.Sheet, cell.ColumnCode, cell.Row, cell.Expert);
  if (cell.ColumnCode != ChannelColumn) return Refused("the cell holds no channel");
  const std::string typed = TrimBlanks(text);
  // Surrounding blanks are already trimmed and do not count towards the length.
  if (typed.size() > static_cast<size_t>(ItemWidth))
    return Refused(typed + " is longer than " + std::to_string(ItemWidth) + " characters");
  if (typed.find_first_not_of(PrintableChars()) != std::string::npos)
    return Refused(typed + " holds a character that cannot be typed");
  const ChannelEntry entry = ReadTypedChannel(typed, loc.Address);
  // Both a row's refusal and an unknown channel come out here with EndsEdit false; the row's own
  // RowRefuses is not passed on.
  if (entry.Text.empty()) return Refused(entry.Reason);
  const int checksum = ChecksumAddressOf(loc);
  if (!ApplyChannelText(entry.Text, loc.Address, checksum))
    return Refused(typed + " is no WX channel: they are WX 1 to WX 10", true);
  return Stored(cell);
}

// The length must stay a multiple of ItemWidth, because ChannelCellEntry divides by it to count
// and cut the items.
std::string ChannelChoices(int address) {
  switch (address) {
    case CallRecordAddress:
      return "USA  09      37AINT  16 ";
    case Ch16RecordAddress:
      return "     16 ";
    case DscmRecordAddress:
      return "INT  70 USA  70 ";
    case DscsRecordAddress:
      return "INT  16 USA  16 ";
    default:
      return "INT  16 USA  16 WX    1 INHIBIT ";
  }
}

std::string ChannelCellEntry(std::string& text, const std::string& key, int address) {
  const std::string choices = ChannelChoices(address);
  const int count = static_cast<int>(choices.size()) / ItemWidth;
  // The cursor is noted before the text is written, since writing moves it and the typed entry
  // must open at the cell's left end.
  const int row = Console.CursorRow, column = Console.CursorColumn;
  WriteText(text);

  if (key == Key::Space || key == Key::Backspace) {
    // Item index from 0; a text that is no choice steps to the first or
    // the last item.
    int p = FindItemExact(choices, text);
    // On the CALL row "     37A" is found at place 9, which is item 1: Space goes on to item 2 and
    // Backspace back to item 0. From item 2, Space wraps to item 0.
    int item = p == 0 ? -1 : (p - 1) / ItemWidth;
    if (key == Key::Space)
      item = item < 0 || item + 1 >= count ? 0 : item + 1;
    else
      item = item <= 0 ? count - 1 : item - 1;
    text = choices.substr(item * ItemWidth, ItemWidth);
    return key;
  }
  if (key == Key::Esc || key == Key::Enter || !KeyInSet(key, EntryChars)) return key;
  return TypedChannelEntry(text, key, address, row, column);
}

bool ApplyChannelText(const std::string& text, int address, int checksumAddress) {
  ChannelRecord record;
  // The record is decoded first because the branches below set just some of its fields; the rest,
  // such as Duplex under INHIBIT, are written back as they were.
  DecodeChannel(address, checksumAddress, record);
  // The number part is the tail of the text: "USA  72 " gives " 72 ", whose first three characters
  // are the name.
  const std::string last4 = text.size() >= 4 ? text.substr(text.size() - 4) : text;
  if (Contains(text, "INHIBIT")) {
    // Set flags are -1 and clear ones 0. An inhibited record is left as international channel 16.
    record.Inhibit = -1;
    record.International = -1;
    record.Number = 16;
    record.Wx = 0;
    record.ASuffix = 0;
  } else if (TrimBlanks(last4) != "") {
    record.Inhibit = 0;
    const std::string c = last4.substr(0, 3);
    if (Contains(text, "WX")) {
      int v = static_cast<int>(TextValue(c));
      // This return comes before EncodeChannel, so the changes made to record so far never reach
      // the image.
      if (v < 1 || v > 10) return false;
      record.Number = v;
      record.Wx = -1;
      record.ASuffix = 0;
      record.Duplex = 0;
    } else {
      int p = FindItemExact(ChannelNames(), c);
      // An unknown name also leaves the image as it was, but gives true so that the editor does
      // not stop.
      if (p == 0) return true;
      // Names are three characters long and places count from 1, so place 217 gives number 72.
      record.Number = (p - 1) / 3;
      record.Wx = 0;
      // The suffix is taken up to number 116; above that a final "A" has no effect. Duplex is
      // cleared for a suffixed channel and for numbers above 116, and otherwise keeps its decoded
      // value.
      record.ASuffix = record.Number <= 116 && text.back() == 'A' ? -1 : 0;
      if (record.ASuffix || record.Number > 116) record.Duplex = 0;
      if (Contains(text, "INT"))
        record.International = -1;
      else if (Contains(text, "USA"))
        record.International = 0;
    }
  }
  EncodeChannel(address, checksumAddress, record);
  return true;
}
