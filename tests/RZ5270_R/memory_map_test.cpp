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

TEST_F(MemoryMapTest, CurrentSheetIsTheLastCodeOfThePath) {
  const struct {
    std::string path;
    int sheet;
  } cases[] = {{"61", 61}, {"680012", 12}, {"6900", 0}, {"6", -1}, {"", -1}, {"6x", -1}};
  for (const auto& c : cases) {
    Program.MenuPath = c.path;
    EXPECT_EQ(CurrentSheet(), c.sheet) << c.path;
  }
}

struct Cell {
  int sheet, column, row;
  int address, sub, offset;
  bool absent;
};

// Cells whose place depends on the sheet, row and column alone. Absent
// cells list only absent = true (their other outputs do not matter).
const Cell kPlacedCells[] = {
    // INT and USA plan sheets: flags, DUP with its bit correction.
    {63, 4, 0, 0x011, 2, -2, false},
    {64, 4, 0, 0x011, 2, 0, false},
    {63, 1, 1, 0x301, 0, 0, false},
    {64, 1, 1, 0x281, 0, 0, false},
    {63, 0, 0, 0x101, 3, 0, false},
    {64, 3, 54, 0x21C, 1, 0, false},
    {63, 6, 57, 0x358, 3, 0, false},
    {64, 6, 56, 0x258, 3, 0, false},
    {63, 10, 0, 0x04C, 2, -2, false},
    {63, 4, 1, 0, 0, 0, true},
    {64, 10, 57, 0, 0, 0, true},
    {63, 0, 56, 0, 0, 0, true},
    {63, 3, 57, 0, 0, 0, true},
    {64, 4, 56, 0, 0, 0, true},
    {63, 9, 56, 0x158, 1, 0, false},
    // Private sheets: 29-59 left, 89-116 and 0 right.
    {65, 0, 0, 0x11D, 3, 0, false},
    {66, 2, 61, 0x2BB, 2, 0, false},
    {65, 4, 0, 0x02D, 2, -2, false},
    {65, 4, 61, 0, 0, 0, true},
    {65, 7, 0, 0x159, 0, 0, false},
    {66, 9, 55, 0x2F4, 1, 0, false},
    {65, 6, 58, 0x100, 3, 0, false},
    {66, 6, 58, 0x200, 3, 0, false},
    {65, 7, 59, 0x300, 0, 0, false},
    {66, 7, 59, 0x280, 0, 0, false},
    {65, 10, 58, 0x010, 2, -2, false},
    {66, 10, 58, 0x010, 2, 0, false},
    {65, 10, 59, 0, 0, 0, true},
    {65, 10, 54, 0x084, 2, -2, false},
    {65, 10, 55, 0, 0, 0, true},
    {66, 6, 56, 0, 0, 0, true},
    {66, 8, 57, 0, 0, 0, true},
    {65, 9, 60, 0, 0, 0, true},
    {65, 10, 61, 0, 0, 0, true},
    // WX and FREE sheets.
    {62, 0, 0, 0x18D, 3, 0, false},
    {62, 1, 9, 0x196, 0, 0, false},
    {67, 2, 0, 0x175, 2, 0, false},
    {67, 1, 23, 0x18C, 0, 0, false},
    {67, 93, 15, 0x388, 0, 0, false},
    {67, 92, 15, 0x38C, 0, 0, false},
    {67, 92, 23, 0x3CC, 0, 0, false},
    {67, 92, 14, 0, 0, 0, true},
    {67, 93, 0, 0, 0, 0, true},
    // COMMON and EXPERT.
    {68, 100, 0, 0x2F6, 0x375, 0, false},
    {68, 100, 3, 0x1C0, 0x1CA, 0, false},
    {68, 100, 4, 0x276, 0x377, 0, false},
    {68, 110, 2, 0x1FF, 0, 0, false},
    {68, 110, 6, 0x00C, 0, 0, false},
    {68, 100, 7, 0, 0, 0, true},
    {68, 105, 0, 0, 0, 0, true},
    {69, 120, 3, 0x1FE, 2, 0, false},
    {69, 130, 3, 0x1ED, 0, 0, false},
    {69, 130, 0, 0, 0, 0, true},
    {69, 130, 4, 0, 0, 0, true},
    {69, 130, 6, 0, 0, 0, true},
    // Memory sheet: DSC rows and the fixed absences of CALL and CH16.
    {61, 90, 0, 0x088, 0, 0, false},
    {61, 4, 23, 0x0FF, 2, 0, false},
    {61, 90, 24, 0x1AA, 0, 0, false},
    {61, 1, 24, 0, 0, 0, true},
    {61, 2, 24, 0x1AA, 2, 0, false},
    {61, 5, 24, 0x1AE, 3, 0, false},
    {61, 90, 25, 0x1BB, 0, 0, false},
    {61, 3, 25, 0x1BB, 1, 0, false},
    {61, 1, 25, 0, 0, 0, true},
    {61, 4, 25, 0, 0, 0, true},
    {61, 5, 25, 0, 0, 0, true},
    {61, 90, 26, 0x198, 0, 0x37B, false},
    {61, 90, 27, 0x19C, 0, 0x37D, false},
    {61, 2, 26, 0, 0, 0, true},
    {61, 1, 27, 0, 0, 0, true},
    // Rows outside every sheet hold no cell.
    {61, 90, -1, 0, 0, 0, true},
    {67, 93, 200, 0, 0, 0, true},
};

TEST_F(MemoryMapTest, CellPlaces) {
  for (const Cell& c : kPlacedCells) {
    OnSheet(c.sheet);
    const CellLocation loc = CellAddress(c.column, c.row);
    SCOPED_TRACE(::testing::Message()
                 << "sheet " << c.sheet << " column " << c.column << " row " << c.row);
    EXPECT_EQ(loc.absent, c.absent);
    if (c.absent) continue;
    EXPECT_EQ(loc.address, c.address);
    EXPECT_EQ(loc.sub, c.sub);
    EXPECT_EQ(loc.offset, c.offset);
  }
}

TEST_F(MemoryMapTest, AnyOtherSheetLeavesTheStartingOutputs) {
  Program.MenuPath = "6100";  // the menu bar is open
  const CellLocation loc = CellAddress(2, 3);
  EXPECT_EQ(loc.address, 0);
  EXPECT_EQ(loc.sub, 2);
  EXPECT_EQ(loc.offset, 0);
  EXPECT_FALSE(loc.absent);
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
  OnSheet(61);
  for (const auto& c : cases) {
    const int record = c.row == 24 ? 0x1AA : c.row == 25 ? 0x1BB : 0x088 + 5 * c.row;
    WriteNibbles(record, c.record);
    for (int column = 1; column <= 5; ++column)
      EXPECT_EQ(!CellAddress(column, c.row).absent, c.present[column - 1] == 'x')
          << "row " << c.row << " column " << column;
  }
}
}  // namespace
