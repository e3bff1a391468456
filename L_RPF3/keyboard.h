// Keys in PC form: one character, or NUL followed by the PC scan code.
#pragma once

#include <string>

namespace Key {
extern const std::string Enter, Backspace, Tab, LineFeed, Esc, Space;
extern const std::string ShiftTab, Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del;
extern const std::string CtrlLeft, CtrlRight;
extern const std::string F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12;
// Ctrl-A ... Ctrl-Z: the character with code letter - 64.
std::string Ctrl(char letter);
}  // namespace Key

// Waits for one key (type-ahead discarded first); Ctrl-C quits the program;
// a shown error gives way to the file name again. Never returns "".
std::string GetKey();
// GetKey mapped to the menu interpreter's key name ("^U", "^D", "^R", "^L",
// "^Q", "^E", a capital letter, a digit, "" for other extended keys).
std::string GetKeyName();
// A key already waiting, without blocking; "" when none.
std::string PollKey();
