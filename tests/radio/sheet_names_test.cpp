// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/sheet_names.h"

#include <gtest/gtest.h>

#include "core/definition_reader.h"
#include "data/definition_text.h"
#include "radio/sheet_codes.h"

namespace {

// The names rz5270-cli writes in CSV, read alike from box-drawing frames.
TEST(SheetNamesTest, CellNamesReadAlikeFromBoxAndPlainFrames) {
  // Names are looked up by screen position, so a column's Start is what selects its name. Both
  // frame styles must give the same answers, with borders and padding stripped.
  UseDefinitionText(BuiltInDefinitionText());
  for (const bool plain : {true, false}) {
    const SheetTables memory = ReadSheet(MemoryChannelSheet, true, plain);
    const SheetColumn& lockOut = memory.Columns[2];
    EXPECT_EQ(SheetTitleOf(memory.Layout), "MEMORY CHANNEL");
    EXPECT_EQ(ColumnNameAt(memory.Layout, lockOut.Start), "LOCK-OUT");
    EXPECT_EQ(RowNameAt(memory.Labels[25], lockOut.Start), "CALL");
    const SheetTables common = ReadSheet(CommonSheet, true, plain);
    // Entry 2 is the second field, in the right half. Its position must pick BEEP, the right-hand
    // label of row 2.
    const SheetColumn& right = common.Columns[2];
    EXPECT_EQ(SheetHalfAt(common.Layout, right.Start), 1);
    EXPECT_EQ(ColumnNameAt(common.Layout, right.Start), "VALUE");
    EXPECT_EQ(RowNameAt(common.Labels[2], right.Start), "BEEP");
  }
}

}  // namespace
