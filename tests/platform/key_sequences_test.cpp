// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/key_sequences.h"

#include <gtest/gtest.h>

#include "base/keys.h"

namespace {
// Every key decoded from bytes that arrived together, as a terminal would
// deliver them once its short wait for the rest of a sequence is over.
std::vector<std::string> DecodeAll(std::string bytes, bool utf8 = true) {
  std::vector<std::string> keys;
  // The view points into the by-value parameter, which outlives the loop, so each pass can shorten
  // it without copying the bytes.
  std::string_view rest = bytes;
  while (!rest.empty()) {
    DecodedKey d = DecodeKey(rest, StandardKeySequences(), false, utf8);
    // The first call allows for more bytes to come; only when it asks for them does the second
    // call, with true, force a decision. For "\x1b\x1b" this yields Esc twice instead of an
    // endless wait.
    if (d.Status == DecodeStatus::Incomplete)
      d = DecodeKey(rest, StandardKeySequences(), true, utf8);
    EXPECT_GT(d.Length, 0u);
    // The expectation above records a failure but doesn't stop the test; a zero length would leave
    // rest unchanged and loop forever.
    if (d.Length == 0) break;
    // A dropped sequence adds no key, yet its length is still consumed below: "\x1b[1;2Ax" loses
    // six bytes and leaves "x".
    if (d.Status == DecodeStatus::Key) keys.push_back(d.Key);
    rest.remove_prefix(d.Length);
  }
  return keys;
}

TEST(KeySequences, NamedKeysInEveryCommonForm) {
  struct Case {
    std::string Bytes, Key;
  } cases[] = {
      {"\x1b[A", Key::Up},
      {"\x1bOA", Key::Up},
      {"\x1b[B", Key::Down},
      {"\x1b[D", Key::Left},
      {"\x1bOC", Key::Right},
      {"\x1b[H", Key::Home},
      {"\x1b[1~", Key::Home},
      {"\x1bOF", Key::End},
      {"\x1b[4~", Key::End},
      {"\x1b[5~", Key::PgUp},
      {"\x1b[6~", Key::PgDn},
      {"\x1b[2~", Key::Ins},
      {"\x1b[3~", Key::Del},
      {"\x1bOP", Key::F1},
      {"\x1b[11~", Key::F1},
      {"\x1b[[A", Key::F1},
      {"\x1bOS", Key::F4},
      {"\x1b[15~", Key::F5},
      {"\x1b[21~", Key::F10},
      {"\x1b[23~", Key::F11},
      {"\x1b[24~", Key::F12},
      {"\x1b[Z", Key::ShiftTab},
      {"\x1b[1;5D", Key::CtrlLeft},
      {"\x1b[1;5C", Key::CtrlRight},
      {"\x1bOd", Key::CtrlLeft},
      {"\x1bOM", Key::Enter},
      {"\r", Key::Enter},
      {"\x7f", Key::Backspace},
      {"\b", Key::Backspace},
      {"\x1bOp", "0"},
      {"\x1bOn", "."},
      {"\x03", "\x03"},
      {"\x13", "\x13"},
      {"\x11", "\x11"},
      {"\x1a", "\x1a"},
      {"\n", "\n"},
      {"\t", "\t"},
      {"a", "a"},
      {"~", "~"},
  };
  for (const auto& c : cases) {
    // With false, more bytes could still follow, so each case must be recognised as complete
    // without the wait.
    const DecodedKey d = DecodeKey(c.Bytes, StandardKeySequences(), false, true);
    // The messages leave out the first byte, often an Esc that would upset the terminal showing
    // them. For one-byte cases substr(1) is simply empty.
    EXPECT_EQ(d.Status, DecodeStatus::Key) << c.Bytes.substr(1);
    EXPECT_EQ(d.Key, c.Key) << c.Bytes.substr(1);
    // A shorter length would leave the tail of the sequence to be read as typed characters.
    EXPECT_EQ(d.Length, c.Bytes.size()) << c.Bytes.substr(1);
  }
}

TEST(KeySequences, LoneEscWaitsForTheRestThenIsEsc) {
  EXPECT_EQ(DecodeKey("\x1b", StandardKeySequences(), false, true).Status,
            DecodeStatus::Incomplete);
  const DecodedKey d = DecodeKey("\x1b", StandardKeySequences(), true, true);
  EXPECT_EQ(d.Status, DecodeStatus::Key);
  EXPECT_EQ(d.Key, Key::Esc);
  // Parameters without a final byte are still only a beginning: "\x1b[1;5D" starts the same way
  // and is Ctrl-Left.
  EXPECT_EQ(DecodeKey("\x1b[1;", StandardKeySequences(), false, true).Status,
            DecodeStatus::Incomplete);
}

TEST(KeySequences, KeysArrivingTogether) {
  // Where F follows \x1b the literal is split, since a hex escape would otherwise take F as
  // another digit. The case with a NUL gives its length, or the string would end before it.
  struct Case {
    std::string Bytes;
    std::vector<std::string> Keys;
  } cases[] = {
      {"\x1b\x1b[C\r", {Key::Esc, Key::Right, Key::Enter}},
      {"\x1bm", {Key::Esc, "m"}},
      {"\x1b"
       "F",
       {Key::Esc, "F"}},  // Alt-F, or Esc and F typed quickly: the same two keys
      {"ab\x1b[Ac", {"a", "b", Key::Up, "c"}},
      {"\x1b\x1b", {Key::Esc, Key::Esc}},
      // Sequences that name no key are dropped whole; what follows survives.
      {"\x1b[1;2Ax", {"x"}},             // Shift-Up
      {"\x1b[1;5A\x1b[B", {Key::Down}},  // Ctrl-Up
      {"\x1b[200~y", {"y"}},             // bracketed paste marker
      {"\x1bOzq", {"q"}},
      {"\x1bO2Px", {"x"}},    // Shift-F1 as some terminals send it
      {"\x1bO1;5Sw", {"w"}},  // Ctrl-F4
      {"\x1b[[Fz", {"z"}},
      {"\x1b[12", {}},           // cut off
      {"\x1b[1\x03", {"\x03"}},  // broken off by a control key
      {std::string("\0k", 2), {"k"}},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeAll(c.Bytes), c.Keys) << c.Bytes.substr(1);
}

TEST(KeySequences, CharactersBeyondAsciiBecomeCp437) {
  EXPECT_EQ(DecodeAll("\xc3\xa9"), std::vector<std::string>{"\x82"});     // é in UTF-8
  EXPECT_EQ(DecodeAll("\xe9", false), std::vector<std::string>{"\x82"});  // é in Latin-1
  // All three bytes of the character must go together, or the leftovers would be decoded as
  // further input.
  EXPECT_EQ(DecodeAll("\xe2\x82\xac"
                      "a"),
            std::vector<std::string>{"a"});                      // no euro in CP437
  EXPECT_EQ(DecodeAll("\xa9z"), std::vector<std::string>{"z"});  // stray byte
  // 0xc3 opens a two-byte UTF-8 character, so it waits for its second byte just as Esc does.
  EXPECT_EQ(DecodeKey("\xc3", StandardKeySequences(), false, true).Status,
            DecodeStatus::Incomplete);
}

TEST(KeySequences, TerminfoEntriesAddToTheTable) {
  std::vector<KeySequence> table = StandardKeySequences();
  // The table is a copy, so the added entry doesn't reach the standard one, where the same bytes
  // are still dropped.
  table.insert(table.begin(), {"\x1b[9~", Key::Home});
  const DecodedKey d = DecodeKey("\x1b[9~", table, false, true);
  EXPECT_EQ(d.Key, Key::Home);
  EXPECT_EQ(DecodeKey("\x1b[9~", StandardKeySequences(), false, true).Status,
            DecodeStatus::Dropped);
}
}  // namespace
