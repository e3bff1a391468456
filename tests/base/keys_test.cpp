// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/keys.h"

#include <gtest/gtest.h>

namespace {
// Ctrl and a letter in either case is one control character, so that the
// keys the program compares against match what a terminal sends.
TEST(KeysTest, CtrlOfEitherCaseIsTheControlCharacter) {
  EXPECT_EQ(Key::Ctrl('C'), "\x03");
  EXPECT_EQ(Key::Ctrl('c'), "\x03");
  EXPECT_EQ(Key::Ctrl('m'), Key::Enter);
  EXPECT_EQ(Key::Ctrl('H'), Key::Backspace);
  EXPECT_EQ(Key::Ctrl('z'), "\x1a");
}
}  // namespace
