// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/region_files/compose_region.h"

#include <cctype>
#include <sstream>
#include <stdexcept>

#include "base/lists.h"
#include "base/text.h"
#include "core/radio_image.h"
#include "radio/cell_text.h"
#include "radio/channel_record.h"
#include "radio/finish_image.h"
#include "radio/memory_map.h"
#include "radio/settings.h"
#include "tui/line_editor.h"
#include "tui/program_state.h"

namespace {
// The image being composed.
ImageState image;

constexpr int MemoryChannels = 24;

// The channel number of a name of the channel name table (" 16", " P4").
int NumberOfName(std::string name) {
  while (name.size() < 3) name.insert(name.begin(), name.size() == 2 ? ' ' : '0');
  const int place = name.size() == 3 ? FindItemExact(ChannelNames(), name) : 0;
  if (place == 0) throw std::invalid_argument("no channel named " + name);
  return (place - 1) / 3;
}

// Where the flags of a channel of a table lie on the sheets.
ChannelFlagRow FlagCellOf(FlagTable table, int channel) {
  const bool international = table == FlagTable::Int || table == FlagTable::IntA;
  const bool a = table == FlagTable::IntA || table == FlagTable::UsaA;
  const bool free = table == FlagTable::Free;
  const ChannelFlagRow cell = ChannelFlagRowOf(international, channel, a);
  if (cell.Sheet == 0 || free != (cell.Sheet == FreeChannelSheet))
    throw std::invalid_argument("no flag cell for channel " + std::to_string(channel));
  return cell;
}

// The cell's place as the sheet editor finds it.
CellLocation Locate(int sheet, int columnCode, int row) {
  const CellLocation loc = CellAddress(image, sheet, columnCode, row, true);
  if (loc.Absent) throw std::logic_error("absent cell");
  return loc;
}

void WriteFlag(int sheet, int columnCode, int row, int value) {
  const CellLocation loc = Locate(sheet, columnCode, row);
  WriteNibbleBit(image, loc.Sub + loc.Offset, loc.Address, value);
}

int ReadFlag(int sheet, int columnCode, int row) {
  const CellLocation loc = Locate(sheet, columnCode, row);
  return ReadNibbleBit(image, loc.Sub + loc.Offset, loc.Address);
}

void ApplyRule(const PlanRule& rule) {
  for (int channel : ChannelNumbers(rule.Channels)) {
    const ChannelFlagRow cell = FlagCellOf(rule.Table, channel);
    const int column = cell.FirstColumn;
    if (rule.Uses & Enabled) WriteFlag(cell.Sheet, column + ChInhibitColumn, cell.Row, 0);
    if (rule.Uses & LockOut) WriteFlag(cell.Sheet, column + LockOutColumn, cell.Row, 1);
    if (rule.Uses & TxInhibit) WriteFlag(cell.Sheet, column + TxInhibitColumn, cell.Row, 1);
    if (rule.Uses & LowPower) WriteFlag(cell.Sheet, column + LowPowerColumn, cell.Row, 1);
    if (rule.Uses & Duplex) WriteFlag(cell.Sheet, column + DuplexColumn, cell.Row, 1);
  }
}

// Every channel of every table starts inhibited; the rules enable the plan.
void InhibitEveryChannel() {
  for (FlagTable table : {FlagTable::Int, FlagTable::IntA, FlagTable::Usa, FlagTable::UsaA}) {
    for (int channel = 0; channel <= LastNumberedChannel; ++channel) {
      const ChannelFlagRow cell = FlagCellOf(table, channel);
      WriteFlag(cell.Sheet, cell.FirstColumn + ChInhibitColumn, cell.Row, 1);
    }
  }
  for (int channel : ChannelNumbers("F1-P9")) {
    WriteFlag(FreeChannelSheet, ChInhibitColumn, channel - FirstFreeChannel, 1);
  }
}

// A channel written as on the CHANNEL cell: "INT 16", "USA 22A", "WX 1",
// or a FREE channel name "P4" (which takes the region's plan).
ChannelRecord ChannelOf(const std::string& text, bool usaPlan) {
  std::istringstream words(text);
  std::string first, second;
  words >> first >> second;
  ChannelRecord record;
  if (first == "WX") {
    record.Wx = -1;
    record.Number = std::stoi(second);
    record.TxInhibit = -1;  // weather channels are receive only
    return record;
  }
  std::string name = second.empty() ? first : second;
  record.International = second.empty() ? (usaPlan ? 0 : -1) : (first == "INT" ? -1 : 0);
  if (name.back() == 'A') {
    record.ASuffix = -1;
    name.pop_back();
  }
  record.Number = NumberOfName(name);
  return record;
}

// The record's flags as the plan tables give them for its channel.
void TakePlanFlags(ChannelRecord& record) {
  if (record.Wx) return;
  const bool free = record.Number >= FirstFreeChannel;
  const FlagTable table = free ? FlagTable::Free
                          : record.International
                              ? (record.ASuffix ? FlagTable::IntA : FlagTable::Int)
                              : (record.ASuffix ? FlagTable::UsaA : FlagTable::Usa);
  const ChannelFlagRow cell = FlagCellOf(table, record.Number);
  record.TxInhibit = -ReadFlag(cell.Sheet, cell.FirstColumn + TxInhibitColumn, cell.Row);
  record.LowPower = -ReadFlag(cell.Sheet, cell.FirstColumn + LowPowerColumn, cell.Row);
  if (!free && !record.ASuffix) {
    record.Duplex = -ReadFlag(cell.Sheet, cell.FirstColumn + DuplexColumn, cell.Row);
  }
}

void WriteRecord(int row, const ChannelRecord& record) {
  const CellLocation loc = Locate(MemoryChannelSheet, ChannelColumn, row);
  EncodeChannel(image, loc.Address, loc.Offset, record);
}

void WriteMemoryChannels(const RegionPlan& plan) {
  // An unused row holds what the CHANNEL cell's INHIBIT stores.
  ChannelRecord inhibited;
  inhibited.Inhibit = -1;
  inhibited.International = -1;
  inhibited.Number = 16;
  for (int row = 0; row < MemoryChannels; ++row) {
    ChannelRecord record = inhibited;
    if (row < static_cast<int>(plan.MemoryChannels.size())) {
      record = ChannelOf(plan.MemoryChannels[row], plan.UsaPlan);
      TakePlanFlags(record);
    }
    WriteRecord(row, record);
  }
  ChannelRecord call = ChannelOf(plan.CallChannel, plan.UsaPlan);
  TakePlanFlags(call);
  WriteRecord(CallRow, call);

  // CH16 is channel 16 of the region's plan, without flags; the DSC
  // channels name 70 and 16 and may transmit.
  const char* plan16 = plan.UsaPlan ? "USA 16" : "INT 16";
  WriteRecord(Ch16Row, ChannelOf(plan16, plan.UsaPlan));
  WriteRecord(DscmRow, ChannelOf(plan.UsaPlan ? "USA 70" : "INT 70", plan.UsaPlan));
  WriteRecord(DscsRow, ChannelOf(plan16, plan.UsaPlan));
}

void WriteWeatherChannels(const RegionPlan& plan) {
  for (int wx = 1; wx <= 10; ++wx) WriteFlag(WxChannelSheet, ChInhibitColumn, wx - 1, 1);
  if (plan.WxChannels.empty()) return;
  for (int wx : ChannelNumbers(plan.WxChannels)) {
    WriteFlag(WxChannelSheet, ChInhibitColumn, wx - 1, 0);
  }
}

void WriteFrequency(const std::string& channel, int rxHertz, int txHertz) {
  const int row = NumberOfName(channel) - FirstFreeChannel;
  const CellLocation rx = Locate(FreeChannelSheet, RxFrequencyColumn, row);
  const CellLocation tx = Locate(FreeChannelSheet, TxFrequencyColumn, row);
  if (!StoreFrequency(image, rx.Address, rxHertz - RxFrequencyOffset) ||
      !StoreFrequency(image, tx.Address, txHertz)) {
    throw std::invalid_argument("frequency out of range on " + channel);
  }
}

// Every P channel first takes the unused value, then the plan's own pairs.
void WriteFrequencies(const RegionPlan& plan) {
  for (int k = 1; k <= 9; ++k) {
    std::string channel = "P";  // appended to, not inserted before: no overlap to guess at
    channel += std::to_string(k);
    WriteFrequency(channel, UnusedFreeHertz, UnusedFreeHertz);
  }
  for (const auto& f : plan.Frequencies) WriteFrequency(f.Channel, f.RxHertz, f.TxHertz);
}

// Item numbers of the choice lists.
constexpr int Inhibit = 0, Accept = 1, Off = 0, On = 1, Distress = 0, Enable = 0, Normal = 0,
              DualWatch = 0, Appear = 0;

void StoreChoice(int sheet, int columnCode, int row, int item) {
  const CellLocation loc = Locate(sheet, columnCode, row);
  StoreOneBitSetting(image, loc.Sub, loc.Address, item);
}

void StoreIdentifierOffAt(int row) {
  const CellLocation loc = Locate(CommonSheet, CommonLeftColumn, row);
  StoreIdentifierOff(image, loc.Address, loc.Sub);
}

// COMMON and EXPERT: identifiers OFF (a default file never carries a ship's
// identity), plain values elsewhere, mid-range values where the meaning is
// not known.
void WriteSettings(const RegionPlan& plan) {
  StoreIdentifierOffAt(0);                                  // DSC ID
  StoreChoice(CommonSheet, CommonLeftColumn, 1, Inhibit);   // DSC TX on DUPch
  StoreChoice(CommonSheet, CommonLeftColumn, 2, Distress);  // SENSOR MODE
  StoreIdentifierOffAt(3);                                  // INDIVIDUAL ADDR
  StoreIdentifierOffAt(4);                                  // ATIS ID
  StoreAtisInterval(image, Locate(CommonSheet, CommonLeftColumn, 5).Address, 500);
  StoreChoice(CommonSheet, CommonLeftColumn, 6, plan.TxWithoutAtis ? Accept : Inhibit);

  StoreTot(image, Locate(CommonSheet, CommonRightColumn, 0).Address, 300);
  StoreChoice(CommonSheet, CommonRightColumn, 1, On);   // BEEP
  StoreChoice(CommonSheet, CommonRightColumn, 2, Off);  // POWER SAVE
  StoreLcdBacklight(image, Locate(CommonSheet, CommonRightColumn, 3).Address, 2);
  StoreChoice(CommonSheet, CommonRightColumn, 4, plan.WxAlert ? On : Off);
  StoreByteSetting(image, Locate(CommonSheet, CommonRightColumn, 5).Address, 0);  // SCRAMBLER CODE
  StoreTimeDiffer(image, Locate(CommonSheet, CommonRightColumn, 6).Address, 0);

  StoreChoice(ExpertSheet, ConditionColumn, 0, Enable);                          // SCAN FUNCTION
  StoreChoice(ExpertSheet, ConditionColumn, 1, Normal);                          // SCAN MODE
  StoreChoice(ExpertSheet, ConditionColumn, 2, Off);                             // SCAN TIMER
  StoreChoice(ExpertSheet, ConditionColumn, 3, DualWatch);                       // DUAL/TRI MODE
  StoreByteSetting(image, Locate(ExpertSheet, ConditionColumn, 4).Address, 50);  // AMPLITUDE 1300Hz
  StoreByteSetting(image, Locate(ExpertSheet, ConditionColumn, 5).Address, 50);  // AMPLITUDE 2100Hz
  StoreByteSetting(image, Locate(ExpertSheet, ConditionColumn, 6).Address, 128);  // WATCH TIMER(ms)
  for (int row = 1; row <= 3; ++row) StoreChoice(ExpertSheet, SetModeColumn, row, Appear);
}

}  // namespace

std::vector<int> ChannelNumbers(const std::string& text) {
  std::vector<int> numbers;
  std::istringstream items(text);
  for (std::string item; std::getline(items, item, ',');) {
    item = TrimBlanks(item);
    const size_t dash = item.find('-');
    const std::string from = item.substr(0, dash);
    const std::string to = dash == std::string::npos ? from : item.substr(dash + 1);
    const bool names = !from.empty() && !std::isdigit(static_cast<unsigned char>(from[0]));
    const int first = names ? NumberOfName(from) : std::stoi(from);
    const int last = names ? NumberOfName(to) : std::stoi(to);
    for (int n = first; n <= last; ++n) numbers.push_back(n);
  }
  return numbers;
}

ImageState ComposeRegionImage(const RegionPlan& plan) {
  image = StandardImage();
  InhibitEveryChannel();
  for (const auto& rule : plan.Rules) ApplyRule(rule);
  WriteWeatherChannels(plan);
  WriteMemoryChannels(plan);
  WriteFrequencies(plan);
  WriteSettings(plan);
  FinishImage(image);
  return image;
}
