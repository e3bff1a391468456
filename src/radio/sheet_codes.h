// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet codes, which the codec takes to know which sheet a cell is on
// and the interactive program's menu path starts with.
#pragma once

// The sheet codes, 61-69: the first code of MenuPath.
enum SheetCodes : int {
  MemoryChannelSheet = 61,
  WxChannelSheet = 62,
  IntChannelSheet = 63,
  UsaChannelSheet = 64,
  IntPrivateSheet = 65,
  UsaPrivateSheet = 66,
  FreeChannelSheet = 67,
  CommonSheet = 68,
  ExpertSheet = 69,
};
