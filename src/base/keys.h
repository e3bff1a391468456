// SPDX-License-Identifier: GPL-3.0-or-later
// Keys in PC form: one character, or NUL followed by the PC scan code. The
// terminal back ends decode what the terminal sends into these, and the
// program compares against them.
#pragma once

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
