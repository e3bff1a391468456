// SPDX-License-Identifier: GPL-3.0-or-later
// Reading keys: the wait for one key, key names for the menus, the cursor
// directions, and following the terminal's size.
#pragma once

#include <functional>
#include <string>

#include "base/keys.h"

// The direction a cursor key moves: Ctrl-E, Ctrl-X, Ctrl-S and Ctrl-D are
// Up, Down, Left and Right everywhere; None for every other key.
enum class Direction { None, Up, Down, Left, Right };
Direction KeyDirection(const std::string& key);

// Waits for one key (type-ahead discarded first); Ctrl-C quits the program;
// a shown error, notice or refusal gives way to the file name again. The
// terminal is brought up to date from the grid before the wait. Never
// returns "".
std::string GetKey();
// GetKey mapped to the menu interpreter's key name ("^U", "^D", "^R", "^L",
// "^Q", "^E", a capital letter, a digit, "" for other extended keys).
std::string GetKeyName();
// The key name of one key, as GetKeyName gives it.
std::string KeyName(const std::string& key);
// A key already waiting, without blocking; "" when none.
std::string PollKey();

// Called inside GetKey after the terminal changed its size while the
// program waited: the grid has already been resized (and cleared) to the
// new size, and the handler draws the screen again and returns true. When
// there is no handler, or it returns false (it cannot draw what is shown
// now, a box is open), the old picture is kept where it fits and the status
// line moves to the new last row; when the cursor's row is gone, GetKey
// returns Esc, which leaves the box. nullptr removes the handler.
void SetResizeHandler(std::function<bool()> handler);
// Measures the terminal again; when its size differs from the grid's, the
// grid follows (never below 80 x 24) and the screen is drawn again as above.
// Returns true when the size changed. While the terminal is smaller than
// 80 x 24 it shows only the size message, and GetKey delivers only Ctrl-C.
bool FollowTerminalSize();
