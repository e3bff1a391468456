// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in definition text: its sections start at the lines the
// program reads them from, and the CP437 form holds the same characters as
// the UTF-8 source. That the menus and sheets read from it work is shown by
// the menu and sheet tests.
#include "data/definition_text.h"

#include <gtest/gtest.h>

#include <fstream>

#include "base/cp437.h"
#include "core/definition_reader.h"

namespace {

// Checks the built-in definition text by jumping to fixed line numbers and reading what lies
// there. SetUp hands that text to the reader shared by the whole program, and the tests then
// position and read in the order the items are stored. Adding or removing a line in the text
// shifts every section after it, which these numbers are meant to catch. The last two tests
// compare characters instead: one the whole source file, the other single frame bytes.
class DefinitionTextTest : public ::testing::Test {
 protected:
  void SetUp() override { UseDefinitionText(BuiltInDefinitionText()); }
};

TEST_F(DefinitionTextTest, HoldsTheErrorTextsInNumberOrder) {
  const std::pair<int, const char*> cases[] = {
      {1, "Clone terminated"},     {2, ""},
      {24, "Device timeout"},      {27, "Out of paper"},
      {58, "File already length"}, {70, "Permisson denied"},
      {72, "Disk-media error"},    {75, "Path/File access error"},
      {77, "CLONE error"},         {78, "Illegal format file"},
  };
  for (const auto& [number, text] : cases) {
    PositionDefinitions(number);
    EXPECT_EQ(ReadDefinitionString(), text) << number;
  }
  int filled = 0;
  PositionDefinitions(1);
  // Reads on through all 78 strings without positioning again, which holds only while each number
  // has exactly one item. The count of 20 also covers messages that the cases above don't name.
  for (int number = 1; number <= 78; ++number) filled += !ReadDefinitionString().empty();
  EXPECT_EQ(filled, 20);
}

TEST_F(DefinitionTextTest, MenuBlocksStartAtTheirLines) {
  struct Case {
    int Line, Row, Column;
    const char* Title;
    int Items, Width, Height;
  };
  const Case cases[] = {
      {79, 1, 2, "TOP MENU", 4, 40, 2}, {105, 3, 2, "", 4, 8, 5},   {127, 3, 12, "", 9, 13, 10},
      {164, 3, 21, "", 3, 12, 4},       {183, 3, 31, "", 1, 10, 2}, {196, 5, 33, "", 2, 10, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Line);
    PositionDefinitions(c.Line);
    EXPECT_EQ(ReadDefinitionInteger(), c.Row);
    EXPECT_EQ(ReadDefinitionInteger(), c.Column);
    EXPECT_EQ(ReadDefinitionString(), c.Title);
    EXPECT_EQ(ReadDefinitionInteger(), c.Items);
    EXPECT_EQ(ReadDefinitionInteger(), c.Width);
    EXPECT_EQ(ReadDefinitionInteger(), c.Height);
  }
}

TEST_F(DefinitionTextTest, SheetTemplatesStartAtTheirLines) {
  struct Case {
    int Line, Height, Width, HeaderRows, Frozen;
    const char* Title;
    int Labels;
  };
  // Labels equals Height less HeaderRows in each case: 32 - 4 = 28 for MEMORY CHANNEL, 10 - 3 = 7
  // for COMMON. Width is the title's length in characters, 47 for the first.
  const Case cases[] = {
      {208, 32, 47, 4, 1, "╔[MEMORY CHANNEL]═════╤═════╤═════╤═════╤═════╗", 28},
      {247, 14, 18, 4, 6, "╔[WX CHANNEL]════╗", 10},
      {268, 62, 72, 4, 6,
       "╔[INT CHANNEL]═══╤═════╤═════╤═════╗╔════╦═════╤═════╤═════╤═════╤═════╗", 58},
      {337, 66, 72, 4, 6,
       "╔[INT PRIVATE CHANNEL]═╤═════╤═════╗╔════╦═════╤═════╤═════╤═════╤═════╗", 62},
      {410, 28, 54, 4, 6, "╔[FREE CHANNEL]══╤═════╤═════╤═══════════╤═══════════╗", 24},
      {445, 10, 64, 3, 19, "╔[COMMON]═════════╤════════════╗╔═════════════════╤════════════╗", 7},
      {463, 10, 45, 3, 19, "╔[EXPERT]═════════╤════════════╤════════════╗", 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Line);
    PositionDefinitions(c.Line);
    // The ten numbers ahead of the title, in stored order. The literal ones are the same for all
    // seven templates.
    const int expected[] = {1, 1, 4, 2, c.Height, c.Width, 1, 1, c.HeaderRows, c.Frozen};
    for (int value : expected) EXPECT_EQ(ReadDefinitionInteger(), value);
    // The title is written here in UTF-8 but stored in CP437, so it is converted before comparing.
    EXPECT_EQ(ReadDefinitionString(), Utf8ToCp437(c.Title));
    // The seven strings after the title are read only to reach the label count behind them; their
    // content isn't checked.
    for (int k = 0; k < 7; ++k) ReadDefinitionString();
    EXPECT_EQ(ReadDefinitionInteger(), c.Labels);
  }
}

TEST_F(DefinitionTextTest, HoldsTheMemoryRangeAndTheBlockTable) {
  PositionDefinitions(481);
  EXPECT_EQ(ReadDefinitionInteger(), 1);
  EXPECT_EQ(ReadDefinitionInteger(), 0x0000);
  EXPECT_EQ(ReadDefinitionInteger(), 0x01FF);
  PositionDefinitions(483);
  // The loop below relies on this count, so a wrong one stops the test here.
  ASSERT_EQ(ReadDefinitionInteger(), 32);
  for (int block = 0; block < 32; ++block) {
    // Each block is a start address and a length: block 31 starts at 496 and ends at 511, the
    // 0x01FF that closes the range above.
    EXPECT_EQ(ReadDefinitionInteger(), 16 * block);
    EXPECT_EQ(ReadDefinitionInteger(), 16);
  }
  // The reader's own line after the last pair, which pins where the table ends.
  EXPECT_EQ(Definitions.Line, 491);
}

TEST_F(DefinitionTextTest, SingleByteTextsMatchTheSourceCharacterForCharacter) {
  std::ifstream in(RZ5270_SOURCE_DIR "/data/definitions.txt");
  ASSERT_TRUE(in);
  const auto& text = BuiltInDefinitionText();
  std::string line;
  for (size_t i = 0; std::getline(in, line); ++i) {
    // Stops before text[i] would be read past its end if the source file has more lines.
    ASSERT_LT(i, text.size());
    EXPECT_EQ(Cp437ToUtf8(text[i]), line) << "line " << i + 1;
  }
}

TEST_F(DefinitionTextTest, FrameCharactersAreSingleCp437Bytes) {
  // The title stands two lines below the start of its template, after the ten numbers.
  PositionDefinitions(208 + 2);
  EXPECT_EQ(ReadDefinitionString(),
            "\xC9[MEMORY CHANNEL]\xCD\xCD\xCD\xCD\xCD\xD1\xCD\xCD\xCD\xCD\xCD\xD1\xCD\xCD\xCD\xCD"
            "\xCD\xD1\xCD\xCD\xCD\xCD\xCD\xD1\xCD\xCD\xCD\xCD\xCD\xBB");
  PositionDefinitions(445 + 11);
  const std::string label = ReadDefinitionString();
  EXPECT_EQ(label, "\xBA DSC ID          \xB3            \xBA\xBA T.O.T (Sec)     \xB3");
  // One byte for each character. In UTF-8 the five frame characters would take three bytes each
  // and the size would be 61.
  EXPECT_EQ(label.size(), 51u);
}

}  // namespace
