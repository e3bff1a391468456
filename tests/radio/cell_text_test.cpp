// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/cell_text.h"

#include "radio/memory_map.h"
#include "tests/radio/codec_fixture.h"
#include "tests/support/test_image.h"

namespace {
// Checks the text that FormatCell shows for stored nibbles, and the conversion between hertz and
// the four-nibble frequency field. Most tests put nibbles into the shared Image, then read a cell
// back by sheet, column, row and width. EncodeFrequency and DecodeFrequency work in opposite
// directions, and StoreFrequency writes a field only when the value can be encoded.
class CellTextTest : public CodecTest {
 protected:
  // FormatCell may change the width it is given. Here it changes only this method's own copy, so
  // callers can pass plain numbers.
  static std::string Cell(int sheet, int column, int row, int width) {
    return FormatCell(Image, sheet, column, row, width, true);
  }
};

TEST_F(CellTextTest, AbsentCellsShowDashes) {
  EXPECT_EQ(Cell(67, 93, 14, 9), "---------");
  EXPECT_EQ(Cell(63, 4, 1, 1), "-");
  EXPECT_EQ(Cell(61, 1, 24, 1), "-");
  EXPECT_EQ(Cell(69, 130, 0, 10), "----------");
}

TEST_F(CellTextTest, FlagCells) {
  // Both plans share nibble 0x011, with bit 0 for INT and bit 2 for USA. Writing 4 later replaces
  // the whole nibble, so the INT flag goes as the USA one comes.
  Put(0x010, {0, 1});  // channel 1: INT duplex bit only
  EXPECT_EQ(Cell(63, 4, 0, 1), "D");
  EXPECT_EQ(Cell(64, 4, 0, 1), " ");
  Put(0x011, {4});  // now the USA duplex bit only
  EXPECT_EQ(Cell(63, 4, 0, 1), " ");
  EXPECT_EQ(Cell(64, 4, 0, 1), "D");

  const struct {
    int Column;
    int Bit;
    const char* Letter;
  } flags[] = {{0, 3, "I"}, {1, 0, "L"}, {2, 2, "I"}, {3, 1, "P"}};
  for (const auto& f : flags) {
    // A new image for each flag keeps the bit set in the last pass from showing in this one.
    Image = StandardImage();
    EXPECT_EQ(Cell(67, f.Column, 3, 1), " ");
    // Each row has one nibble from 0x175 on, so row 3 is at 0x178.
    WriteNibbleBit(Image, f.Bit, 0x175 + 3, 1);
    EXPECT_EQ(Cell(67, f.Column, 3, 1), f.Letter) << f.Column;
  }
  Put(0x088 + 4, {8});  // memory channel 0: scrambler
  EXPECT_EQ(Cell(61, 5, 0, 1), "S");
}

TEST_F(CellTextTest, ChannelCells) {
  Put(0x088 + 5 * 2, {0, 8, 1, 6, 0});
  EXPECT_EQ(Cell(61, 90, 2, 8), "INT  16 ");
  Put(0x198, {9, 0, 4, 6});
  Put(0x37B, {2, 9});
  EXPECT_EQ(Cell(61, 90, 26, 8), "INT  70 ");
  EXPECT_EQ(Cell(61, 90, 27, 8), "    sum?");  // all-zero DSCS record
}

TEST_F(CellTextTest, FrequencyCells) {
  Put(0x388, {4, 1, 8, 0});  // P1 TX field
  Put(0x38C, {4, 1, 8, 0});  // P1 RX field
  EXPECT_EQ(Cell(67, 93, 15, 9), "156.00000");
  // The same nibbles show 21.8 MHz more in the receive column: 156.0 becomes 177.8.
  EXPECT_EQ(Cell(67, 92, 15, 9), "177.80000");
}

// The top bit picks the step, 6.25 kHz when clear and 5 kHz when set; the other 15 bits plus 8192
// count the steps. So 0x4180 is 16768, and (16768 + 8192) * 6250 = 156000000.
TEST_F(CellTextTest, DecodeFrequency) {
  const struct {
    std::string Field;
    int Hertz;
  } cases[] = {
      {Nibbles({4, 1, 8, 0}), 156000000}, {Nibbles({12, 0, 0, 0}), 122880000},
      {Nibbles({0, 0, 0, 0}), 51200000},  {Nibbles({7, 15, 15, 15}), 255993750},
      {Nibbles({8, 0, 0, 0}), 40960000},  {Nibbles({15, 15, 15, 15}), 204795000},
  };
  for (const auto& c : cases) {
    WriteNibbles(Image, 0x390, c.Field);
    EXPECT_EQ(DecodeFrequency(Image, 0x390), c.Hertz);
  }
}

TEST_F(CellTextTest, EncodeFrequency) {
  const struct {
    int Hertz;
    std::string Field;
  } cases[] = {
      {156000000, Nibbles({4, 1, 8, 0})},
      {156005000, Nibbles({13, 9, 14, 1})},  // only 5 kHz steps fit
      {156002500, Nibbles({4, 1, 8, 0})},    // a tie keeps 6.25 kHz steps
      {156006000, Nibbles({4, 1, 8, 1})},    // the 6.25 kHz step is nearer
      {51200000, Nibbles({0, 0, 0, 0})},
      {255993750, Nibbles({7, 15, 15, 15})},
      {40960000, Nibbles({8, 0, 0, 0})},
      {50000000, ""},
      {256000000, ""},
      {-5, ""},
      {2147483647, ""},
  };
  // An empty field means refusal. For example, 256000000 would need a count of 32768, one more
  // than 15 bits hold.
  for (const auto& c : cases) EXPECT_EQ(EncodeFrequency(c.Hertz), c.Field) << c.Hertz;
}

TEST_F(CellTextTest, StoreFrequencyWritesNothingWhenItCannotBeHeld) {
  Put(0x388, {1, 2, 3, 4});
  EXPECT_FALSE(StoreFrequency(Image, 0x388, 50000000));
  EXPECT_EQ(Get(0x388, 4), Nibbles({1, 2, 3, 4}));
  // StoreFrequency applies no offset itself, so the caller subtracts it: 156.05 - 21.8 = 134.25.
  EXPECT_TRUE(StoreFrequency(Image, 0x388, 156050000 - RxFrequencyOffset));
  EXPECT_EQ(Cell(67, 93, 15, 9), "134.25000");
}

TEST_F(CellTextTest, MhzText) {
  EXPECT_EQ(MhzText(156050000), "156.05000");
  EXPECT_EQ(MhzText(156006250), "156.00625");
  EXPECT_EQ(MhzText(51200000), "051.20000");
}

TEST_F(CellTextTest, SettingCellsAreTenWide) {
  int width = 3;
  EXPECT_EQ(FormatCell(Image, CommonSheet, 110, 2, width, true), " OFF      ");
  // The width comes back changed, so a caller must lay out the cell by the value after the call.
  EXPECT_EQ(width, 10);
}
}  // namespace
