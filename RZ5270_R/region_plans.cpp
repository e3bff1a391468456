/*
 * Finds a region's default file by searching RegionPlans in order.
 */
#include "RZ5270_R/region_plans.h"

#include "L_RPF3/text.h"

std::string RegionFileName(const std::string& region) {
  for (const RegionPlan& plan : RegionPlans)
    if (EqualIgnoringCase(region, plan.Name)) return plan.File;
  return "";
}
