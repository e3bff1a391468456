// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/key_sequences.h"

#include "base/cp437.h"
#include "base/keys.h"

namespace {
const char Escape = '\x1b';

std::vector<KeySequence> BuildStandardSequences() {
  std::vector<KeySequence> table = {
      {"\x1b[A", Key::Up},           {"\x1b[B", Key::Down},       {"\x1b[C", Key::Right},
      {"\x1b[D", Key::Left},         {"\x1bOA", Key::Up},         {"\x1bOB", Key::Down},
      {"\x1bOC", Key::Right},        {"\x1bOD", Key::Left},       {"\x1b[H", Key::Home},
      {"\x1bOH", Key::Home},         {"\x1b[1~", Key::Home},      {"\x1b[7~", Key::Home},
      {"\x1b[F", Key::End},          {"\x1bOF", Key::End},        {"\x1b[4~", Key::End},
      {"\x1b[8~", Key::End},         {"\x1b[2~", Key::Ins},       {"\x1b[3~", Key::Del},
      {"\x1b[5~", Key::PgUp},        {"\x1b[6~", Key::PgDn},      {"\x1bOP", Key::F1},
      {"\x1bOQ", Key::F2},           {"\x1bOR", Key::F3},         {"\x1bOS", Key::F4},
      {"\x1b[11~", Key::F1},         {"\x1b[12~", Key::F2},       {"\x1b[13~", Key::F3},
      {"\x1b[14~", Key::F4},         {"\x1b[[A", Key::F1},        {"\x1b[[B", Key::F2},
      {"\x1b[[C", Key::F3},          {"\x1b[[D", Key::F4},        {"\x1b[[E", Key::F5},
      {"\x1b[15~", Key::F5},         {"\x1b[17~", Key::F6},       {"\x1b[18~", Key::F7},
      {"\x1b[19~", Key::F8},         {"\x1b[20~", Key::F9},       {"\x1b[21~", Key::F10},
      {"\x1b[23~", Key::F11},        {"\x1b[24~", Key::F12},      {"\x1b[Z", Key::ShiftTab},
      {"\x1b[1;5D", Key::CtrlLeft},  {"\x1b[5D", Key::CtrlLeft},  {"\x1bOd", Key::CtrlLeft},
      {"\x1b[1;5C", Key::CtrlRight}, {"\x1b[5C", Key::CtrlRight}, {"\x1bOc", Key::CtrlRight},
      {"\x1bOM", Key::Enter},
  };
  // The numeric keypad in application mode sends ESC O and a letter.
  const std::string keypad = "jklmnopqrstuvwxy", typed = "*+,-./0123456789";
  for (size_t i = 0; i < keypad.size(); ++i)
    table.push_back({std::string("\x1bO") + keypad[i], std::string(1, typed[i])});
  table.push_back({"\x1bOX", "="});
  return table;
}

DecodedKey Decoded(DecodeStatus status, std::string key, size_t length) {
  return {status, std::move(key), length};
}

// The longest sequence of the table that input starts with, and whether
// input could still grow into a longer one.
const KeySequence* MatchTable(std::string_view input, const std::vector<KeySequence>& table,
                              bool& mayGrow) {
  const KeySequence* best = nullptr;
  mayGrow = false;
  for (const auto& entry : table) {
    const std::string_view bytes = entry.Bytes;
    if (bytes.empty()) continue;
    if (input.substr(0, bytes.size()) == bytes) {
      if (!best || bytes.size() > best->Bytes.size()) best = &entry;
    } else if (bytes.size() > input.size() && bytes.substr(0, input.size()) == input) {
      mayGrow = true;
    }
  }
  return best;
}

// An escape sequence no table entry names: its length is found from its
// shape (ESC [ or ESC O, parameters, final byte) so that the whole of it is
// dropped. Some terminals send modified function keys as ESC O with
// parameters (ESC O 2 P for Shift-F1), so ESC O takes them too.
DecodedKey UnknownEscape(std::string_view input, bool complete) {
  const DecodedKey incomplete = complete ? Decoded(DecodeStatus::Dropped, "", input.size())
                                         : Decoded(DecodeStatus::Incomplete, "", 0);
  if (input.size() < 2) return complete ? Decoded(DecodeStatus::Key, Key::Esc, 1) : incomplete;
  if (input[1] != '[' && input[1] != 'O')
    return Decoded(DecodeStatus::Key, Key::Esc, 1);  // Esc, then another key
  size_t i = 2;
  if (input[1] == '[' && i < input.size() && input[i] == '[')  // Linux console: ESC [ [ letter
    return input.size() < 4 ? incomplete : Decoded(DecodeStatus::Dropped, "", 4);
  while (i < input.size() && input[i] >= 0x30 && input[i] <= 0x3F) ++i;
  while (i < input.size() && input[i] >= 0x20 && input[i] <= 0x2F) ++i;
  if (i == input.size()) return incomplete;
  if (input[i] >= 0x40 && input[i] <= 0x7E) return Decoded(DecodeStatus::Dropped, "", i + 1);
  return Decoded(DecodeStatus::Dropped, "", i);  // broken off: the next byte starts anew
}

// A character from 128 up: UTF-8 or Latin-1, delivered in CP437.
DecodedKey Character(std::string_view input, bool complete, bool utf8) {
  const unsigned char lead = static_cast<unsigned char>(input[0]);
  size_t length = 1;
  if (utf8) {
    if (lead >= 0xF0)
      length = 4;
    else if (lead >= 0xE0)
      length = 3;
    else if (lead >= 0xC0)
      length = 2;
    if (input.size() < length) {
      if (!complete) return Decoded(DecodeStatus::Incomplete, "", 0);
      length = input.size();
    }
  }
  const std::u32string characters =
      utf8 ? Utf8ToUnicode(input.substr(0, length)) : std::u32string(1, lead);
  const int code = characters.size() == 1 ? UnicodeToCp437(characters[0]) : -1;
  if (code < 128) return Decoded(DecodeStatus::Dropped, "", length);
  return Decoded(DecodeStatus::Key, std::string(1, static_cast<char>(code)), length);
}
}  // namespace

const std::vector<KeySequence>& StandardKeySequences() {
  static const std::vector<KeySequence> Table = BuildStandardSequences();
  return Table;
}

DecodedKey DecodeKey(std::string_view input, const std::vector<KeySequence>& table, bool complete,
                     bool utf8) {
  if (input.empty()) return Decoded(DecodeStatus::Incomplete, "", 0);
  bool mayGrow = false;
  const KeySequence* match = MatchTable(input, table, mayGrow);
  if (mayGrow && !complete) return Decoded(DecodeStatus::Incomplete, "", 0);
  if (match) return Decoded(DecodeStatus::Key, match->Key, match->Bytes.size());
  const unsigned char c = static_cast<unsigned char>(input[0]);
  if (c == Escape) return UnknownEscape(input, complete);
  if (c == 127 || c == 8) return Decoded(DecodeStatus::Key, Key::Backspace, 1);
  if (c == 0) return Decoded(DecodeStatus::Dropped, "", 1);  // NUL would read as half a key
  if (c < 128) return Decoded(DecodeStatus::Key, std::string(1, static_cast<char>(c)), 1);
  return Character(input, complete, utf8);
}
