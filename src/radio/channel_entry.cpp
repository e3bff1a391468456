// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/channel_entry.h"

#include <cctype>
#include <vector>

#include "base/lists.h"
#include "base/text.h"
#include "radio/channel_record.h"
#include "radio/memory_map.h"
#include "radio/typed_fields.h"

namespace {

// The weather channels a record may hold.
constexpr int FirstWx = 1, LastWx = 10;

bool IsWxNumber(int v) {
  return v >= FirstWx && v <= LastWx;
}

// "WX 1 to WX 10".
std::string WxChannels() {
  return "WX " + std::to_string(FirstWx) + " to WX " + std::to_string(LastWx);
}

std::string WxRefusal(const std::string& typed) {
  return typed + " is no WX channel: they are " + WxChannels();
}

// The FREE channels by their letters, a range per letter: "F1-F7", "L1-L3",
// "E1".
std::vector<std::string> FreeChannelGroups() {
  const std::string& names = ChannelNames();
  std::vector<std::string> groups;
  for (size_t i = 3 * (LastNumberedChannel + 1); i + 3 <= names.size(); i += 3) {
    const std::string name = TrimBlanks(names.substr(i, 3));
    if (!groups.empty() && groups.back()[0] == name[0])
      groups.back() = groups.back().substr(0, 2) + "-" + name;
    else
      groups.push_back(name);
  }
  return groups;
}

// The names of the FREE channels by their letters: "F1-F7, L1-L3, E1".
std::string FreeChannelNames() {
  return Join(FreeChannelGroups(), ", ");
}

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
  std::string n = TrimBlanks(typed);
  if (n.empty() || n.back() != 'A') n += ' ';
  n = ("    " + n).substr(n.size());
  if (n[1] == ' ') n[1] = '0';
  return n;
}

// The channels a CHANNEL cell of the record at address takes, in words;
// the numbers and the lettered ranges ("F1-F7") come from the name table.
std::string ChannelForms(int address) {
  std::vector<std::string> names = FreeChannelGroups();
  names.insert(names.begin(),
               "0 to " + std::to_string(LastNumberedChannel) + " (37A for an A channel)");
  std::string forms = "the cell takes a channel: ";
  for (size_t i = 0; i < names.size(); ++i)
    forms += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
  forms += ", with INT or USA before it to set the plan";
  if (!RefusesWeather(address)) forms += ", or " + WxChannels();
  if (!RefusesInhibit(address)) forms += ", or INHIBIT";
  return forms;
}

// The number part of a plain or plan channel (after the prefix of s) and
// whether it names a channel.
ChannelEntry PlanChannel(const std::string& s, const std::string& prefix, std::string rest,
                         int address) {
  const std::string n = NumberPart(rest);
  if (FindItemExact(ChannelNames(), n.substr(0, 3)) == 0)
    return {"", (s.empty() ? "an empty entry" : s) + " names no channel: " + ChannelForms(address)};
  return {prefix + n, ""};
}

ChannelEntry WeatherChannel(const std::string& s) {
  const std::string n = NumberPart(s.substr(2));
  if (!IsWxNumber(static_cast<int>(TextValue(n)))) return {"", WxRefusal(s)};
  return {"WX  " + n, ""};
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
    return PlanChannel(s, s.substr(0, 3) + " ", s.substr(3), address);
  const size_t blank = s.find(' ');
  return PlanChannel(s, "   ", blank == std::string::npos ? s : s.substr(blank + 1), address);
}

ChannelBox OpenChannelBox(const std::string& cellText, char firstKey) {
  ChannelBox box{std::string(cellText.size(), ' '), 1};
  if (std::isdigit(static_cast<unsigned char>(firstKey)) && !Contains(cellText, "INHIBIT")) {
    box.Text.replace(0, 3, cellText.substr(0, 3));
    box.Cursor = 5;
  }
  return box;
}

EntryOutcome AcceptChannel(ImageState& image, const SheetCell& cell, const std::string& text) {
  const CellLocation loc = CellAddress(image, cell.Sheet, cell.ColumnCode, cell.Row, cell.Expert);
  if (cell.ColumnCode != ChannelColumn) return Refused("the cell holds no channel");
  const std::string typed = TrimBlanks(text);
  if (typed.size() > static_cast<size_t>(ChannelItemWidth))
    return LongerThan(typed, ChannelItemWidth);
  if (typed.find_first_not_of(PrintableChars()) != std::string::npos)
    return Refused(typed + " holds a character that cannot be typed");
  // The keys go into the box they open on the cell as it shows now (a copy:
  // showing the CALL and CH16 rows repairs their records).
  ImageState shown = image;
  ChannelBox box = OpenChannelBox(Stored(shown, cell).Text, typed.empty() ? ' ' : typed[0]);
  const int room = ChannelItemWidth - (box.Cursor - 1);
  if (typed.size() > static_cast<size_t>(room))
    return Refused(typed + " is longer than the " + CountOf(room, "character") +
                   " a channel number takes");
  box.Text.replace(static_cast<size_t>(box.Cursor - 1), typed.size(), typed);
  const ChannelEntry entry = ReadTypedChannel(box.Text, loc.Address);
  const std::string read = TrimBlanks(box.Text);
  if (entry.Text.empty())
    return Refused(read == typed ? entry.Reason
                                 : typed + " reads as " + read + ": " + entry.Reason);
  const int checksum = ChecksumAddressOf(loc);
  if (!ApplyChannelText(image, entry.Text, loc.Address, checksum))
    return Refused(WxRefusal(typed), true);
  return Stored(image, cell);
}

std::string ChannelValues(int address) {
  std::string values = TrimBlanks(ChannelNames().substr(0, 3)) + " to " +
                       TrimBlanks(ChannelNames().substr(3 * LastNumberedChannel, 3)) +
                       " (37A: an A channel), " + FreeChannelNames() +
                       ", with INT or USA before it for the plan";
  if (!RefusesWeather(address)) values += "; " + WxChannels();
  if (!RefusesInhibit(address)) values += "; INHIBIT";
  return values;
}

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

bool ApplyChannelText(ImageState& image, const std::string& text, int address,
                      int checksumAddress) {
  ChannelRecord record;
  DecodeChannel(image, address, checksumAddress, record);
  const std::string last4 = text.size() >= 4 ? text.substr(text.size() - 4) : text;
  if (Contains(text, "INHIBIT")) {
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
      if (!IsWxNumber(v)) return false;
      record.Number = v;
      record.Wx = -1;
      record.ASuffix = 0;
      record.Duplex = 0;
    } else {
      int p = FindItemExact(ChannelNames(), c);
      if (p == 0) return true;
      record.Number = (p - 1) / 3;
      record.Wx = 0;
      record.ASuffix = record.Number <= LastNumberedChannel && text.back() == 'A' ? -1 : 0;
      if (record.ASuffix || record.Number > LastNumberedChannel) record.Duplex = 0;
      if (Contains(text, "INT"))
        record.International = -1;
      else if (Contains(text, "USA"))
        record.International = 0;
    }
  }
  EncodeChannel(image, address, checksumAddress, record);
  return true;
}
