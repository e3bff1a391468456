// SPDX-License-Identifier: GPL-3.0-or-later
// The channel plans and settings of the five region default files, as
// readable tables. compose_region turns a plan into a radio image through
// the codec; make_region_files writes the images as clone files.
#pragma once

#include <string>
#include <vector>

// The four channel flag tables of the transceiver: each marine channel
// 0-116 has flags in the INT plan and in the USA plan, for its normal form
// and for its "A" form; FREE covers the FREE channels F1-P9.
enum class FlagTable { Int, IntA, Usa, UsaA, Free };

// What a rule does to each channel it names; uses combine (Enabled | Duplex).
enum ChannelUse : int {
  Enabled = 1,    // CH INH cleared (every channel starts inhibited)
  Duplex = 2,     // DUP set (the plan's duplex bit)
  TxInhibit = 4,  // Tx INH set
  LowPower = 8,   // LOW PWR set
  LockOut = 16,   // LOCK-OUT set (a scan passes the channel by)
};

struct PlanRule {
  FlagTable Table;
  std::string Channels;  // "1-5, 7, 18-28"; FREE channels by name: "P4"
  int Uses;              // ChannelUse bits
};

// Both frequencies of every P channel that a plan leaves unused: a plain
// marine value the editor accepts, not the empty field's 051.20000.
inline constexpr int UnusedFreeHertz = 156000000;

// A FREE channel frequency pair in hertz.
struct FreeFrequency {
  std::string Channel;  // "P1" ... "P9"
  int RxHertz;
  int TxHertz;
};

struct RegionPlan {
  std::string FileName;     // "R40_USA.INI"
  bool UsaPlan;             // CALL, CH16 and the DSC channels are USA-plan channels
  std::string CallChannel;  // "USA 09", "INT 16"
  std::vector<PlanRule> Rules;
  // Memory channels 0-23 in order, written as on the CHANNEL cell
  // ("INT 16", "USA 22A", "WX 1", "P4"); the rest are INHIBIT.
  std::vector<std::string> MemoryChannels;
  std::string WxChannels;  // enabled WX channels, "1-9", or "" for none
  bool WxAlert;
  bool TxWithoutAtis;  // TX without ATIS: ACCEPT (true) or INHIBIT
  std::vector<FreeFrequency> Frequencies;
};

// The five regions in file order: USA, EUR, FRA, HOL, UK.
const std::vector<RegionPlan>& RegionPlans();
