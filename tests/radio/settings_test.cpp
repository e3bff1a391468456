// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/settings.h"

#include "radio/cell_text.h"
#include "tests/radio/codec_fixture.h"
#include "tests/support/test_image.h"

namespace {
// Checks how settings on the Common and Expert sheets are turned from image nibbles into cell text
// and back. Readers are tested by writing raw nibbles and comparing the ten-character text from
// FormatCell, stores by calling them and reading the nibbles back. The tests change the shared
// Image in place, so a case that depends on neighbouring bits sets them first. Addresses count
// nibbles, not bytes: an even address is the high half of its byte.
class SettingsTest : public CodecTest {
 protected:
  // The column code picks the sheet: 100 and 110 are on the Common sheet, 120 and 130 on the
  // Expert sheet.
  std::string Text(int column, int row) {
    int width = 10;
    return FormatCell(Image, column < 120 ? CommonSheet : ExpertSheet, column, row, width, true);
  }
};

// The matching checksums equal 0xFF minus the low byte of the sum of the five bytes that the
// digits form. For 0024123456 that is 0x00 + 0x24 + 0x12 + 0x34 + 0x56 = 0xC0, and 0xFF - 0xC0 =
// 0x3F, the nibbles 3 and 15. A wrong checksum reads as OFF; a digit of 11 is Illegal even under a
// matching checksum, while 10 still shows, as the character after '9'.
TEST_F(SettingsTest, Identifiers) {
  const struct {
    std::string Digits, Checksum;
    const char* Text;
  } cases[] = {
      {Nibbles({0, 0, 2, 4, 1, 2, 3, 4, 5, 6}), Nibbles({3, 15}), "0024123456"},
      {Nibbles({0, 0, 2, 4, 1, 2, 3, 4, 5, 6}), Nibbles({3, 14}), " OFF      "},
      {Nibbles({0, 0, 2, 4, 1, 2, 3, 4, 5, 11}), Nibbles({3, 10}), " Illegal  "},
      {Nibbles({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), Nibbles({15, 15}), "0000000000"},
      {Nibbles({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), Nibbles({0, 0}), " OFF      "},
      {Nibbles({10, 0, 0, 0, 0, 0, 0, 0, 0, 0}), Nibbles({5, 15}), ":000000000"},
  };
  // DSC ID, INDIVIDUAL ADDR and ATIS ID with their own checksum bytes.
  const struct {
    int Row, Address, Checksum;
  } places[] = {{0, 0x2F6, 0x375}, {3, 0x1C0, 0x1CA}, {4, 0x276, 0x377}};
  for (const auto& p : places) {
    for (const auto& c : cases) {
      WriteNibbles(Image, p.Address, c.Digits);
      WriteNibbles(Image, p.Checksum, c.Checksum);
      EXPECT_EQ(Text(100, p.Row), c.Text) << "row " << p.Row;
    }
  }
}

// The sum may pass one byte: 0x01 + 0x23 + 0x45 + 0x67 + 0x89 = 0x159, of which 0x59 counts, so
// the checksum is 0xA6.
TEST_F(SettingsTest, StoreIdentifier) {
  EXPECT_TRUE(StoreIdentifier(Image, 0x2F6, 0x375, "0123456789"));
  EXPECT_EQ(Get(0x2F6, 10), Nibbles({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(Get(0x375, 2), Nibbles({10, 6}));
  EXPECT_EQ(Text(100, 0), "0123456789");
  EXPECT_TRUE(StoreIdentifier(Image, 0x2F6, 0x375, "0024123456"));
  EXPECT_EQ(Get(0x375, 2), Nibbles({3, 15}));
  // Anything but exactly ten decimal digits is refused, and a refusal must leave the identifier
  // stored before it readable.
  for (const char* refused : {"012345678", "01234567890", "01234x6789", "", "0123 56789"}) {
    EXPECT_FALSE(StoreIdentifier(Image, 0x2F6, 0x375, refused)) << refused;
    EXPECT_EQ(Text(100, 0), "0024123456");
  }
  // Off clears digits and checksum alike. Ten zero digits would need the checksum 0xFF, so the
  // cleared field cannot be read as the identifier 0000000000.
  StoreIdentifierOff(Image, 0x2F6, 0x375);
  EXPECT_EQ(Get(0x2F6, 10), std::string(10, '\0'));
  EXPECT_EQ(Get(0x375, 2), Nibbles({0, 0}));
  EXPECT_EQ(Text(100, 0), " OFF      ");
}

// Numbers are stored with the highest nibble first. Row 100/5 holds tenths: 0x012C is 300 and
// shows 30, and fractions are cut, so 9 shows 0. Row 110/0 holds thousandths: 0x0493E0 is 300000
// and shows 300. There a first nibble of 15 means OFF whatever follows, which makes 0xEFFFFF,
// shown as 15728, the largest number.
TEST_F(SettingsTest, Numbers) {
  const struct {
    int Column, Row, Address;
    std::string Nibbles;
    const char* Text;
  } cases[] = {
      {100, 5, 0x004, Nibbles({0, 1, 2, 12}), "        30"},
      {100, 5, 0x004, Nibbles({15, 15, 15, 15}), "      6553"},
      {100, 5, 0x004, Nibbles({0, 0, 0, 9}), "         0"},
      {110, 0, 0x1B5, Nibbles({0, 4, 9, 3, 14, 0}), "       300"},
      {110, 0, 0x1B5, Nibbles({15, 15, 15, 15, 15, 15}), "       OFF"},
      {110, 0, 0x1B5, Nibbles({15, 0, 0, 0, 0, 0}), "       OFF"},
      {110, 0, 0x1B5, Nibbles({14, 15, 15, 15, 15, 15}), "     15728"},
      {110, 5, 0x1F5, Nibbles({7, 15}), "       127"},
      {110, 5, 0x1F5, Nibbles({15, 15}), "       255"},
      {120, 4, 0x008, Nibbles({6, 4}), "       100"},
      {120, 5, 0x00A, Nibbles({0, 0}), "         0"},
      {120, 6, 0x1CE, Nibbles({1, 0}), "        16"},
  };
  for (const auto& c : cases) {
    WriteNibbles(Image, c.Address, c.Nibbles);
    EXPECT_EQ(Text(c.Column, c.Row), c.Text) << c.Column << "/" << c.Row;
  }
}

TEST_F(SettingsTest, NumberStores) {
  StoreAtisInterval(Image, 0x004, 30);
  EXPECT_EQ(Get(0x004, 4), Nibbles({0, 1, 2, 12}));
  // 300 is stored as 3000, which is 0x0BB8.
  StoreAtisInterval(Image, 0x004, 300);
  EXPECT_EQ(Get(0x004, 4), Nibbles({0, 11, 11, 8}));
  StoreTot(Image, 0x1B5, 300);
  EXPECT_EQ(Get(0x1B5, 6), Nibbles({0, 4, 9, 3, 14, 0}));
  StoreTotOff(Image, 0x1B5);
  EXPECT_EQ(Get(0x1B5, 6), std::string(6, '\x0F'));
  StoreByteSetting(Image, 0x1F5, 127);
  EXPECT_EQ(Get(0x1F5, 2), Nibbles({7, 15}));
  StoreByteSetting(Image, 0x1CE, 255);
  EXPECT_EQ(Get(0x1CE, 2), Nibbles({15, 15}));
}

// The first nibble carries the sign in its top bit and the tens of hours below it: 9, 3, 0, 0 is
// minus, 1 and 3, so -13:00. Fourteen hours and sixty minutes are Illegal. The hours digit may
// exceed 9, as 0, 10 gives 10 hours, but a last minutes digit of 11 is refused.
TEST_F(SettingsTest, TimeDiffer) {
  const struct {
    std::string Nibbles;
    const char* Text;
  } cases[] = {
      {Nibbles({8, 5, 3, 0}), "     -5:30"},  {Nibbles({0, 0, 0, 0}), "      0:00"},
      {Nibbles({1, 3, 0, 0}), "     13:00"},  {Nibbles({1, 4, 0, 0}), " Illegal  "},
      {Nibbles({0, 9, 6, 0}), " Illegal  "},  {Nibbles({0, 9, 5, 9}), "      9:59"},
      {Nibbles({0, 10, 0, 5}), "     10:05"}, {Nibbles({11, 0, 0, 0}), " Illegal  "},
      {Nibbles({9, 3, 0, 0}), "    -13:00"},  {Nibbles({0, 0, 0, 11}), " Illegal  "},
  };
  for (const auto& c : cases) {
    WriteNibbles(Image, 0x00C, c.Nibbles);
    EXPECT_EQ(Text(110, 6), c.Text);
  }
  // Stores take signed minutes: -330 is 5 hours 30 with the sign bit, so the first nibble is 8,
  // and 375 is 6 hours 15.
  const struct {
    int Minutes;
    std::string Nibbles;
  } stores[] = {{-330, Nibbles({8, 5, 3, 0})},
                {780, Nibbles({1, 3, 0, 0})},
                {0, Nibbles({0, 0, 0, 0})},
                {-780, Nibbles({9, 3, 0, 0})},
                {375, Nibbles({0, 6, 1, 5})}};
  for (const auto& s : stores) {
    StoreTimeDiffer(Image, 0x00C, s.Minutes);
    EXPECT_EQ(Get(0x00C, 4), s.Nibbles) << s.Minutes;
  }
}

TEST_F(SettingsTest, Choices) {
  const struct {
    int Column, Row, Nibble, Bit;
    const char* Off;
    const char* On;
  } cases[] = {
      {100, 1, 0x1EF, 0, " INHIBIT  ", " ACCEPT   "},
      {100, 2, 0x1F8, 0, " DISTRESS ", "INDIVIDUAL"},
      {100, 6, 0x086, 0, " INHIBIT  ", " ACCEPT   "},
      {110, 1, 0x1FF, 1, " OFF      ", " ON       "},
      {110, 2, 0x1FF, 0, " OFF      ", " ON       "},
      {110, 4, 0x1FE, 3, " OFF      ", " ON       "},
      {120, 0, 0x1FF, 3, " ENABLE   ", " DISABLE  "},
      {120, 1, 0x1FE, 1, " NORMAL   ", " PRIORITY "},
      {120, 2, 0x1FE, 0, " OFF      ", " ON       "},
      {120, 3, 0x1FE, 2, " DUALWATCH", " TRI-WATCH"},
      {130, 1, 0x1ED, 1, " APPEAR   ", " DISAPPEAR"},
      {130, 2, 0x1ED, 2, " APPEAR   ", " DISAPPEAR"},
      {130, 3, 0x1ED, 0, " APPEAR   ", " DISAPPEAR"},
  };
  for (const auto& c : cases) {
    // Several rows share a nibble, such as 0x1FE and 0x1FF, so each case starts from a fresh image
    // in which its bit is clear.
    Image = StandardImage();
    EXPECT_EQ(Text(c.Column, c.Row), c.Off) << c.Column << "/" << c.Row;
    EXPECT_FALSE(SettingList(c.Column, c.Row).empty());
    StoreOneBitSetting(Image, c.Bit, c.Nibble, 1);
    EXPECT_EQ(Text(c.Column, c.Row), c.On) << c.Column << "/" << c.Row;
    // Every other bit of the byte set: a store changes only its own bit.
    WriteImage(Image, c.Nibble / 2, std::string(1, '\xFF'));
    StoreOneBitSetting(Image, c.Bit, c.Nibble, 0);
    EXPECT_EQ(Text(c.Column, c.Row), c.Off);
    // Turns the bit within the nibble into one within the byte: bit 0 of the even nibble 0x1F8 is
    // bit 4 of byte 0xFC, so 0xEF must remain.
    const int byteBit = c.Bit + (c.Nibble % 2 == 0 ? 4 : 0);
    EXPECT_EQ(static_cast<unsigned char>(ReadImage(Image, c.Nibble / 2, 1)[0]),
              0xFF & ~(1 << byteBit));
  }
  EXPECT_EQ(SettingList(100, 0), "");
  // The backlight row has a list too, but its value takes two bits, so it is tested on its own
  // below.
  EXPECT_EQ(SettingList(110, 3), BacklightList);
}

// Only the two low bits count as the level, so 6 reads as 2.
TEST_F(SettingsTest, LcdBacklight) {
  const char* texts[] = {" OFF      ", " 1        ", " 2        ", " 3        "};
  for (int v = 0; v < 16; ++v) {
    Put(0x1FB, {v});
    EXPECT_EQ(Text(110, 3), texts[v & 3]) << v;
  }
  // Bit 2 is set beforehand to show that a store keeps the upper bits of the nibble: 6 with level
  // 1 becomes 5, not 1.
  Put(0x1FB, {6});
  StoreLcdBacklight(Image, 0x1FB, 1);
  EXPECT_EQ(Get(0x1FB, 1), Nibbles({5}));
  StoreLcdBacklight(Image, 0x1FB, 3);
  EXPECT_EQ(Get(0x1FB, 1), Nibbles({7}));
  StoreLcdBacklight(Image, 0x1FB, 2);
  EXPECT_EQ(Get(0x1FB, 1), Nibbles({6}));
  EXPECT_EQ(Get(0x1FA, 1), Nibbles({0}));  // the high half of the byte stays
}
}  // namespace
