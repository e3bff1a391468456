// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/lists.h"

#include <gtest/gtest.h>

namespace {
TEST(FindItem, Cases) {
  const std::string onOff = " OFF       ON       ";
  EXPECT_EQ(FindItem(onOff, "on        "), 11);
  // Pieces as wide as the item are compared, at steps of that width, so a
  // short item meets " O" and "N " at 11 and 13 and finds nothing.
  EXPECT_EQ(FindItem(onOff, "on"), 0);
  EXPECT_EQ(FindItem(onOff, " OFF      "), 1);
  EXPECT_EQ(FindItem(onOff, "  ON      "), 11);
  EXPECT_EQ(FindItem(onOff, "OF"), 0);
  EXPECT_EQ(FindItem(onOff, ""), 0);
  EXPECT_EQ(FindItem("ABCABD", "abd"), 4);
  EXPECT_EQ(FindItem("xABCABD", "ABD"), 0);  // only whole items count
  // A list whose length is no multiple of the width ends in a short piece,
  // which is no item: neither blank text nor its own text finds it.
  const std::string backlight = " OFF       1         2         3         ";
  EXPECT_EQ(FindItem(backlight, "          "), 0);
  EXPECT_EQ(FindItem(backlight, " 3        "), 31);
  EXPECT_EQ(FindItem("ABCAB", "ab "), 0);
}

TEST(FindItemExact, Cases) {
  const std::string names = "  1 F1 P1";
  EXPECT_EQ(FindItemExact(names, " f1"), 4);
  EXPECT_EQ(FindItemExact(names, "f1"), 5);  // two-wide pieces at steps of two
  EXPECT_EQ(FindItemExact(names, "  1"), 1);
  EXPECT_EQ(FindItemExact("ab", "AB"), 0);  // the list is not upper-cased
  EXPECT_EQ(FindItemExact(names, ""), 0);
}
}  // namespace
