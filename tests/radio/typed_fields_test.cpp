// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/typed_fields.h"

#include <gtest/gtest.h>

namespace {
// TextValue skips blanks even between digits, so "1 2" is 12, and stops at a second point, a later
// minus or a letter.
TEST(TextValueTest, ReadsTheLeadingNumber) {
  const std::pair<const char*, double> cases[] = {
      {"", 0},     {"  12 ", 12},  {"-5.30", -5.3}, {"5-3", 5},   {"1 2", 12},
      {".5", 0.5}, {"1.5.3", 1.5}, {"No.", 0},      {" 10 ", 10}, {"05A", 5},
  };
  for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(TextValue(text), value) << text;
}
}  // namespace
