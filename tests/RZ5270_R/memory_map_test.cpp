#include "RZ5270_R/memory_map.h"

#include "codec_fixture.h"

namespace {
class MemoryMapTest : public CodecTest {};

TEST_F(MemoryMapTest, NibbleBitsMapToTheirByteHalf) {
  // Even nibbles are the high half: bit b is byte bit b + 4.
  SetNibbleBit(0, 0x010);
  EXPECT_EQ(ReadImage(0x08, 1), "\x10");
  SetNibbleBit(0, 0x011);
  EXPECT_EQ(ReadImage(0x08, 1), "\x11");
  EXPECT_EQ(ReadNibbleBit(0, 0x010), 1);
  EXPECT_EQ(ReadNibbleBitInverted(0, 0x010), 0);
  ClearNibbleBit(0, 0x010);
  EXPECT_EQ(ReadImage(0x08, 1), "\x01");
  EXPECT_EQ(ReadNibbleBitInverted(3, 0x010), 1);
}

TEST_F(MemoryMapTest, WritesKeepTheOtherBits) {
  WriteImage(0xFF, "\xA5");
  WriteNibbleBit(1, 0x1FF, -1);  // any non-zero flag sets
  EXPECT_EQ(ReadImage(0xFF, 1), "\xA7");
  WriteNibbleBit(1, 0x1FE, 0);
  EXPECT_EQ(ReadImage(0xFF, 1), "\x87");
  WriteNibbleBitInverted(0, 0x1FF, 7);
  EXPECT_EQ(ReadImage(0xFF, 1), "\x86");
  WriteNibbleBitInverted(3, 0x1FE, 0);
  EXPECT_EQ(ReadImage(0xFF, 1), "\x86");
  WriteBit(7, 0xFF, 0);
  EXPECT_EQ(ReadImage(0xFF, 1), "\x06");
  WriteBitInverted(0, 0xFF, 0);
  EXPECT_EQ(ReadBit(0, 0xFF), 1);
  EXPECT_EQ(ReadBitInverted(0, 0xFF), 0);
}

TEST_F(MemoryMapTest, AnyOtherSheetLeavesTheStartingOutputs) {
  const CellLocation loc = CellAddress(0, 2, 3, true);  // the menu bar's code
  EXPECT_EQ(loc.Address, 0);
  EXPECT_EQ(loc.Sub, 2);
  EXPECT_EQ(loc.Offset, 0);
  EXPECT_FALSE(loc.Absent);
}

// Which flag cells of a memory row exist for the channel its record holds.
TEST_F(MemoryMapTest, MemoryRowFlagsFollowTheRecord) {
  const struct {
    int row;
    std::string record;   // the 5 nibbles at the row's record
    const char* present;  // for columns 1-5: 'x' present, '-' absent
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
    const int record = c.row == 24 ? 0x1AA : c.row == 25 ? 0x1BB : 0x088 + 5 * c.row;
    WriteNibbles(record, c.record);
    for (int column = 1; column <= 5; ++column)
      EXPECT_EQ(!CellAddress(MemoryChannelSheet, column, c.row, true).Absent,
                c.present[column - 1] == 'x')
          << "row " << c.row << " column " << column;
  }
}
}  // namespace
