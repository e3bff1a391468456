// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/radio_image.h"

#include <gtest/gtest.h>

#include "tests/support/test_image.h"

namespace {

// Checks reading and writing the 512-byte radio image by bytes and by nibbles, and its hexadecimal
// text form. The tests work on the shared Image, which SetUp replaces so that no test sees
// another's writes.
class RadioImageTest : public ::testing::Test {
 protected:
  void SetUp() override { Image = StandardImage(); }
};

TEST_F(RadioImageTest, StartsAsZeroBytes) {
  EXPECT_EQ(Image.RadioImage, std::string(512, '\0'));
  EXPECT_EQ(ReadNibbles(Image, 0, 4), std::string(4, '\0'));
}

TEST_F(RadioImageTest, ReadsNibblesAcrossBytes) {
  WriteImage(Image, 0x005, "\xA7\x58");
  // Nibble n lies in byte n / 2, the high half when n is even: 10 is the A of byte 5, and 12 is
  // the 5 of byte 6.
  EXPECT_EQ(ReadNibbles(Image, 10, 2), std::string("\x0A\x07"));
  EXPECT_EQ(ReadNibbles(Image, 11, 2), std::string("\x07\x05"));
}

TEST_F(RadioImageTest, WritesNibblesFromTheMiddleOfAByte) {
  WriteImage(Image, 0x005, "\xA7\x58");
  WriteNibbles(Image, 11, std::string("\x03\x0C"));
  // Nibbles 11 and 12 change; their neighbours A and 8 stay.
  EXPECT_EQ(ReadImage(Image, 0x005, 2), std::string("\xA3\xC8"));
}

TEST_F(RadioImageTest, WritesOnlyTheLowFourBitsOfEachCharacter) {
  WriteNibbles(Image, 0, "7B");
  // The characters are 0x37 and 0x42, so 7 and 2 are stored: text isn't read as hexadecimal
  // digits.
  EXPECT_EQ(ReadNibbles(Image, 0, 2), std::string("\x07\x02"));
}

TEST_F(RadioImageTest, ClipsSpansAtTheEnd) {
  EXPECT_EQ(ReadImage(Image, 0x1F8, 16).size(), 8u);
  WriteImage(Image, 0x1FC, std::string(8, '\x55'));
  EXPECT_EQ(Image.RadioImage.size(), 512u);
  // Only four of the eight bytes fit from 0x1FC. The length is given because the text starts with
  // a zero byte.
  EXPECT_EQ(ReadImage(Image, 0x1FB, 5), std::string("\0\x55\x55\x55\x55", 5));
}

TEST_F(RadioImageTest, ConvertsHexadecimalText) {
  // The fifth digit has no partner and is dropped.
  EXPECT_EQ(HexToBytes("0aFf7"), std::string("\x0A\xFF"));
  EXPECT_EQ(BytesToHex("\x0A\xFF"), "0AFF");
  EXPECT_EQ(BytesToHex(""), "");
}

}  // namespace
