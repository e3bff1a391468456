// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/memory_map.h"

#include <set>
#include <vector>

#include "radio/cell_entry.h"
#include "radio/cell_text.h"
#include "tests/radio/codec_fixture.h"
#include "tests/support/test_image.h"

namespace {
class MemoryMapTest : public CodecTest {};

TEST_F(MemoryMapTest, NibbleBitsMapToTheirByteHalf) {
  // Even nibbles are the high half: bit b is byte bit b + 4.
  WriteNibbleBit(Image, 0, 0x010, 1);
  EXPECT_EQ(ReadImage(Image, 0x08, 1), "\x10");
  WriteNibbleBit(Image, 0, 0x011, 1);
  EXPECT_EQ(ReadImage(Image, 0x08, 1), "\x11");
  EXPECT_EQ(ReadNibbleBit(Image, 0, 0x010), 1);
  ClearNibbleBit(Image, 0, 0x010);
  EXPECT_EQ(ReadImage(Image, 0x08, 1), "\x01");
  EXPECT_EQ(ReadNibbleBit(Image, 0, 0x011), 1);
  WriteNibbleBitInverted(Image, 3, 0x011, 0);
  EXPECT_EQ(ReadImage(Image, 0x08, 1), "\x09");
}

TEST_F(MemoryMapTest, WritesKeepTheOtherBits) {
  WriteImage(Image, 0xFF, "\xA5");
  WriteNibbleBit(Image, 1, 0x1FF, -1);  // any non-zero flag sets
  EXPECT_EQ(ReadImage(Image, 0xFF, 1), "\xA7");
  WriteNibbleBit(Image, 1, 0x1FE, 0);
  EXPECT_EQ(ReadImage(Image, 0xFF, 1), "\x87");
  WriteNibbleBitInverted(Image, 0, 0x1FF, 7);
  EXPECT_EQ(ReadImage(Image, 0xFF, 1), "\x86");
  WriteNibbleBitInverted(Image, 3, 0x1FE, 0);
  EXPECT_EQ(ReadImage(Image, 0xFF, 1), "\x86");
  WriteBit(Image, 7, 0xFF, 0);
  EXPECT_EQ(ReadImage(Image, 0xFF, 1), "\x06");
  WriteBit(Image, 0, 0xFF, 1);
  EXPECT_EQ(ReadBit(Image, 0, 0xFF), 1);
}

// The flag cells of each sheet, by rows and column codes.
struct FlagSheet {
  int Sheet, Rows;
  std::vector<int> Columns;
};

const FlagSheet FlagSheets[] = {
    {MemoryChannelSheet, 26, {1, 2, 3, 4, 5}},
    {WxChannelSheet, 10, {0, 1}},
    {IntChannelSheet, 58, {0, 1, 2, 3, 4, 6, 7, 8, 9, 10}},
    {UsaChannelSheet, 58, {0, 1, 2, 3, 4, 6, 7, 8, 9, 10}},
    {IntPrivateSheet, 62, {0, 1, 2, 3, 4, 6, 7, 8, 9, 10}},
    {UsaPrivateSheet, 62, {0, 1, 2, 3, 4, 6, 7, 8, 9, 10}},
    {FreeChannelSheet, 24, {0, 1, 2, 3}},
};

// The one bit in which two images differ, as byte * 8 + bit; -1 when they
// differ in none or in more than one.
int OnlyChangedBit(const std::string& before, const std::string& after) {
  int changed = -1;
  for (size_t i = 0; i < before.size(); ++i) {
    const int diff = static_cast<unsigned char>(before[i] ^ after[i]);
    for (int bit = 0; bit < 8; ++bit) {
      if ((diff >> bit & 1) == 0) continue;
      if (changed >= 0) return -1;
      changed = static_cast<int>(i) * 8 + bit;
    }
  }
  return changed;
}

// Every flag cell that exists is written and read back on its own bit,
// and no two cells of one sheet share a bit.
TEST_F(MemoryMapTest, EveryFlagCellOwnsOneBitOfItsSheet) {
  for (const FlagSheet& s : FlagSheets) {
    std::set<int> used;
    for (int row = 0; row < s.Rows; ++row) {
      for (int column : s.Columns) {
        const SheetCell cell{s.Sheet, column, row, true};
        if (CellAddress(Image, s.Sheet, column, row, true).Absent) continue;
        SCOPED_TRACE(::testing::Message()
                     << "sheet " << s.Sheet << " column " << column << " row " << row);
        const std::string letter = FlagList(column).substr(1);
        const std::string before = Image.RadioImage;
        ASSERT_TRUE(EnterCellText(Image, cell, letter).Stored);
        const int bit = OnlyChangedBit(before, Image.RadioImage);
        ASSERT_GE(bit, 0);
        EXPECT_TRUE(used.insert(bit).second) << "a bit another cell holds";
        int width = 1;
        EXPECT_EQ(FormatCell(Image, s.Sheet, column, row, width, true), letter);
        ASSERT_TRUE(EnterCellText(Image, cell, "").Stored);
        EXPECT_EQ(Image.RadioImage, before);
      }
    }
  }
}

// Where the memory map puts some cells: a set flag lands on its byte's bit.
TEST_F(MemoryMapTest, FlagsLandWhereTheRadioKeepsThem) {
  const struct {
    int Sheet, Column, Row;
    int Byte, Bit;
  } cases[] = {
      {IntChannelSheet, 4, 0, 0x08, 0},      // DUP of channel 1: bit 0 of nibble 0x011
      {UsaChannelSheet, 4, 0, 0x08, 2},      // the USA plan's DUP bit of the same nibble
      {IntChannelSheet, 1, 1, 0x180, 0},     // LOCK-OUT of 1A: nibble 0x301
      {UsaChannelSheet, 1, 1, 0x140, 0},     // nibble 0x281
      {IntChannelSheet, 6, 57, 0x1AC, 7},    // CH INH of 88A: nibble 0x358
      {IntPrivateSheet, 6, 58, 0x80, 7},     // CH INH of channel 0: nibble 0x100
      {UsaPrivateSheet, 6, 58, 0x100, 7},    // nibble 0x200
      {IntPrivateSheet, 10, 58, 0x08, 4},    // DUP of channel 0: nibble 0x010
      {WxChannelSheet, 1, 9, 0xCB, 4},       // LOCK-OUT of WX 10: nibble 0x196
      {FreeChannelSheet, 2, 0, 0xBA, 2},     // Tx INH of F1: nibble 0x175
      {MemoryChannelSheet, 5, 0, 0x46, 7},   // SCRAMBLER of memory 0: nibble 0x08C
      {MemoryChannelSheet, 3, 24, 0xD5, 5},  // LOW PWR of CALL: nibble 0x1AA
  };
  for (const auto& c : cases) {
    Image = StandardImage();
    const SheetCell cell{c.Sheet, c.Column, c.Row, true};
    EXPECT_TRUE(EnterCellText(Image, cell, FlagList(c.Column).substr(1)).Stored);
    EXPECT_EQ(ReadBit(Image, c.Bit, c.Byte), 1) << c.Sheet << " " << c.Column << " " << c.Row;
  }
}

TEST_F(MemoryMapTest, FreeFrequenciesLandInTheirFields) {
  EXPECT_TRUE(EnterCellText(Image, {FreeChannelSheet, TxFrequencyColumn, 15, true}, "156").Stored);
  EXPECT_EQ(Get(0x388, 4), Nibbles({4, 1, 8, 0}));  // P1 TX
  EXPECT_TRUE(
      EnterCellText(Image, {FreeChannelSheet, RxFrequencyColumn, 15, true}, "177.8").Stored);
  EXPECT_EQ(Get(0x38C, 4), Nibbles({4, 1, 8, 0}));  // P1 RX, less 21.8 MHz
  EXPECT_TRUE(EnterCellText(Image, {FreeChannelSheet, TxFrequencyColumn, 23, true}, "156").Stored);
  EXPECT_EQ(Get(0x3C8, 4), Nibbles({4, 1, 8, 0}));  // P9 TX
}

// Cells that do not exist on their row show dashes.
TEST_F(MemoryMapTest, AbsentCells) {
  const struct {
    int Sheet, Column, Row;
  } cases[] = {
      {IntChannelSheet, 4, 1},      {UsaChannelSheet, 10, 57},   {IntChannelSheet, 0, 56},
      {IntChannelSheet, 3, 57},     {IntPrivateSheet, 4, 61},    {IntPrivateSheet, 10, 59},
      {IntPrivateSheet, 10, 55},    {UsaPrivateSheet, 6, 56},    {UsaPrivateSheet, 8, 57},
      {IntPrivateSheet, 9, 60},     {IntPrivateSheet, 10, 61},   {FreeChannelSheet, 92, 14},
      {FreeChannelSheet, 93, 0},    {CommonSheet, 100, 7},       {CommonSheet, 105, 0},
      {ExpertSheet, 130, 0},        {ExpertSheet, 130, 4},       {ExpertSheet, 130, 6},
      {MemoryChannelSheet, 1, 24},  {MemoryChannelSheet, 1, 25}, {MemoryChannelSheet, 4, 25},
      {MemoryChannelSheet, 5, 25},  {MemoryChannelSheet, 2, 26}, {MemoryChannelSheet, 1, 27},
      {MemoryChannelSheet, 90, -1}, {FreeChannelSheet, 93, 200},
  };
  for (const auto& c : cases) {
    int width = 3;
    EXPECT_EQ(FormatCell(Image, c.Sheet, c.Column, c.Row, width, true), "---")
        << c.Sheet << " " << c.Column << " " << c.Row;
  }
}

// The CH16, DSCM and DSCS rows exist only in expert mode.
TEST_F(MemoryMapTest, ExpertRowsOnlyInExpertMode) {
  for (int row = 25; row <= 27; ++row) {
    EXPECT_FALSE(CellAddress(Image, MemoryChannelSheet, ChannelColumn, row, true).Absent) << row;
    EXPECT_TRUE(CellAddress(Image, MemoryChannelSheet, ChannelColumn, row, false).Absent) << row;
  }
  EXPECT_FALSE(CellAddress(Image, MemoryChannelSheet, ChannelColumn, 24, false).Absent);
}

// Which flag cells of a memory row exist for the channel its record holds.
TEST_F(MemoryMapTest, MemoryRowFlagsFollowTheRecord) {
  const struct {
    int Row;
    std::string Record;   // the 5 nibbles at the row's record
    const char* Present;  // for columns 1-5: 'x' present, '-' absent
  } cases[] = {
      {0, Nibbles({0, 8, 1, 6, 0}), "xxxxx"},   // INT 16
      {3, Nibbles({0, 10, 3, 7, 0}), "xxx-x"},  // 37A: no DUP
      {5, Nibbles({0, 1, 2, 0, 0}), "xxx-x"},   // 120 = F4: no DUP
      {7, Nibbles({0, 4, 0, 1, 0}), "x----"},   // WX 1
      {8, Nibbles({0, 4, 1, 1, 0}), "x----"},   // WX 11: still a WX record
      {9, Nibbles({0, 0, 12, 0, 0}), "xxxxx"},  // no valid number, flags stay
      {24, Nibbles({0, 8, 1, 6, 0}), "-xxxx"},  // CALL: never LOCK-OUT
      {24, Nibbles({0, 4, 0, 3, 0}), "-----"},  // CALL holding WX 3
      {24, Nibbles({0, 2, 3, 7, 0}), "-xx-x"},  // CALL holding 37A
      {25, Nibbles({0, 0, 7, 0, 0}), "-xx--"},  // CH16
  };
  for (const auto& c : cases) {
    const int record = c.Row == 24 ? 0x1AA : c.Row == 25 ? 0x1BB : 0x088 + 5 * c.Row;
    WriteNibbles(Image, record, c.Record);
    for (int column = 1; column <= 5; ++column)
      EXPECT_EQ(!CellAddress(Image, MemoryChannelSheet, column, c.Row, true).Absent,
                c.Present[column - 1] == 'x')
          << "row " << c.Row << " column " << column;
  }
}
}  // namespace
