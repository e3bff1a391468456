// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/keys.h"

// Folds a lower-case letter to its capital, then subtracts 64: 'c' becomes 67, then 3.
std::string Key::Ctrl(char letter) {
  const char capital = letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 32) : letter;
  return std::string(1, static_cast<char>(capital - 64));
}
