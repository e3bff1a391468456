// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/region_plans.h"

#include "base/text.h"

std::string RegionFileName(const std::string& region) {
  // The first match wins, so a repeated name would never reach its later row.
  for (const RegionPlan& plan : RegionPlans)
    if (EqualIgnoringCase(region, plan.Name)) return plan.File;
  return "";
}
