// SPDX-License-Identifier: GPL-3.0-or-later
// Composes the radio image of a region default file from its plan.
#pragma once

#include "core/radio_image.h"
#include "tools/region_files/region_plans.h"

// The image of the region's channel plan and settings, finished as before
// every save. Every field is written through the codec,
// located the way the sheets locate their cells. Needs the channel name
// table (ChannelNames).
ImageState ComposeRegionImage(const RegionPlan& plan);

// Channel numbers named by a rule's text: "1-5, 7" or FREE names "F1-P9".
std::vector<int> ChannelNumbers(const std::string& text);
