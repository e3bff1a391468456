// SPDX-License-Identifier: GPL-3.0-or-later
#include "tui/channel_dialogue.h"

#include "radio/channel_entry.h"
#include "tests/tui/edit_fixture.h"

namespace {

// Checks how a channel cell turns keys into a text and the text into record nibbles.
// ChannelCellEntry takes the keys and changes the text, ApplyChannelText writes a text into the
// image, and Edit covers the whole way from key to stored record. The rows differ in what they
// take: memory channels accept weather channels and INHIBIT, CALL accepts weather but not INHIBIT,
// and CH16 and the DSC rows refuse both.
constexpr int MemoryRecord0 = 0x088;

struct ChannelCase {
  const char* Name;
  // Bit 3 of the first nibble is inhibit. The second has bit 3 for INT and bit 2 for weather. For
  // a plain channel the third and fourth are the decimal digits of its number; the last holds
  // flags such as duplex. So 08160 is INT 16 and 04010 is WX 1.
  const char* Before;  // record nibbles of memory channel 0
  std::vector<std::string> Keys;
  const char* Shown;  // the cell afterwards
  const char* After;  // record nibbles afterwards
};

void PrintTo(const ChannelCase& c, std::ostream* os) {
  *os << c.Name;
}

class ChannelCellTest : public EditTest, public ::testing::WithParamInterface<ChannelCase> {};

// The shown text and the record are both compared, since a refused entry has to leave the two as
// they were.
TEST_P(ChannelCellTest, StoresTheChannelTheCellThenShows) {
  const ChannelCase& c = GetParam();
  OnSheet(61);
  SetNibbles(MemoryRecord0, c.Before);
  Edit(90, 0, c.Keys);
  EXPECT_EQ(Shown(90, 0), c.Shown);
  EXPECT_EQ(Nibbles(MemoryRecord0, 5), c.After);
}

const std::string Sp = Key::Space, Bs = Key::Backspace, En = Key::Enter, Es = Key::Esc;

// Space steps through INT 16, USA 16, WX 1 and INHIBIT and wraps; a channel outside these four,
// such as USA 37, goes to the first. Typed digits keep the plan or WX, so 16 after WX is refused
// because weather channels end at 10. WX 10 on an INT record gives 0C100: the INT bit 8 stays and
// the weather bit 4 joins it. INHIBIT stores INT 16 with the inhibit bit, whatever channel was
// there.
INSTANTIATE_TEST_SUITE_P(
    MemoryRow, ChannelCellTest,
    ::testing::Values(
        ChannelCase{"SpaceInt16", "08160", {Sp}, "USA  16 ", "00160"},
        ChannelCase{"SpaceUsa16", "00160", {Sp}, "WX    1 ", "04010"},
        ChannelCase{"SpaceWx1", "04010", {Sp}, "INHIBIT ", "88160"},
        ChannelCase{"SpaceInhibitWraps", "88160", {Sp}, "INT  16 ", "08160"},
        ChannelCase{"BackspaceInt16Wraps", "08160", {Bs}, "INHIBIT ", "88160"},
        ChannelCase{"SpaceOnNoChoiceGivesFirst", "00370", {Sp}, "INT  16 ", "08160"},
        ChannelCase{"DigitsKeepThePlan", "00160", {"7", "2", En}, "USA  72 ", "00720"},
        ChannelCase{"OneDigitGetsALeadingZero", "08160", {"5", En}, "INT  05 ", "08050"},
        ChannelCase{"DigitsKeepWeather", "04010", {"5", En}, "WX    5 ", "04050"},
        ChannelCase{"DigitsAfterWeatherRefused", "04010", {"1", "6", En}, "WX    1 ", "04010"},
        ChannelCase{"DigitsOnInhibitStartEmpty", "88160", {"7", "2", En}, "INT  72 ", "08720"},
        ChannelCase{"ASuffixClearsDuplex", "08164", {"3", "7", "a", En}, "     37A", "0A370"},
        ChannelCase{"FreeChannelKeepsPlanBit", "08164", {"p", "1", En}, "     P1 ", "09320"},
        ChannelCase{"Weather10", "08160", {"W", "X", "1", "0", En}, "WX   10 ", "0C100"},
        ChannelCase{"Weather11Refused", "08160", {"w", "x", "1", "1", En}, "INT  16 ", "08160"},
        ChannelCase{"UnknownNumberRefused", "08160", {"2", "0", "0", En}, "INT  16 ", "08160"},
        ChannelCase{"EscKeepsTheRecord", "08160", {"7", Es}, "INT  16 ", "08160"},
        ChannelCase{"OtherKeyIgnored", "08160", {"#"}, "INT  16 ", "08160"},
        ChannelCase{"InhibitTyped", "00720", Typed("inhibit"), "INHIBIT ", "88160"}),
    [](const auto& info) { return std::string(info.param.Name); });

// USA 09 is the last choice, so the first Space wraps to 37A. Each round starts from the channel
// the one before it stored.
TEST_F(EditTest, SpaceStepsThroughTheCallChoices) {
  OnSheet(61);
  SetNibbles(CallRecordAddress, "00090");
  const char* expected[] = {"     37A", "INT  16 ", "USA  09 "};
  for (const char* shown : expected) {
    Edit(90, 24, {Key::Space});
    EXPECT_EQ(Shown(90, 24), shown);
  }
}

// The entry is called directly here, so the text is the result to look at. Space goes to the first
// choice and Backspace to the last; neither counts as a refusal.
TEST_F(EditTest, AChoiceStepFromAnUnknownTextGoesToAnEnd) {
  std::string text = "    No.?", refusal;
  EXPECT_EQ(ChannelCellEntry(text, Key::Space, MemoryRecord0, refusal), Key::Space);
  EXPECT_EQ(text, "INT  16 ");
  text = "    No.?";
  EXPECT_EQ(ChannelCellEntry(text, Key::Backspace, MemoryRecord0, refusal), Key::Backspace);
  EXPECT_EQ(text, "INHIBIT ");
  EXPECT_EQ(refusal, "");
}

// The opening key is an argument, and the rest are read from the terminal, so they must be queued
// before the call. The screen shows the raw type-in with one blank after USA; the returned text
// has the number in its fixed place, after two.
TEST_F(EditTest, ADigitOpensTheEntryWithThePlanKept) {
  Locate(CellRow, CellColumn);
  std::string text = "USA  16 ", refusal;
  Term.Type({"2", Key::Enter});
  EXPECT_EQ(ChannelCellEntry(text, "7", MemoryRecord0, refusal), Key::Enter);
  EXPECT_EQ(ScreenText(CellRow, CellColumn, CellColumn + 7), "USA 72  ");
  EXPECT_EQ(text, "USA  72 ");
}

// The small p comes back as a capital. This text is seven characters long, one blank shorter than
// what the cell shows once P1 is stored.
TEST_F(EditTest, ABareFreeChannelGetsAThreeBlankPrefix) {
  Locate(CellRow, CellColumn);
  std::string text = "INT  16 ", refusal;
  Term.Type({"1", Key::Enter});
  EXPECT_EQ(ChannelCellEntry(text, "p", MemoryRecord0, refusal), Key::Enter);
  EXPECT_EQ(text, "    P1 ");
}

struct RefusalCase {
  int Address;
  std::string Typed;
};

// This suite has no name function, so its cases are only numbered; the address and the typed text
// tell them apart on a failure.
void PrintTo(const RefusalCase& c, std::ostream* os) {
  *os << std::hex << c.Address << " " << c.Typed;
}

class ChannelRefusalTest : public EditTest, public ::testing::WithParamInterface<RefusalCase> {};

// An empty key is the sign of a refusal. A caller can tell it from Enter or Esc, and finds the
// reason in the last argument.
TEST_P(ChannelRefusalTest, GivesAnEmptyKeyKeepsTheTextAndSaysWhichRows) {
  Locate(CellRow, CellColumn);
  std::string text = "INT  16 ", refusal;
  // The first character is left out because it is passed to ChannelCellEntry as the opening key.
  std::vector<std::string> keys = Typed(GetParam().Typed.substr(1));
  Term.Type(keys);
  EXPECT_EQ(ChannelCellEntry(text, GetParam().Typed.substr(0, 1), GetParam().Address, refusal), "");
  EXPECT_EQ(text, "INT  16 ");
  EXPECT_NE(refusal.find("CH16 and DSC rows"), std::string::npos) << refusal;
}

// CALL is listed with INHIBIT alone, because it does take a weather channel.
INSTANTIATE_TEST_SUITE_P(SpecialRows, ChannelRefusalTest,
                         ::testing::Values(RefusalCase{CallRecordAddress, "INHIBIT"},
                                           RefusalCase{Ch16RecordAddress, "inhibit"},
                                           RefusalCase{DscmRecordAddress, "INHIBIT"},
                                           RefusalCase{DscsRecordAddress, "INHIBIT"},
                                           RefusalCase{Ch16RecordAddress, "WX 1"},
                                           RefusalCase{DscmRecordAddress, "WX 1"},
                                           RefusalCase{DscsRecordAddress, "wx5"}));

TEST_F(EditTest, InhibitOnCallChangesNothing) {
  OnSheet(61);
  SetNibbles(CallRecordAddress, "08160");
  const std::string image = Program.Image.RadioImage;
  EXPECT_EQ(Edit(90, 24, Typed("INHIBIT")), "");
  EXPECT_EQ(Program.Image.RadioImage, image);
}

TEST_F(EditTest, CallRowTakesAWeatherChannel) {
  OnSheet(61);
  SetNibbles(CallRecordAddress, "08160");
  Edit(90, 24, Typed("WX 3"));
  EXPECT_EQ(Shown(90, 24), "WX    3 ");
}

TEST_F(EditTest, InhibitAndBackToAChannel) {
  OnSheet(61);
  // Five records of five nibbles each: row 5 starts 25 nibbles after row 0.
  const int record5 = MemoryRecord0 + 25;
  SetNibbles(record5, "00720");
  // INHIBIT replaces channel 72 with INT 16, so the old number can't be brought back by clearing
  // the inhibit bit; a channel has to be named again.
  ASSERT_TRUE(ApplyChannelText(Program.Image, "INHIBIT ", record5, 0));
  ChannelRecord r;
  DecodeChannel(Program.Image, record5, 0, r);
  EXPECT_EQ(r.Number, 16);
  EXPECT_TRUE(r.International);
  EXPECT_TRUE(r.Inhibit);
  EXPECT_EQ(Shown(90, 5), "INHIBIT ");
  ASSERT_TRUE(ApplyChannelText(Program.Image, "USA  16 ", record5, 0));
  EXPECT_EQ(Nibbles(record5, 5), "00160");
}

// A true result doesn't mean that something was written: "No.?" is accepted and leaves the record
// alone, while a weather text without a valid number gives false.
TEST_F(EditTest, TextsThatNameNoChannelWriteNothing) {
  SetNibbles(MemoryRecord0, "08164");
  const std::string image = Program.Image.RadioImage;
  EXPECT_TRUE(ApplyChannelText(Program.Image, "    No.?", MemoryRecord0, 0));
  EXPECT_FALSE(ApplyChannelText(Program.Image, "WX   11 ", MemoryRecord0, 0));
  EXPECT_FALSE(ApplyChannelText(Program.Image, "WX  No.?", MemoryRecord0, 0));
  EXPECT_EQ(Program.Image.RadioImage, image);
}

// The last nibble is F so that a flag bit lost between decoding and encoding would show.
TEST_F(EditTest, ABlankNumberPartRewritesTheRecordAsDecoded) {
  SetNibbles(MemoryRecord0, "0816F");
  EXPECT_TRUE(ApplyChannelText(Program.Image, "INT     ", MemoryRecord0, 0));
  EXPECT_EQ(Nibbles(MemoryRecord0, 5), "0816F");
}

TEST_F(EditTest, DscRowsStoreTheDscForm) {
  OnSheet(61);
  // All zero: Tx INH set and a wrong checksum; "USA  16 " is the last choice.
  Edit(90, 27, {Key::Backspace});
  // The DSC form holds the number in binary, not as decimal digits: 0x10 is 16, as 0x46 is 70. The
  // first digit stays 0, so Tx INH is still set, and 0x00 + 0x10 + 0xEF = 0xFF.
  EXPECT_EQ(Nibbles(DscsRecordAddress, 4), "0010");
  EXPECT_EQ(Nibbles(DscsChecksumAddress, 2), "EF");
  EXPECT_EQ(Shown(90, 27), "USA  16 ");
}

}  // namespace
