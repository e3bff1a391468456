// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/finish_image.h"

#include "tests/radio/codec_fixture.h"
#include "tests/support/test_image.h"

namespace {
class FinishImageTest : public CodecTest {};

TEST_F(FinishImageTest, FixedValuesAndClearedBits) {
  Put(0x1EF, {3});
  Put(0x1F8, {5});
  Put(0x1FC, {7, 7});
  Put(0x1F7, {9});
  FinishImage(Image);
  EXPECT_EQ(ReadImage(Image, 0x00, 2), "\x5A\x69");
  EXPECT_EQ(Get(0x1AF, 1), Nibbles({15}));
  EXPECT_EQ(Get(0x1EF, 1), Nibbles({1}));
  EXPECT_EQ(Get(0x1F8, 1), Nibbles({1}));
  EXPECT_EQ(Get(0x1FC, 2), Nibbles({0, 0}));
  EXPECT_EQ(Get(0x1F7, 1), Nibbles({1}));
}

TEST_F(FinishImageTest, DerivedChannelRecords) {
  Put(0x110, {9});   // INT channel 16: inhibit and lock-out
  Put(0x020, {5});   // channel 16 duplex: INT bit 0 and USA bit 2
  Put(0x210, {6});   // USA channel 16: Tx INH and LOW PWR
  Put(0x1A4, {15});  // low bits of the last nibbles are kept
  Put(0x1A9, {2});
  Put(0x1B4, {11});
  FinishImage(Image);
  EXPECT_EQ(Get(0x1A0, 5), Nibbles({9, 8, 1, 6, 3 + 4}));
  EXPECT_EQ(Get(0x1A5, 5), Nibbles({6, 0, 1, 6, 2 + 4}));
  EXPECT_EQ(Get(0x1B0, 5), Nibbles({4, 4, 0, 1, 3}));
  Put(0x18D, {15});  // WX 1: only inhibit and lock-out are taken
  FinishImage(Image);
  EXPECT_EQ(Get(0x1B0, 5), Nibbles({13, 4, 0, 1, 3}));
}

TEST_F(FinishImageTest, Ch16IsRepairedAndCopied) {
  Put(0x1BB, {0, 8, 7, 0, 0});  // INT 70, no flags: kept
  Put(0x1F4, {3});
  FinishImage(Image);
  EXPECT_EQ(Get(0x1BB, 5), Nibbles({0, 8, 7, 0, 0}));
  EXPECT_EQ(Get(0x1F0, 5), Nibbles({0, 8, 7, 0, 3}));
  Put(0x1BB, {0, 8, 7, 0, 8});  // scrambler: reset to USA 16 first
  FinishImage(Image);
  EXPECT_EQ(Get(0x1BB, 5), Nibbles({0, 0, 1, 6, 0}));
  EXPECT_EQ(Get(0x1F0, 5), Nibbles({0, 0, 1, 6, 3}));
  Put(0x1AA, {1, 8, 1, 6, 0});  // CALL locked out
  FinishImage(Image);
  EXPECT_EQ(Get(0x1AA, 5), Nibbles({0, 8, 1, 6, 0}));
}

TEST_F(FinishImageTest, SecondRunChangesNothing) {
  for (int i = 0; i < 512; ++i)
    WriteImage(Image, i, std::string(1, static_cast<char>(i * 37 + 11)));
  FinishImage(Image);
  const std::string once = Image.RadioImage;
  FinishImage(Image);
  EXPECT_EQ(Image.RadioImage, once);
}
}  // namespace
