// SPDX-License-Identifier: GPL-3.0-or-later
// The two-digit codes that MenuPath is made of: the sheets (radio/sheet_codes.h),
// the menus and the menu commands.
#pragma once

#include "radio/sheet_codes.h"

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
