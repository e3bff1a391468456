// SPDX-License-Identifier: GPL-3.0-or-later
// Turning the bytes a terminal sends into keys in PC form (one character,
// or NUL and the PC scan code). Pure functions over bytes, so the decoding
// is the same whatever the terminal and can be tried without one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct KeySequence {
  std::string Bytes;  // what the terminal sends
  std::string Key;    // the PC key it stands for
};

// The sequences of the common terminals (xterm and its kin, VT220, rxvt,
// the Linux console), in normal and application cursor/keypad modes.
const std::vector<KeySequence>& StandardKeySequences();

enum class DecodeStatus {
  Key,         // a key was decoded from the first Length bytes
  Dropped,     // the first Length bytes name no key and are thrown away
  Incomplete,  // the bytes so far may be the start of a key: wait for more
};

struct DecodedKey {
  DecodeStatus Status = DecodeStatus::Incomplete;
  std::string Key;
  size_t Length = 0;
};

// Decodes the first key of input. complete means no more bytes will come to
// finish it (the short wait for the rest of a sequence is over): a lone Esc
// is then the Esc key and a cut sequence is dropped. utf8 says how bytes
// from 128 up are read: as UTF-8, else as Latin-1; a character is delivered
// as its CP437 byte, or dropped when CP437 has none.
DecodedKey DecodeKey(std::string_view input, const std::vector<KeySequence>& table, bool complete,
                     bool utf8);
