// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/clone_frames.h"

#include <cstdio>

// Builds the byte streams of both sides of a clone transfer. RecordText turns 16 bytes of memory
// into checksummed text, CloneFrame wraps it, and TransceiverAnswer and WriteSession join the
// frames in sending order.
std::string CloneFrame(char to, char from, char command, const std::string& payload) {
  return std::string{'\xFE', '\xFE', to, from, command} + payload + '\xFD';
}

std::string RecordText(int k, const std::string& memory) {
  int address = 16 * (k - 1);
  // The checksum covers address bytes, length and data: block 2 of a zeroed memory sums 0 + 16 +
  // 16 = 32 and ends in E0.
  unsigned sum = static_cast<unsigned>(address / 256 + address % 256 + 16);
  std::string text;
  char digits[3];
  std::snprintf(digits, sizeof digits, "%02X", address / 256);
  text += digits;
  std::snprintf(digits, sizeof digits, "%02X", address % 256);
  text += digits;
  text += "10";
  for (int i = 0; i < 16; ++i) {
    unsigned char byte = static_cast<unsigned char>(memory[static_cast<size_t>(address + i)]);
    sum += byte;
    std::snprintf(digits, sizeof digits, "%02X", byte);
    text += digits;
  }
  // The outer modulo keeps two digits: a sum of 512 gives 00, not 100.
  std::snprintf(digits, sizeof digits, "%02X", (256 - sum % 256) % 256);
  return text + digits;
}

std::string TransceiverAnswer(const std::string& memory, int first, int last, bool withEnd) {
  std::string answer;
  for (int k = first; k <= last; ++k)
    answer += CloneFrame('\xEF', '\xEE', '\xE4', RecordText(k, memory));
  if (withEnd) answer += CloneFrame('\xEF', '\xEE', '\xE5', "");
  return answer;
}

std::string WriteSession(const std::string& memory) {
  // The explicit length 4 keeps the zero byte, where a plain literal would end.
  std::string session = CloneFrame('\xEE', '\xEF', '\xE3', std::string("\x15\x42\x00\x01", 4));
  for (int k = 1; k <= 32; ++k)
    session += CloneFrame('\xEE', '\xEF', '\xE4', RecordText(k, memory));
  return session + CloneFrame('\xEE', '\xEF', '\xE5', "");
}
