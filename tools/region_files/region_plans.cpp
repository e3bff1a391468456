#include "tools/region_files/region_plans.h"

namespace {

// The international plan (ITU Appendix 18): channels 1-28 and 60-88.
const std::vector<PlanRule> IntPlan = {
    {FlagTable::Int, "1-28, 60-88", Enabled},
    {FlagTable::Int, "1-5, 7, 18-28, 60-66, 78-86", Duplex},  // port operations, public corr.
    {FlagTable::Int, "70", TxInhibit},                        // DSC only
    {FlagTable::Int, "15, 17, 75, 76", LowPower},             // 1 W channels
};

// The USA plan: several duplex channels are used simplex as "A" channels.
const std::vector<PlanRule> UsaPlan = {
    {FlagTable::Usa, "6, 8-17, 20, 24-28, 67-74, 77, 84-86", Enabled},
    {FlagTable::UsaA, "1, 3, 5, 7, 18, 19, 21-23, 61, 63-66, 78-83, 87, 88", Enabled},
    {FlagTable::Usa, "20, 24-28, 84-86", Duplex},
    {FlagTable::Usa, "13, 67", LowPower},   // bridge to bridge, 1 W by rule
    {FlagTable::Usa, "15, 70", TxInhibit},  // receive only; DSC only
};

std::vector<PlanRule> Rules(std::vector<PlanRule> extra) {
  std::vector<PlanRule> rules = IntPlan;
  rules.insert(rules.end(), UsaPlan.begin(), UsaPlan.end());
  rules.insert(rules.end(), extra.begin(), extra.end());
  return rules;
}

}  // namespace

const std::vector<RegionPlan>& RegionPlans() {
  static const std::vector<RegionPlan> plans = {
      {
          .fileName = "R40_USA.INI",
          .usaPlan = true,
          .callChannel = "USA 09",
          .rules = Rules({}),
          // distress and calling, boater calling, Coast Guard liaison,
          // bridge to bridge, recreational working channels, NOAA weather
          .memoryChannels = {"USA 16", "USA 09", "USA 22A", "USA 13", "USA 68", "USA 69", "USA 71",
                             "USA 72", "USA 78A", "WX 1"},
          .wxChannels = "1-9",
          .wxAlert = true,
          .txWithoutAtis = true,
          .frequencies = {},
      },
      {
          .fileName = "R40_EUR.INI",
          .usaPlan = false,
          .callChannel = "INT 16",
          .rules = Rules({}),
          // distress and calling, ship-to-ship, bridge to bridge, marinas
          .memoryChannels = {"INT 16", "INT 06", "INT 08", "INT 72", "INT 77", "INT 13", "INT 09"},
          .wxChannels = "",
          .wxAlert = false,
          .txWithoutAtis = true,
          .frequencies = {},
      },
      {
          .fileName = "R40_FRA.INI",
          .usaPlan = false,
          .callChannel = "INT 16",
          .rules = Rules({}),
          // distress and calling, the French ship-to-ship channels, marinas
          .memoryChannels = {"INT 16", "INT 06", "INT 08", "INT 72", "INT 77", "INT 09"},
          .wxChannels = "",
          .wxAlert = false,
          .txWithoutAtis = true,
          .frequencies = {},
      },
      {
          .fileName = "R40_HOL.INI",
          .usaPlan = false,
          .callChannel = "INT 16",
          // Inland waterways: 1 W on every channel except 16.
          .rules = Rules({
              {FlagTable::Int, "0-15, 17-116", LowPower},
              {FlagTable::Usa, "0-15, 17-116", LowPower},
              {FlagTable::IntA, "0-116", LowPower},
              {FlagTable::UsaA, "0-116", LowPower},
              {FlagTable::Free, "F1-P9", LowPower},
          }),
          // distress, ship-to-ship, nautical information
          .memoryChannels = {"INT 16", "INT 10", "INT 13", "INT 77"},
          .wxChannels = "",
          .wxAlert = false,
          .txWithoutAtis = false,  // ATIS is mandatory on inland waterways
          .frequencies = {},
      },
      {
          .fileName = "R40_UK.INI",
          .usaPlan = false,
          .callChannel = "INT 16",
          // Marina and yacht-club channels M (37A) and M2 (P4).
          .rules = Rules({
              {FlagTable::IntA, "37", Enabled},
              {FlagTable::Free, "P4", Enabled},
          }),
          // distress and calling, marinas (80, M, M2), ship-to-ship
          .memoryChannels = {"INT 16", "INT 80", "INT 37A", "P4", "INT 06", "INT 08", "INT 72",
                             "INT 77", "INT 67"},
          .wxChannels = "",
          .wxAlert = false,
          .txWithoutAtis = true,
          .frequencies = {{"P4", 161425000, 161425000}},
      },
  };
  return plans;
}
