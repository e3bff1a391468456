// Keys in PC form: one character, or NUL followed by the PC scan code.
#pragma once

#include <functional>
#include <string>

namespace Key {
inline std::string Extended(int scan) {
  return std::string(1, '\0') + static_cast<char>(scan);
}
inline const std::string Enter = "\r", Backspace = "\b", Tab = "\t", LineFeed = "\n";
inline const std::string Esc = "\x1b", Space = " ";
inline const std::string ShiftTab = Extended(15);
inline const std::string Up = Extended(72), Down = Extended(80), Left = Extended(75),
                         Right = Extended(77);
inline const std::string Home = Extended(71), End = Extended(79), PgUp = Extended(73),
                         PgDn = Extended(81);
inline const std::string Ins = Extended(82), Del = Extended(83);
inline const std::string CtrlLeft = Extended(115), CtrlRight = Extended(116);
inline const std::string F1 = Extended(59), F2 = Extended(60), F3 = Extended(61), F4 = Extended(62),
                         F5 = Extended(63), F6 = Extended(64), F7 = Extended(65), F8 = Extended(66),
                         F9 = Extended(67), F10 = Extended(68), F11 = Extended(133),
                         F12 = Extended(134);
// Ctrl-A ... Ctrl-Z: the character with code letter - 64 (either case).
std::string Ctrl(char letter);
}  // namespace Key

// The direction a cursor key moves: Ctrl-E, Ctrl-X, Ctrl-S and Ctrl-D are
// Up, Down, Left and Right everywhere; None for every other key.
enum class Direction { None, Up, Down, Left, Right };
Direction KeyDirection(const std::string& key);

// Waits for one key (type-ahead discarded first); Ctrl-C quits the program;
// a shown error gives way to the file name again. The terminal is brought
// up to date from the grid before the wait. Never returns "".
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
