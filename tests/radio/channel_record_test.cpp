// SPDX-License-Identifier: GPL-3.0-or-later
#include "radio/channel_record.h"

#include "tests/radio/codec_fixture.h"
#include "tests/support/test_image.h"

namespace {
// Checks how channel records are decoded from nibbles, shown as text and encoded again. Two forms
// exist: five nibbles with decimal digits, and the four-nibble DSC form with a binary number and a
// separate checksum. DecodeChannel fills a ChannelRecord and returns whether the checksum holds,
// and ChannelText needs the address, the record and that result. Decoding can also write to the
// shared Image, because the CALL and CH16 records are repaired as they are read.
class ChannelRecordTest : public CodecTest {};

TEST_F(ChannelRecordTest, ChannelNameTable) {
  // The names lie end to end, three characters each, so channel n starts at 3 * n. Numbers 117 to
  // 140 stand for the named channels: 120, three after F1, is F4.
  const std::string& table = ChannelNames();
  ASSERT_EQ(table.size(), 3u * 141);
  const struct {
    int Number;
    const char* Name;
  } cases[] = {{0, " 00"},   {9, " 09"},   {10, " 10"},  {99, " 99"},  {100, "100"}, {116, "116"},
               {117, " F1"}, {124, " L1"}, {127, " C1"}, {131, " E1"}, {132, " P1"}, {140, " P9"}};
  for (const auto& c : cases) EXPECT_EQ(table.substr(3 * c.Number, 3), c.Name) << c.Number;
}

// Memory channel records: stored nibbles, decoded number, CHANNEL text.
TEST_F(ChannelRecordTest, FiveNibbleRecordTexts) {
  // The first nibble holds inhibit (8), Tx inhibit (4), low power (2) and lock-out (1). The second
  // holds INT (8), WX (4), A (2) and the hundreds (1), followed by tens and units. The last holds
  // scrambler (8) and duplex (4). So {0, 1, 3, 4, 0} is 100 + 34 = 134, which is P3.
  const struct {
    std::string Nibbles;
    int Number;
    const char* Text;
  } cases[] = {
      {Nibbles({0, 8, 1, 6, 0}), 16, "INT  16 "},
      {Nibbles({0, 0, 0, 9, 0}), 9, "USA  09 "},
      {Nibbles({0, 1, 1, 6, 0}), 116, "    116 "},
      {Nibbles({0, 10, 3, 7, 0}), 37, "     37A"},
      {Nibbles({0, 4, 0, 1, 0}), 1, "WX    1 "},
      {Nibbles({0, 4, 1, 0, 0}), 10, "WX   10 "},
      {Nibbles({0, 4, 1, 1, 0}), -1, "WX  No.?"},
      {Nibbles({0, 4, 0, 0, 0}), -1, "WX  No.?"},
      {Nibbles({0, 0, 10, 0, 0}), -1, "    No.?"},
      {Nibbles({0, 8, 1, 15, 0}), -1, "    No.?"},
      {Nibbles({0, 1, 5, 0, 0}), -1, "    No.?"},
      {Nibbles({0, 1, 4, 0, 0}), 140, "     P9 "},
      {Nibbles({0, 1, 3, 4, 0}), 134, "     P3 "},
      {Nibbles({0, 2, 1, 6, 4}), 16, "    pat?"},   // duplex with "A"
      {Nibbles({0, 1, 2, 0, 4}), 120, "    pat?"},  // duplex on F4
      {Nibbles({0, 8, 0, 6, 4}), 6, "INT  06 "},    // duplex on a plain channel
      {Nibbles({8, 8, 1, 6, 0}), 16, "INHIBIT "},
      {Nibbles({8, 0, 12, 12, 0}), -1, "INHIBIT "},
      {Nibbles({0, 8, 6, 0, 0}), 60, "INT  60 "},
      {Nibbles({0, 0, 8, 8, 0}), 88, "USA  88 "},
      {Nibbles({0, 0, 8, 9, 0}), 89, "     89 "},
      {Nibbles({0, 8, 2, 9, 0}), 29, "     29 "},
      {Nibbles({0, 8, 0, 0, 0}), 0, "     00 "},
  };
  for (const auto& c : cases) {
    WriteNibbles(Image, 0x088, c.Nibbles);
    ChannelRecord record;
    // Checksum address 0 goes with the five-nibble form. The result is true even when the number
    // is impossible, so validity has to be read from Number, which is -1 for a digit above 9, a
    // number past 140 or a WX channel outside 1 to 10.
    EXPECT_TRUE(DecodeChannel(Image, 0x088, 0, record));
    EXPECT_EQ(record.Number, c.Number) << c.Text;
    // The inhibit flag wins over a bad number: {8, 0, 12, 12, 0} decodes to -1 but still reads
    // INHIBIT.
    EXPECT_EQ(ChannelText(0x088, record, true), c.Text);
    EXPECT_EQ(Get(0x088, 5), c.Nibbles) << "decoding changed the record";
  }
}

TEST_F(ChannelRecordTest, DecodedFlagsAreMinusOne) {
  // The second nibble, 11, is 8 + 2 + 1: INT, A and one hundred, without WX. With the digits 0 and
  // 1 this gives 101. Set flags come out as -1, not 1, so code must test them against zero.
  Put(0x088, {15, 11, 0, 1, 12});
  ChannelRecord r;
  DecodeChannel(Image, 0x088, 0, r);
  EXPECT_EQ(r.Number, 101);
  EXPECT_EQ(r.Wx, 0);
  for (int flag : {r.Inhibit, r.TxInhibit, r.LowPower, r.LockOut, r.International, r.ASuffix,
                   r.Scrambler, r.Duplex})
    EXPECT_EQ(flag, -1);
}

TEST_F(ChannelRecordTest, EncodeRoundTripsAndKeepsTheLowBitsOfTheLastNibble) {
  const struct {
    ChannelRecord Record;
    std::string Nibbles;  // with the last nibble's low bits 3 already stored
  } cases[] = {
      {{140, 0, 0, 0, 0, 0, 0, 0, 0, 0}, Nibbles({0, 1, 4, 0, 3})},
      {{-1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, Nibbles({0, 0, 0, 15, 3})},
      {{16, 0, -1, -1, 0, 1, 0, 5, 0, 0}, Nibbles({4, 8, 1, 6, 15})},
      {{37, 0, 0, 0, -1, 0, -1, 0, -1, -1}, Nibbles({11, 2, 3, 7, 3})},
      {{7, -1, 0, 0, 0, 0, 0, 0, 0, 0}, Nibbles({0, 4, 0, 7, 3})},
  };
  for (const auto& c : cases) {
    // The stored 3 fills the two low bits that belong to no field of the record. Encoding must
    // merge with them: scrambler 8, duplex 4 and the kept 3 make 15.
    Put(0x0A6, {0, 0, 0, 0, 3});
    EncodeChannel(Image, 0x0A6, 0, c.Record);
    EXPECT_EQ(Get(0x0A6, 5), c.Nibbles) << c.Record.Number;
    ChannelRecord back;
    DecodeChannel(Image, 0x0A6, 0, back);
    // Number -1 survives the round trip because it is written with a units nibble of 15, which is
    // no decimal digit and so decodes to -1 again.
    EXPECT_EQ(back.Number, c.Record.Number);
    // Only zero or non-zero is compared, because a flag passed in as 5 is stored as one bit and
    // comes back as -1.
    EXPECT_EQ(back.Duplex != 0, c.Record.Duplex != 0);
    EXPECT_EQ(back.Scrambler != 0, c.Record.Scrambler != 0);
  }
}

TEST_F(ChannelRecordTest, EncodeLeavesTheRecordPassedIn) {
  const ChannelRecord record{16, 0, -1, 0, 0, 0, 0, 0, 0, 0};
  // The copy is not const, so a change made through a reference would be possible and would show
  // here.
  ChannelRecord copy = record;
  EncodeChannel(Image, 0x088, 0, copy);
  EXPECT_EQ(copy.Number, record.Number);
  EXPECT_EQ(copy.International, record.International);
}

TEST_F(ChannelRecordTest, CallRecordCannotBeLockedOut) {
  Put(0x1AA, {5, 8, 1, 6, 3});
  ChannelRecord r;
  DecodeChannel(Image, 0x1AA, 0, r);
  EXPECT_EQ(r.LockOut, 0);
  // The repair reaches the image as well as the record: 5 is Tx inhibit plus lock-out, and only
  // the 4 stays.
  EXPECT_EQ(Get(0x1AA, 5), Nibbles({4, 8, 1, 6, 3}));
  EXPECT_EQ(ChannelText(0x1AA, r, true), "INT  16 ");
  // The same nibbles at a memory channel are left as they are.
  Put(0x088, {5, 8, 1, 6, 3});
  DecodeChannel(Image, 0x088, 0, r);
  EXPECT_EQ(r.LockOut, -1);
  EXPECT_EQ(Get(0x088, 5), Nibbles({5, 8, 1, 6, 3}));
}

TEST_F(ChannelRecordTest, Ch16RecordIsResetWhenItBreaksItsRules) {
  const struct {
    std::string Stored, After;
  } cases[] = {
      {Nibbles({0, 0, 1, 12, 0}), Nibbles({0, 0, 1, 6, 0})},  // units 12
      {Nibbles({0, 4, 0, 1, 0}), Nibbles({0, 0, 1, 6, 0})},   // WX
      {Nibbles({4, 8, 1, 6, 9}), Nibbles({0, 0, 1, 6, 1})},   // scrambler, low bits kept
      {Nibbles({0, 0, 1, 6, 4}), Nibbles({0, 0, 1, 6, 0})},   // duplex
      {Nibbles({1, 0, 7, 0, 0}), Nibbles({0, 0, 1, 6, 0})},   // lock-out
      {Nibbles({6, 8, 7, 0, 2}), Nibbles({6, 8, 7, 0, 2})},   // INT 70, Tx INH, LOW PWR: kept
  };
  for (const auto& c : cases) {
    WriteNibbles(Image, 0x1BB, c.Stored);
    ChannelRecord r;
    DecodeChannel(Image, 0x1BB, 0, r);
    // A record that breaks a rule is replaced as a whole by USA 16, so valid flags go too: {4, 8,
    // 1, 6, 9} loses its Tx inhibit as well as the scrambler. Only the low two bits of the last
    // nibble stay, here 9 - 8 = 1.
    EXPECT_EQ(Get(0x1BB, 5), c.After);
  }
  Put(0x1BB, {0, 4, 0, 1, 0});
  ChannelRecord r;
  DecodeChannel(Image, 0x1BB, 0, r);
  // The text depends on the address: at CH16 the plan is left blank, while a DSC record holding
  // USA 16 names it.
  EXPECT_EQ(ChannelText(0x1BB, r, true), "     16 ");
}

TEST_F(ChannelRecordTest, ChecksumOk) {
  // The nibbles pair into bytes whose sum must end in 0xFF: 0x90 + 0x46 + 0x29 = 0xFF. An empty
  // string sums to 0 and fails.
  EXPECT_TRUE(ChecksumOk(Nibbles({9, 0, 4, 6, 2, 9})));
  EXPECT_FALSE(ChecksumOk(Nibbles({9, 0, 4, 6, 2, 8})));
  EXPECT_TRUE(ChecksumOk(Nibbles({15, 15})));
  EXPECT_TRUE(ChecksumOk(Nibbles({15, 15, 15, 15, 0, 1})));  // wraps modulo 256
  EXPECT_FALSE(ChecksumOk(""));
}

TEST_F(ChannelRecordTest, DscRecords) {
  // The last two nibbles are one binary number: 4 and 6 are 0x46, or 70, and 8 and 13 are 141, one
  // past the last channel. In the first nibble 8 is INT, and bit 0 is inverted: it is clear when
  // transmission is inhibited.
  const struct {
    int Address, Checksum;
    std::string Record, Sum;
    bool Ok;
    int Number, TxInhibit;
    const char* Text;
  } cases[] = {
      {0x198, 0x37B, Nibbles({9, 0, 4, 6}), Nibbles({2, 9}), true, 70, 0, "INT  70 "},
      {0x198, 0x37B, Nibbles({9, 0, 4, 6}), Nibbles({2, 8}), false, 70, 0, "    sum?"},
      {0x198, 0x37B, Nibbles({8, 0, 4, 6}), Nibbles({3, 9}), true, 70, -1, "INT  70 "},
      {0x19C, 0x37D, Nibbles({1, 0, 1, 0}), Nibbles({13, 15}), true, 16, 0, "USA  16 "},
      {0x19C, 0x37D, Nibbles({1, 0, 8, 13}), Nibbles({6, 2}), true, -1, 0, "    No.?"},
      {0x19C, 0x37D, Nibbles({7, 0, 1, 0}), Nibbles({7, 15}), true, 16, 0, "    pat?"},
  };
  for (const auto& c : cases) {
    WriteNibbles(Image, c.Address, c.Record);
    WriteNibbles(Image, c.Checksum, c.Sum);
    ChannelRecord r;
    // A wrong checksum does not stop decoding: the second case still yields 70, and only the
    // result and the text tell of the failure.
    EXPECT_EQ(DecodeChannel(Image, c.Address, c.Checksum, r), c.Ok) << c.Text;
    EXPECT_EQ(r.Number, c.Number);
    EXPECT_EQ(r.TxInhibit, c.TxInhibit);
    EXPECT_EQ(ChannelText(c.Address, r, c.Ok), c.Text);
  }
}

TEST_F(ChannelRecordTest, DscEncodeWritesItsChecksum) {
  const struct {
    ChannelRecord Record;
    std::string Nibbles, Sum;
  } cases[] = {
      {{16, 0, 0, 0, 0, 0, 0, 0, 0, 0}, Nibbles({1, 0, 1, 0}), Nibbles({13, 15})},
      {{70, 0, -1, 0, 0, -1, 0, 0, 0, 0}, Nibbles({8, 0, 4, 6}), Nibbles({3, 9})},
      // Fields the DSC form has no place for are dropped.
      {{16, -1, 0, -1, -1, 0, -1, -1, -1, -1}, Nibbles({7, 0, 1, 0}), Nibbles({7, 15})},
      {{-1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, Nibbles({1, 0, 15, 15}), Nibbles({15, 0})},
  };
  for (const auto& c : cases) {
    EncodeChannel(Image, 0x198, 0x37B, c.Record);
    EXPECT_EQ(Get(0x198, 4), c.Nibbles) << c.Record.Number;
    // For number -1 the bytes are 0x10 and 0xFF. They sum to 0x0F modulo 256, so the checksum is
    // 0xF0.
    EXPECT_EQ(Get(0x37B, 2), c.Sum) << c.Record.Number;
    ChannelRecord back;
    EXPECT_TRUE(DecodeChannel(Image, 0x198, 0x37B, back));
    EXPECT_EQ(back.Number, c.Record.Number);
  }
}
}  // namespace
