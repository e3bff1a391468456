// SPDX-License-Identifier: GPL-3.0-or-later
// The SB-R40's region plans and their default files, which the programs
// start an image from.
#pragma once

#include <string>

struct RegionPlan {
  const char* Name;  // "EUR": the /EUR option, the --region eur value
  const char* File;  // "R40_EUR.INI"
};

inline constexpr RegionPlan RegionPlans[] = {
    {"EUR", "R40_EUR.INI"}, {"FRA", "R40_FRA.INI"}, {"HOL", "R40_HOL.INI"},
    {"UK", "R40_UK.INI"},   {"USA", "R40_USA.INI"},
};

// The default file of a region named in any letter case ("eur"), or ""
// when no region has that name.
std::string RegionFileName(const std::string& region);
