// SPDX-License-Identifier: GPL-3.0-or-later
// Menus as data: a menu box with its items and a key-command table, and the
// interpreter that runs those key commands one token at a time. Navigation
// state is the menus' Selection and Program.MenuPath; the interpreter
// changes both, the dispatcher reads them.
#pragma once

#include <string>
#include <vector>

struct MenuItem {
  std::string Label;     // 32 characters, blank-padded; the leading blank belongs to it
  std::string HotKey;    // the hot key's key name, one character; blank = none
  int HotOffset = 0;     // hot letter's offset from the label's first column
  int LabelWidth = 0;    // characters of the label shown, and the highlight's width
  int RowOffset = 0;     // label row = Row + RowOffset
  int ColumnOffset = 0;  // label column = Column + ColumnOffset
};

struct MenuDef {
  int Row = 0;        // top edge of the box
  int Column = 0;     // left edge of the box
  std::string Title;  // 30 characters, blank-padded; written on the top edge when not blank
  int ItemCount = 0;
  int Width = 0;      // right edge = Column + Width
  int Height = 0;     // bottom edge = Row + Height
  int Selection = 0;  // highlighted item 1..ItemCount, 0 = none
  // "." then every command string followed by ".", then one more "."; 256
  // characters, blank-padded.
  std::string Commands;
  std::vector<MenuItem> Items;  // item i is Items[i - 1]
};

inline constexpr size_t MenuTitleWidth = 30;
inline constexpr size_t MenuLabelWidth = 32;
inline constexpr size_t MenuCommandsWidth = 256;

struct MenuInterpreterState {
  // What is left of the current command text, tokens each ending with ":".
  // It survives between steps, so a command text can carry on in another
  // menu once MenuPath has changed.
  std::string KeyQueue;
};

extern MenuInterpreterState MenuInterpreter;
void ResetMenuInterpreter();

// Carries out one token for menu, reading a key first when nothing is
// queued. Returns -1 when the queue is empty afterwards (redraw), else 0.
int RunMenu(MenuDef& menu);
// Takes the first token off queue, carries it out and puts its result in
// front of the rest.
void MenuStep(std::string& queue, MenuDef& menu);
// The command text bound to token (a key name ending with ":") in menu's
// table, "p" replaced by the Selection; "" when the token has no entry.
std::string LookupKeyCommand(const std::string& token, const MenuDef& menu);
// Carries out a lower-case command token (n, b, m, c, j, r, h); returns "".
std::string ExecuteMenuCommand(const std::string& token, MenuDef& menu);

// The box frame; the inside is left to the items.
void DrawMenuBox(const MenuDef& menu);
// Title, item labels, the highlight and the hot letters.
void DrawMenuItems(const MenuDef& menu);
