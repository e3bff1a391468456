// SPDX-License-Identifier: GPL-3.0-or-later
// The two-digit MenuCodes that MenuPath is made of: the sheets (which the
// codec also takes to know which sheet a cell is on), the menus and the
// menu commands.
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

// Every code above this one is a sheet code.
inline constexpr int LastMenuCode = 60;

// The menus and the commands their items carry out.
enum MenuCodes : int {
  TopMenuCode = 0,  // the menu bar
  FileMenuCode = 10,
  LoadCode = 11,
  SaveCode = 12,
  DosCode = 13,
  QuitCode = 14,
  ScreenMenuCode = 20,
  CloneMenuCode = 30,
  SendCode = 31,      // PC -> TR
  ReceiveCode = 32,   // PC <- TR
  PortMenuCode = 33,  // the RS-232C port box
  PrintMenuCode = 40,
  PrintCurrentCode = 41,
};
