// SPDX-License-Identifier: GPL-3.0-or-later
// The program's six menus (menu bar, File, Screen, Clone, Print and the
// RS-232C port box), read from the built-in definition text at start-up.
#pragma once

#include <vector>

#include "tui/menu_interpreter.h"

struct MenuTableState {
  MenuDef Top;     // 00, the menu bar
  MenuDef File;    // 10
  MenuDef Screen;  // 20
  MenuDef Clone;   // 30
  MenuDef Print;   // 40
  MenuDef Port;    // 33, opened by the Clone menu's RS-232C item
};

extern MenuTableState MenuTables;
void ResetMenuTables();

// The readers of one menu block; the definition reader is positioned at the
// block's first line. ReadMenuHeader returns the ItemCount it read.
int ReadMenuHeader(MenuDef& menu);
void ReadMenuItems(std::vector<MenuItem>& items, int itemCount);
void ReadMenuCommands(MenuDef& menu);

// Reads the six menus from the definition text in use, in start-up order,
// and sets the selections they start with.
void ReadMenus();
// Without expert mode the Screen menu loses its ninth item (EXPERT): eight
// items, a lower box, Down stopping at item 8 and no hot key E.
void TrimScreenMenu();

// The menu a menu code names (00, 10, 20, 30, 33, 40); nullptr for others.
MenuDef* MenuForCode(int code);
