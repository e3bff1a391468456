// SPDX-License-Identifier: GPL-3.0-or-later
#include "tui/cell_editor.h"

#include "tests/tui/edit_fixture.h"

namespace {

// Plays key presses on sheet cells and checks which nibbles of the radio image change. The
// parameterised test stores one nibble, lets Edit work the cell, then compares that nibble and the
// rest of the image; two tables feed it flags and options. The tests after them cover what one
// nibble can't show: the text in the cell, DSC checksums, the cursor and cells without a field.
// OnSheet has to come before Edit, which works on a cell of the chosen sheet.
const std::string Sp = Key::Space, Bs = Key::Backspace, En = Key::Enter, Es = Key::Esc;

// One edit of a cell whose data is the single nibble at address.
struct NibbleCase {
  const char* Name;
  // Row counts from 0. On the memory channel sheet a row is five nibbles long, so row 3 is at
  // 0x088 + 3 * 5 = 0x088 + 15.
  int Sheet, ColumnCode, Row;
  int Address;
  // A hex digit. Where a cell owns just some of the four bits, Before can set the others too, to
  // show that they survive the edit.
  char Before;
  std::vector<std::string> Keys;
  char After;
};

// GoogleTest finds this by the argument's type and prints the case name on a failure instead of
// the struct's bytes.
void PrintTo(const NibbleCase& c, std::ostream* os) {
  *os << c.Name;
}

class NibbleEditTest : public EditTest, public ::testing::WithParamInterface<NibbleCase> {};

TEST_P(NibbleEditTest, StoresOnlyWhatTheKeysChose) {
  const NibbleCase& c = GetParam();
  OnSheet(c.Sheet);
  SetNibbles(c.Address, std::string(1, c.Before));
  const std::string image = Program.Image.RadioImage;
  Edit(c.ColumnCode, c.Row, c.Keys);
  EXPECT_EQ(Nibbles(c.Address, 1), std::string(1, c.After));
  // Putting Before back cancels the one change allowed, so a difference that remains lies in
  // another nibble. It must follow the check of After, which it overwrites.
  SetNibbles(c.Address, std::string(1, c.Before));
  EXPECT_EQ(Program.Image.RadioImage, image) << "a nibble other than the cell's changed";
}

// GoogleTest wants names that are unique within a suite and made of letters, digits and
// underscores, so a new case's Name has to keep to that.
auto Name = [](const auto& info) { return std::string(info.param.Name); };

// A flag is one bit, switched by Space or Backspace and set by its letter in either case. Lock out
// is bit 0: Backspace turns 6 (0110) into 7 (0111) and keeps bits 1 and 2. INT and USA duplex
// share nibble 0x011 as bit 0 and bit 2, so a wrong mask on one sheet would change the other
// sheet's flag.
INSTANTIATE_TEST_SUITE_P(
    Flags, NibbleEditTest,
    ::testing::Values(NibbleCase{"LockOutSpaceSets", 61, 1, 0, 0x088, '0', {Sp}, '1'},
                      NibbleCase{"LockOutSpaceClears", 61, 1, 0, 0x088, '1', {Sp}, '0'},
                      NibbleCase{"LockOutBackspaceSets", 61, 1, 0, 0x088, '6', {Bs}, '7'},
                      NibbleCase{"LockOutLetterSets", 61, 1, 0, 0x088, '0', {"L"}, '1'},
                      NibbleCase{"LockOutSmallLetterSets", 61, 1, 0, 0x088, '0', {"l"}, '1'},
                      NibbleCase{"LockOutOtherLetterIgnored", 61, 1, 0, 0x088, '0', {"X"}, '0'},
                      NibbleCase{"LockOutEscIgnored", 61, 1, 0, 0x088, '1', {Es}, '1'},
                      NibbleCase{"LockOutEnterKeeps", 61, 1, 0, 0x088, '1', {En}, '1'},
                      NibbleCase{"MemoryTxInhibit", 61, 2, 3, 0x088 + 15, '0', {Sp}, '4'},
                      NibbleCase{"MemoryScramblerAtPlusFour", 61, 5, 0, 0x088 + 4, '0', {"s"}, '8'},
                      NibbleCase{"WxChannelInhibit", 62, 0, 9, 0x196, '1', {"i"}, '9'},
                      NibbleCase{"IntDuplexUsesBit0", 63, 4, 0, 0x011, '0', {Sp}, '1'},
                      NibbleCase{"UsaDuplexUsesBit2", 64, 4, 0, 0x011, '0', {Sp}, '4'},
                      NibbleCase{"IntRightHalfDuplex", 63, 10, 2, 0x04D, '4', {"D"}, '5'},
                      NibbleCase{"IntRightHalfTxInhibitOnA", 63, 8, 1, 0x33C, '0', {Sp}, '4'},
                      NibbleCase{"FreeLowPower", 67, 3, 15, 0x175 + 15, '0', {"p"}, '2'}),
    Name);

// Options share nibbles too: in 0x1FF power save is bit 0, beep bit 1 and the scan function bit 3.
// Backlight is a number from 0 to 3 in the low two bits of 0x1FB, so Space on 7 (0111) wraps 3 to
// 0 and gives 4, with bit 2 kept. Typed text stores nothing if it names no item, ends with Esc or
// is erased before Enter.
INSTANTIATE_TEST_SUITE_P(
    Options, NibbleEditTest,
    ::testing::Values(
        NibbleCase{"BeepBackspaceWrapsToOn", 68, 110, 1, 0x1FF, '0', {Bs}, '2'},
        NibbleCase{"BeepSpaceToOff", 68, 110, 1, 0x1FF, 'B', {Sp}, '9'},
        NibbleCase{"PowerSaveKeepsTheOtherBits", 68, 110, 2, 0x1FF, 'A', {Sp}, 'B'},
        NibbleCase{"BacklightItem3", 68, 110, 3, 0x1FB, 'C', {"3", En}, 'F'},
        NibbleCase{"BacklightItem2", 68, 110, 3, 0x1FB, 'D', {"2", En}, 'E'},
        NibbleCase{"BacklightItem1", 68, 110, 3, 0x1FB, '0', {"1", En}, '1'},
        NibbleCase{"BacklightSpaceFrom3Wraps", 68, 110, 3, 0x1FB, '7', {Sp}, '4'},
        NibbleCase{"BacklightBackspaceFromOffWraps", 68, 110, 3, 0x1FB, '0', {Bs}, '3'},
        NibbleCase{"BacklightSpaceSteps", 68, 110, 3, 0x1FB, '1', {Sp}, '2'},
        NibbleCase{"BacklightBlankTypeInKeeps", 68, 110, 3, 0x1FB, 'E', {"1", Bs, En}, 'E'},
        NibbleCase{"TypedItemName", 68, 100, 1, 0x1EF, '2', Typed("accept"), '3'},
        NibbleCase{"TypedNameOfNoItem", 68, 100, 1, 0x1EF, '1', Typed("inhib"), '1'},
        NibbleCase{"TypedNameThenEsc", 68, 100, 1, 0x1EF, '0', Typed("accept", Es), '0'},
        NibbleCase{"LetterOfNoItem", 68, 100, 1, 0x1EF, '0', {"z"}, '0'},
        NibbleCase{"SensorMode", 68, 100, 2, 0x1F8, '4', {Sp}, '5'},
        NibbleCase{"TxWithoutAtis", 68, 100, 6, 0x086, '1', {Bs}, '0'},
        NibbleCase{"WxAlert", 68, 110, 4, 0x1FE, '7', {Sp}, 'F'},
        NibbleCase{"ScanFunction", 69, 120, 0, 0x1FF, '3', {Sp}, 'B'},
        NibbleCase{"DualTriMode", 69, 120, 3, 0x1FE, '0', Typed("tri-watch"), '4'},
        NibbleCase{"SetModeDualTri", 69, 130, 3, 0x1ED, '6', {Sp}, '7'}),
    Name);

TEST_F(EditTest, BeepShowsOnAfterBackspace) {
  OnSheet(68);
  Edit(110, 1, {Key::Backspace});
  EXPECT_EQ(Shown(110, 1), " ON       ");
}

// Starting from 2 (beep on) tells the two keys apart: Esc leaves the nibble, while Enter stores
// the first item, OFF, which clears bit 1 and gives 0.
TEST_F(EditTest, AnOptionNotInTheListStoresTheFirstItemOnEnterOnly) {
  OnSheet(68);
  SetNibbles(0x1FF, "2");
  EditWithText(110, 1, " Illegal  ", {Key::Esc});
  EXPECT_EQ(Nibbles(0x1FF, 1), "2");
  EditWithText(110, 1, " Illegal  ", {Key::Enter});
  EXPECT_EQ(Nibbles(0x1FF, 1), "0");
}

// DSCM: INT 70 with duplex, transmission allowed, and a wrong checksum.
class DscRowTest : public EditTest {
 protected:
  // The bytes D0 and 46 add up to 0x116, so a checksum of 00 can't bring the low byte of the sum
  // to FF.
  void SetUp() override {
    EditTest::SetUp();
    OnSheet(61);
    SetNibbles(DscmRecordAddress, "D046");
    SetNibbles(DscmChecksumAddress, "00");
  }
};

// Keys that leave the channel alone still have the checksum put right. It goes back to 00 in each
// round, so that one key's result can't pass for the next one's.
TEST_F(DscRowTest, EveryEditRewritesTheChecksum) {
  for (const auto& key : {Key::Esc, Key::Enter, std::string("#")}) {
    SetNibbles(DscmChecksumAddress, "00");
    Edit(90, 26, {key});
    EXPECT_EQ(Nibbles(DscmRecordAddress, 4), "D046");
    EXPECT_EQ(Nibbles(DscmChecksumAddress, 2), "E9");  // 0xD0 + 0x46 + 0xE9 = 0x1FF
  }
}

// This bit is the reverse of a memory channel's Tx inhibit: set means transmission is allowed, so
// inhibiting takes bit 2 out of D (1101). The checksum covers that digit and has to follow.
TEST_F(DscRowTest, SettingTxInhibitClearsItsBit) {
  EditWithText(2, 26, " ", {Key::Space});
  EXPECT_EQ(ReadNibbles(Program.Image, DscmRecordAddress, 1)[0] & 4, 0);
  EXPECT_TRUE(ChecksumOk(ReadNibbles(Program.Image, DscmRecordAddress, 4) +
                         ReadNibbles(Program.Image, DscmChecksumAddress, 2)));
}

// The first Space keeps INT 70 but makes the checksum right. Without that the second would start
// from "sum?" again and never reach USA 70.
TEST_F(DscRowTest, ChoicesStepThePlan) {
  Edit(90, 26, {Key::Space});  // "    sum?" is no choice: the first one
  EXPECT_EQ(Shown(90, 26), "INT  70 ");
  Edit(90, 26, {Key::Space});
  EXPECT_EQ(Shown(90, 26), "USA  70 ");
}

TEST_F(EditTest, EditCellHidesTheCursorAtTheCell) {
  OnSheet(68);
  EXPECT_EQ(Edit(110, 1, {Key::Space}), Key::Space);
  EXPECT_FALSE(Console.CursorVisible);
  EXPECT_EQ(Console.CursorRow, CellRow);
  EXPECT_EQ(Console.CursorColumn, CellColumn);
}

TEST_F(EditTest, ACellWithNoFieldWritesNothing) {
  OnSheet(69);
  const std::string image = Program.Image.RadioImage;
  // Stepping and typing a name are both tried on each row. The image is compared once, after the
  // loop, so a failure doesn't tell which row wrote.
  for (int row : {0, 4, 5, 6}) {
    EditWithText(130, row, " APPEAR   ", {Key::Space});
    EditWithText(130, row, " APPEAR   ", Typed("disappear"));
  }
  EXPECT_EQ(Program.Image.RadioImage, image);
}

}  // namespace
