// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/region_files/region_plans.h"

namespace {

// The international plan (ITU Appendix 18): channels 1-28 and 60-88, one
// rule per use. Every other channel, and every "A" channel, stays inhibited.
const std::vector<PlanRule> IntPlan = {
    // duplex: port operations, public correspondence
    {FlagTable::Int, "1-5, 7, 18-28, 60-66, 78-86", Enabled | Duplex},
    // simplex: ship-to-ship, port operations; 13 navigation safety
    {FlagTable::Int, "6, 8-14, 67-69, 71-74, 77, 87, 88", Enabled},
    {FlagTable::Int, "16", Enabled},                        // distress, safety and calling
    {FlagTable::Int, "70", Enabled | TxInhibit | LockOut},  // DSC only, no voice, no scan
    {FlagTable::Int, "15, 17", Enabled | LowPower},         // on-board communication, 1 W
    {FlagTable::Int, "75, 76", Enabled | LowPower},         // navigation only, 1 W
};

// The USA plan: several duplex channels are used simplex as "A" channels.
// Inhibited (not named below): 1-5, 7, 18, 19, 21-23, 60-66, 78-83, 87, 88
// in their normal form; 2A, 4A, 60A, 62A (not legal); 75, 76 (not used).
const std::vector<PlanRule> UsaPlan = {
    // simplex "A" channels; 21A, 23A, 81A-83A government and Coast Guard,
    // 22A the Coast Guard liaison channel
    {FlagTable::UsaA, "1, 3, 5, 7, 18, 19, 21-23, 61, 63-66, 78-83, 87, 88", Enabled},
    {FlagTable::Usa, "20, 24-28, 84-86", Enabled | Duplex},          // duplex
    {FlagTable::Usa, "6, 8-14, 16, 17, 67-69, 71-74, 77", Enabled},  // simplex; 9 boater calling
    {FlagTable::Usa, "13, 67", LowPower},                   // bridge to bridge, 1 W by rule
    {FlagTable::Usa, "15", Enabled | TxInhibit},            // receive only
    {FlagTable::Usa, "70", Enabled | TxInhibit | LockOut},  // DSC only, no scan
};

std::vector<PlanRule> Rules(std::vector<PlanRule> extra) {
  std::vector<PlanRule> rules = IntPlan;
  rules.insert(rules.end(), UsaPlan.begin(), UsaPlan.end());
  rules.insert(rules.end(), extra.begin(), extra.end());
  return rules;
}

}  // namespace

const std::vector<RegionPlan>& RegionPlans() {
  static const std::vector<RegionPlan> Plans = {
      {
          .FileName = "R40_USA.INI",
          .UsaPlan = true,
          .CallChannel = "USA 09",
          .Rules = Rules({}),
          // distress and calling, boater calling, Coast Guard liaison,
          // bridge to bridge, recreational working channels, NOAA weather
          .MemoryChannels = {"USA 16", "USA 09", "USA 22A", "USA 13", "USA 68", "USA 69", "USA 71",
                             "USA 72", "USA 78A", "WX 1"},
          .WxChannels = "1-9",
          .WxAlert = true,
          .TxWithoutAtis = true,
          .Frequencies = {},
      },
      {
          .FileName = "R40_EUR.INI",
          .UsaPlan = false,
          .CallChannel = "INT 16",
          .Rules = Rules({}),
          // distress and calling; ship-to-ship (6, 8, 72, 77); bridge to
          // bridge (13); marinas (9)
          .MemoryChannels = {"INT 16", "INT 06", "INT 08", "INT 72", "INT 77", "INT 13", "INT 09"},
          .WxChannels = "",
          .WxAlert = false,
          .TxWithoutAtis = true,
          .Frequencies = {},
      },
      {
          .FileName = "R40_FRA.INI",
          .UsaPlan = false,
          .CallChannel = "INT 16",
          .Rules = Rules({}),
          // distress and calling; the French ship-to-ship channels (6, 8,
          // 72, 77); marinas (9)
          .MemoryChannels = {"INT 16", "INT 06", "INT 08", "INT 72", "INT 77", "INT 09"},
          .WxChannels = "",
          .WxAlert = false,
          .TxWithoutAtis = true,
          .Frequencies = {},
      },
      {
          .FileName = "R40_HOL.INI",
          .UsaPlan = false,
          .CallChannel = "INT 16",
          // Inland waterways: 1 W on every channel except 16.
          .Rules = Rules({
              {FlagTable::Int, "0-15, 17-116", LowPower},
              {FlagTable::Usa, "0-15, 17-116", LowPower},
              {FlagTable::IntA, "0-116", LowPower},
              {FlagTable::UsaA, "0-116", LowPower},
              {FlagTable::Free, "F1-P9", LowPower},
          }),
          // distress; ship-to-ship (10, 77); navigation safety (13)
          .MemoryChannels = {"INT 16", "INT 10", "INT 13", "INT 77"},
          .WxChannels = "",
          .WxAlert = false,
          .TxWithoutAtis = false,  // ATIS is mandatory on inland waterways
          .Frequencies = {},
      },
      {
          .FileName = "R40_UK.INI",
          .UsaPlan = false,
          .CallChannel = "INT 16",
          // Marina and yacht-club channels M (37A) and M2 (P4).
          .Rules = Rules({
              {FlagTable::IntA, "37", Enabled},
              {FlagTable::Free, "P4", Enabled},
          }),
          // distress and calling; marinas (80, M, M2); ship-to-ship (6, 8, 72,
          // 77); small-craft safety (67)
          .MemoryChannels = {"INT 16", "INT 80", "INT 37A", "P4", "INT 06", "INT 08", "INT 72",
                             "INT 77", "INT 67"},
          .WxChannels = "",
          .WxAlert = false,
          .TxWithoutAtis = true,
          .Frequencies = {{"P4", 161425000, 161425000}},
      },
  };
  return Plans;
}
