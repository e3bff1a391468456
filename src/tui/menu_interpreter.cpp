// SPDX-License-Identifier: GPL-3.0-or-later
#include "tui/menu_interpreter.h"

#include <algorithm>

#include "base/text.h"
#include "tui/keyboard.h"
#include "tui/program_state.h"
#include "tui/screen.h"
#include "tui/windows.h"

// Runs a menu's key table as a small program: a key name becomes a token, the token's table entry
// becomes further tokens, and lower-case tokens move the Selection, change Program.MenuPath or
// show help. RunMenu carries out one token a call, and what is left in KeyQueue runs before
// another key is read, perhaps against a different menu. The drawing half reads the Selection and
// writes to the Console grid; the title lies on the box's top edge, so DrawMenuBox has to come
// before DrawMenuItems.
MenuInterpreterState MenuInterpreter;

void ResetMenuInterpreter() {
  MenuInterpreter = MenuInterpreterState{};
}

namespace {
std::string TwoDigits(int value) {
  std::string digits = std::to_string(value);
  return digits.size() < 2 ? "0" + digits : digits;
}

void ReturnFromMenu() {
  std::string& path = Program.MenuPath;
  // Codes are two digits each, so "6810" goes back to "68". Leaving the last code would empty the
  // path, and HomeSheet takes its place.
  path.erase(path.size() < 2 ? 0 : path.size() - 2);
  if (path.empty()) path = Program.HomeSheet;
}
}  // namespace

int RunMenu(MenuDef& menu) {
  std::string& queue = MenuInterpreter.KeyQueue;
  if (queue.empty()) queue = GetKeyName();
  if (queue.empty() || queue.back() != ':') queue += ':';
  MenuStep(queue, menu);
  return queue.empty() ? -1 : 0;
}

void MenuStep(std::string& queue, MenuDef& menu) {
  const size_t colon = queue.find(':');
  const size_t end = colon == std::string::npos ? queue.size() : colon + 1;
  const std::string token = queue.substr(0, end);
  const std::string rest = queue.substr(end);
  const bool command = !token.empty() && token[0] >= 'a' && token[0] <= 'z';
  // A looked-up body goes in front of the rest, so it finishes before the tokens that were already
  // waiting.
  queue = (command ? ExecuteMenuCommand(token, menu) : LookupKeyCommand(token, menu)) + rest;
}

std::string LookupKeyCommand(const std::string& token, const MenuDef& menu) {
  // The leading "." ties the match to the start of an entry; without it the token "D:" would also
  // match inside ".^D:".
  const size_t found = menu.Commands.find("." + token);
  if (found == std::string::npos) return "";
  // The body starts at the token's own final ":" and runs to the next ".".
  const size_t start = found + token.size();
  const size_t dot = menu.Commands.find('.', start);
  std::string body =
      menu.Commands.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
  // With Selection 3 the body ":p" becomes ":03:". That token starts with a digit, so the next
  // steps look it up in the table like a key.
  const size_t p = body.find('p');
  if (p != std::string::npos) body.replace(p, 1, TwoDigits(menu.Selection)) += ':';
  if (!body.empty() && body.back() != ':') body += ':';
  return body;
}

std::string ExecuteMenuCommand(const std::string& token, MenuDef& menu) {
  if (token.empty()) return "";
  // The numbers sit in characters 2-3 and 4-5 of the token.
  const int aa = LeadingNumber(token.substr(1, 2));
  // A token without numbers, such as "r:", is shorter than 3 characters, and substr would throw
  // for a start beyond its end.
  const int bb = LeadingNumber(token.size() > 3 ? token.substr(3, 2) : "");
  switch (token[0]) {
    case 'n':
      // aa is the limit and bb the landing place: "n0901" takes 8 to 9 and 9 round to 1, while
      // "n0909" stays at 9.
      if (++menu.Selection > aa) menu.Selection = bb;
      break;
    case 'b':
      if (--menu.Selection < aa) menu.Selection = bb;
      break;
    case 'm':
      menu.Selection = aa;
      break;
    case 'c':
      Program.MenuPath += token.substr(1, 2);
      break;
    case 'j':
      Program.MenuPath = token.substr(1, 2);
      break;
    case 'r':
      ReturnFromMenu();
      break;
    case 'h':
      ShowHelp(aa);
      break;
    default:
      break;
  }
  return "";
}

void DrawMenuBox(const MenuDef& menu) {
  DrawFrame(menu.Row, menu.Column, menu.Row + menu.Height, menu.Column + menu.Width);
}

void DrawMenuItems(const MenuDef& menu) {
  const size_t titleEnd = menu.Title.find_last_not_of(' ');
  if (titleEnd != std::string::npos) {
    Locate(menu.Row, menu.Column + 1);
    WriteLine(menu.Title.substr(0, titleEnd + 1));
  }
  for (int i = 1; i <= menu.ItemCount && i <= static_cast<int>(menu.Items.size()); ++i) {
    const MenuItem& item = menu.Items[i - 1];
    const bool highlighted = i == menu.Selection;
    const int row = menu.Row + item.RowOffset, column = menu.Column + item.ColumnOffset;
    if (highlighted) {
      SetColours(0, 7);
      SetFocus(row, column);
    } else {
      SetColours(7, 0);
    }
    Locate(row, column);
    WriteLine(FixedText(item.Label, static_cast<size_t>(std::max(item.LabelWidth, 0))));
    if (item.HotKey.find_first_not_of(' ') == std::string::npos) continue;
    // The hot letter keeps the character shown and only changes colour.
    if (!highlighted) {
      SetColours(15, 0);
    } else if (Console.ColourDisplay == 1) {
      SetColours(15, 7);
    } else {
      SetColours(7, 0);
    }
    const int hotColumn = column + item.HotOffset;
    // The letter is read back from the grid, so the label has to be written first.
    const std::string letter(1, static_cast<char>(ScreenChar(row, hotColumn)));
    Locate(row, hotColumn);
    WriteLine(letter);
  }
  SetColours(7, 0);
}
