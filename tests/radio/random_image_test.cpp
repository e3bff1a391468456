// SPDX-License-Identifier: GPL-3.0-or-later
// Any 512 bytes show as some text in every cell of every sheet, and showing
// changes nothing but the CALL and CH16 records.
#include <random>

#include "radio/cell_text.h"
#include "tests/radio/codec_fixture.h"
#include "tests/support/test_image.h"

namespace {
struct SheetCells {
  int Sheet, Rows;
  std::initializer_list<std::pair<int, int>> Columns;  // column code, width
};

const SheetCells EverySheet[] = {
    {61, 28, {{90, 8}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}},
    {62, 10, {{0, 1}, {1, 1}}},
    {63, 58, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}}},
    {64, 58, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}}},
    {65, 62, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}}},
    {66, 62, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}}},
    {67, 24, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {92, 9}, {93, 9}}},
    {68, 7, {{100, 10}, {110, 10}}},
    {69, 7, {{120, 10}, {130, 10}}},
};

// The image with the CALL and CH16 records (nibbles 0x1AA-0x1BF apart from
// T.O.T at 0x1B5-0x1BA and the fixed nibble 0x1AF) blanked out.
std::string WithoutRepairedRecords(std::string image) {
  for (int n : {0x1AA, 0x1AB, 0x1AC, 0x1AD, 0x1AE, 0x1BB, 0x1BC, 0x1BD, 0x1BE, 0x1BF}) {
    char& b = image[static_cast<size_t>(n / 2)];
    b = static_cast<char>(n % 2 == 0 ? b & 0x0F : b & 0xF0);
  }
  return image;
}

class RandomImageTest : public CodecTest {};

TEST_F(RandomImageTest, EveryCellShowsAndOnlyRepairsWrite) {
  std::mt19937 random(5270);
  for (int image = 0; image < 300; ++image) {
    for (char& b : Image.RadioImage) b = static_cast<char>(random() & 0xFF);
    const std::string before = Image.RadioImage;
    for (const SheetCells& s : EverySheet) {
      for (int row = 0; row < s.Rows; ++row) {
        for (const auto& [column, cellWidth] : s.Columns) {
          int width = cellWidth;
          const std::string text = FormatCell(Image, s.Sheet, column, row, width, true);
          const size_t expected = column == 90 ? 8 : static_cast<size_t>(width);
          ASSERT_EQ(text.size(), expected) << s.Sheet << " " << column << " " << row;
        }
      }
    }
    ASSERT_EQ(WithoutRepairedRecords(Image.RadioImage), WithoutRepairedRecords(before));
    // Once repaired, showing the sheets again changes nothing at all.
    const std::string repaired = Image.RadioImage;
    for (int row = 0; row < 28; ++row) {
      int width = 8;
      FormatCell(Image, MemoryChannelSheet, 90, row, width, true);
    }
    ASSERT_EQ(Image.RadioImage, repaired);
  }
}
}  // namespace
