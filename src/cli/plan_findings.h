// SPDX-License-Identifier: GPL-3.0-or-later
// The findings of the plan rules as rz5270-cli tells them: each on one
// line, compiler style, with its cell's CSV names, and the counts.
#pragma once

#include <string>
#include <vector>

#include "radio/plan_check.h"

// The findings in the order export lists their cells.
std::vector<PlanFinding> InSheetOrder(std::vector<PlanFinding> findings);

// "error: COMMON,DSC ID,VALUE: TEXT", "warning: ...".
std::string FindingLine(const PlanFinding& finding);

int ErrorCount(const std::vector<PlanFinding>& findings);

// "0 errors, 0 warnings", "1 error, 2 warnings".
std::string FindingCounts(const std::vector<PlanFinding>& findings);
