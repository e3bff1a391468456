// SPDX-License-Identifier: GPL-3.0-or-later
#include "tui/keyboard.h"

#include <algorithm>
#include <utility>

#include "base/text.h"
#include "platform/services.h"
#include "platform/terminal.h"
#include "tui/directories.h"
#include "tui/program_state.h"
#include "tui/screen.h"
#include "tui/status_line.h"

namespace {
std::function<bool()>& ResizeHandler() {
  static std::function<bool()> handler;
  return handler;
}
}  // namespace

void SetResizeHandler(std::function<bool()> handler) {
  ResizeHandler() = std::move(handler);
}

bool FollowTerminalSize() {
  if (!Services.Terminal) return false;
  int cols = 0, rows = 0;
  GridSizeForTerminal(cols, rows);
  if (cols == Console.ScreenCols && rows == Console.ScreenRows) return false;
  const ConsoleState old = Console;
  ResizeGrid(cols, rows);
  if (ResizeHandler() && ResizeHandler()()) return true;
  // No one redraws (a box is open): the old picture stays where it fits,
  // with the cursor and the focus, and its status line moves to the new
  // last row.
  const auto copyRow = [&](int from, int to) {
    for (int c = 1; c <= std::min(cols, old.ScreenCols); ++c)
      Console.Cells[static_cast<size_t>((to - 1) * cols + c - 1)] =
          old.Cells[static_cast<size_t>((from - 1) * old.ScreenCols + c - 1)];
  };
  for (int r = 1; r <= std::min(rows - 1, old.ScreenRows - 1); ++r) copyRow(r, r);
  copyRow(old.ScreenRows, rows);
  Locate(old.CursorRow, old.CursorColumn);
  SetFocus(old.FocusRow, old.FocusColumn);
  return true;
}

namespace {
// True when the key in progress can no longer be seen: the window shrank
// below the row it is typed on (the status line's row excepted).
bool TypingOffScreen() {
  return Console.CursorVisible && Console.CursorRow >= Console.ScreenRows;
}
}  // namespace

std::string GetKey() {
  Terminal* term = Services.Terminal;
  if (!term) Quit();
  term->DiscardTypeAhead();
  std::string key;
  while (key.empty()) {
    UpdateTerminal();
    key = term->ReadKey(-1);
    // The wait was ended by a resize. A box whose row is gone is left as
    // Esc leaves it, so that nothing is typed where it cannot be seen.
    if (key.empty() && FollowTerminalSize() && TypingOffScreen()) key = Key::Esc;
    // While the window is too small to show the program, only Ctrl-C acts.
    if (Console.TooSmall && key != Key::Ctrl('C')) key.clear();
  }
  if (key == Key::Ctrl('C')) Quit();
  if (Program.ErrorShown != 0 || !Program.StatusNotice.empty()) {
    Program.StatusNotice.clear();
    ShowFileStatus();
    Program.ErrorShown = 0;
  }
  return key;
}

Direction KeyDirection(const std::string& key) {
  if (key == Key::Up || key == Key::Ctrl('E')) return Direction::Up;
  if (key == Key::Down || key == Key::Ctrl('X')) return Direction::Down;
  if (key == Key::Left || key == Key::Ctrl('S')) return Direction::Left;
  if (key == Key::Right || key == Key::Ctrl('D')) return Direction::Right;
  return Direction::None;
}

std::string KeyName(const std::string& key) {
  switch (KeyDirection(key)) {
    case Direction::Up:
      return "^U";
    case Direction::Down:
      return "^D";
    case Direction::Right:
      return "^R";
    case Direction::Left:
      return "^L";
    case Direction::None:
      break;
  }
  if (key == Key::Esc) return "^Q";
  if (key == Key::Enter) return "^E";
  if (!key.empty() && key[0] == '\0') return "";
  return UpperCase(key);
}

std::string GetKeyName() {
  return KeyName(GetKey());
}

std::string PollKey() {
  return Services.Terminal ? Services.Terminal->ReadKey(0) : "";
}
