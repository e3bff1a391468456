// SPDX-License-Identifier: GPL-3.0-or-later
#include "tui/menu_tables.h"

#include "base/text.h"
#include "core/definition_reader.h"
#include "tui/menu_codes.h"

// Builds the menus from the definition text and hands them out by menu code. Each block is read
// strictly in sequence, header, items, then commands, because every read moves the definition
// reader on and the header's count tells where the items end. ReadMenus has to run before
// TrimScreenMenu, which edits the Screen menu in place; reading again undoes the trimming.
MenuTableState MenuTables;

void ResetMenuTables() {
  MenuTables = MenuTableState{};
}

int ReadMenuHeader(MenuDef& menu) {
  menu.Row = ReadDefinitionInteger();
  menu.Column = ReadDefinitionInteger();
  menu.Title = FixedText(ReadDefinitionString(), MenuTitleWidth);
  menu.ItemCount = ReadDefinitionInteger();
  menu.Width = ReadDefinitionInteger();
  menu.Height = ReadDefinitionInteger();
  return menu.ItemCount;
}

void ReadMenuItems(std::vector<MenuItem>& items, int itemCount) {
  // A negative count would turn into a huge size_t, so it gives an empty list.
  items.assign(static_cast<size_t>(itemCount > 0 ? itemCount : 0), MenuItem{});
  for (MenuItem& item : items) {
    item.Label = FixedText(ReadDefinitionString(), MenuLabelWidth);
    item.HotKey = FixedText(ReadDefinitionString(), 1);
    item.HotOffset = ReadDefinitionInteger();
    item.LabelWidth = ReadDefinitionInteger();
    item.RowOffset = ReadDefinitionInteger();
    item.ColumnOffset = ReadDefinitionInteger();
  }
}

void ReadMenuCommands(MenuDef& menu) {
  std::string text = ".";
  std::string command = ".";
  while (!command.empty()) {
    command = ReadDefinitionString();
    // The empty string that ends the list is appended too, which makes the closing extra ".":
    // "A:r" and "B:r" give ".A:r.B:r..".
    text += command + ".";
  }
  menu.Commands = FixedText(text, MenuCommandsWidth);
}

namespace {
void ReadMenuBlock(MenuDef& menu, int line) {
  PositionDefinitions(line);
  const int count = ReadMenuHeader(menu);
  ReadMenuItems(menu.Items, count);
  ReadMenuCommands(menu);
}
}  // namespace

void ReadMenus() {
  ReadMenuBlock(MenuTables.Top, 79);
  ReadMenuBlock(MenuTables.File, 105);
  ReadMenuBlock(MenuTables.Screen, 127);
  ReadMenuBlock(MenuTables.Clone, 164);
  ReadMenuBlock(MenuTables.Print, 183);
  ReadMenuBlock(MenuTables.Port, 196);
  MenuTables.Top.Selection = 1;
  MenuTables.Screen.Selection = 1;
  MenuTables.Port.Selection = 1;
  // With 0 no item is highlighted until a command token sets the Selection.
  MenuTables.File.Selection = 0;
  MenuTables.Clone.Selection = 0;
  MenuTables.Print.Selection = 0;
}

void TrimScreenMenu() {
  MenuDef& menu = MenuTables.Screen;
  // Items keeps its entries; the lower ItemCount is what stops DrawMenuItems from showing the last
  // one.
  menu.ItemCount = 8;
  menu.Height = 9;
  std::string& commands = menu.Commands;
  const size_t down = commands.find(".^D:");
  // From the "." the key takes offsets 0-3 and the command letter offset 4, so the four digits at
  // 5-8 need 9 characters.
  if (down != std::string::npos && down + 9 <= commands.size())
    commands.replace(down + 5, 4, "0808");
  const size_t expert = commands.find(".E:");
  if (expert != std::string::npos) {
    const size_t next = commands.find('.', expert + 1);
    // The erase stops before the next ".", which the following entry needs as its start.
    commands.erase(expert, next == std::string::npos ? std::string::npos : next - expert);
  }
  commands = FixedText(commands, MenuCommandsWidth);
}

// The pointer leads into MenuTables itself, so a Selection changed through it is kept for the next
// visit.
MenuDef* MenuForCode(int code) {
  switch (code) {
    case TopMenuCode:
      return &MenuTables.Top;
    case FileMenuCode:
      return &MenuTables.File;
    case ScreenMenuCode:
      return &MenuTables.Screen;
    case CloneMenuCode:
      return &MenuTables.Clone;
    case PortMenuCode:
      return &MenuTables.Port;
    case PrintMenuCode:
      return &MenuTables.Print;
    default:
      return nullptr;
  }
}
