// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the service a plan is checked against before it reaches a
// radio: the identities (the kinds of MMSI, the ITU's MIDs, ATIS codes),
// the distress and DSC channels, the memory channels and the frequencies of
// the free channels. A function of the image alone, one table row per rule.
#pragma once

#include <string>
#include <vector>

#include "core/radio_image.h"
#include "radio/cell_entry.h"

enum class FindingKind { Error, Warning };

// What a rule found on one cell.
struct PlanFinding {
  FindingKind Kind = FindingKind::Warning;
  SheetCell Cell;    // with the expert rows
  std::string Text;  // the value and what is allowed
};

// The findings on image as it goes to the radio (the caller finishes it
// first): at most one per cell, from the first rule that applies to it, in
// the order of the rules. The image is not changed.
std::vector<PlanFinding> CheckPlan(const ImageState& image);

// True for the cells of the radio's own identity, DSC ID and ATIS ID, which
// a write that keeps the radio's identity does not change.
bool IsOwnIdentityCell(const SheetCell& cell);
