// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/definition_reader.h"

#include <gtest/gtest.h>

namespace {

// Feeds short made-up texts to the definition reader and checks the items it hands back. A test
// gives its lines to Use, sets a line with PositionDefinitions and then reads items one after
// another; each read moves the position on, so the order of the expectations is part of the test.
// The position and the text in use belong to the reader rather than to the fixture.
class DefinitionReaderTest : public ::testing::Test {
 protected:
  void Use(std::vector<std::string> text) {
    Lines = std::move(text);
    UseDefinitionText(Lines);
  }
  std::vector<std::string> Lines;
};

TEST_F(DefinitionReaderTest, ReadsItemsAcrossLineEnds) {
  Use({"1, 2,", "  3 ,\"four\"", "", "&h1F,&HfF, 007"});
  PositionDefinitions(1);
  EXPECT_EQ(ReadDefinitionInteger(), 1);
  EXPECT_EQ(ReadDefinitionInteger(), 2);
  EXPECT_EQ(ReadDefinitionInteger(), 3);
  EXPECT_EQ(ReadDefinitionString(), "four");
  EXPECT_EQ(ReadDefinitionInteger(), 0x1F);
  EXPECT_EQ(ReadDefinitionInteger(), 0xFF);
  EXPECT_EQ(ReadDefinitionInteger(), 7);
}

TEST_F(DefinitionReaderTest, KeepsBlanksAndCommasInsideStrings) {
  Use({R"(" a, b ", "", "x")", R"(  "" )", R"("^R:r:^R:^E")"});
  PositionDefinitions(1);
  EXPECT_EQ(ReadDefinitionString(), " a, b ");
  EXPECT_EQ(ReadDefinitionString(), "");
  EXPECT_EQ(ReadDefinitionString(), "x");
  EXPECT_EQ(ReadDefinitionString(), "");
  EXPECT_EQ(ReadDefinitionString(), "^R:r:^R:^E");
}

TEST_F(DefinitionReaderTest, PositionsAtAnyLine) {
  Use({"1", "2", "\"three\", 4"});
  PositionDefinitions(3);
  EXPECT_EQ(ReadDefinitionString(), "three");
  PositionDefinitions(2);
  EXPECT_EQ(ReadDefinitionInteger(), 2);
  EXPECT_EQ(ReadDefinitionString(), "three");
  EXPECT_EQ(ReadDefinitionInteger(), 4);
}

TEST_F(DefinitionReaderTest, GivesZeroAndEmptyPastTheEnd) {
  Use({"5"});
  PositionDefinitions(1);
  EXPECT_EQ(ReadDefinitionInteger(), 5);
  EXPECT_EQ(ReadDefinitionInteger(), 0);
  EXPECT_EQ(ReadDefinitionString(), "");
  PositionDefinitions(9);
  EXPECT_EQ(ReadDefinitionInteger(), 0);
}

TEST_F(DefinitionReaderTest, AnItemOfTheWrongKindReadsAsZeroOrEmpty) {
  Use({"\"text\", 12, , 3", "\"open"});
  PositionDefinitions(1);
  // An item of the wrong kind is still used up: "text" gives 0, then 12 read as a string gives "".
  EXPECT_EQ(ReadDefinitionInteger(), 0);
  EXPECT_EQ(ReadDefinitionString(), "");
  EXPECT_EQ(ReadDefinitionInteger(), 0);  // the empty item between two commas
  EXPECT_EQ(ReadDefinitionInteger(), 3);
  EXPECT_EQ(ReadDefinitionString(), "open");  // an unclosed string runs to the line end
}

}  // namespace
