// The clone protocol on an in-memory line: the exact bytes sent, how
// received bytes are cut into frames and judged, time-outs on a scripted
// clock, and a line that fails.
#include "L_RPF3/clone_protocol.h"

#include "L_RPF3/program_state.h"
#include "L_RPF3/radio_image.h"
#include "L_RPF3/screen.h"
#include "L_RPF3/serial_port.h"
#include "tests/support/clone_frames.h"
#include "tests/support/clone_line_fixture.h"

namespace {
// On the line this is FE FE EE EF E2 15 42 00 01 FD. The program's frames carry EE EF and the
// transceiver's EF EE, which is how an echo differs from an answer.
const std::string ReadRequest =
    CloneFrame('\xEE', '\xEF', '\xE2', std::string("\x15\x42\x00\x01", 4));
const std::string EndFromTransceiver = CloneFrame('\xEF', '\xEE', '\xE5', "");

std::string Memory() {
  std::string memory(512, '\0');
  // Starts FF FC F9; as 3 is odd, no value recurs within 256 bytes, so misplaced records would
  // show.
  for (size_t i = 0; i < memory.size(); ++i) memory[i] = static_cast<char>(255 - i * 3);
  return memory;
}

class CloneLineTest : public CloneLineFixture {
 protected:
  int Clone(int direction) {
    return RunClone(direction, Program.ModelCode, Program.ModelRevision, Program.CloneBaud,
                    Program.ClonePort);
  }
};

TEST_F(CloneLineTest, WriteSendsRequestRecordsAndEnd) {
  EXPECT_EQ(Clone(CloneDirection::Write), 0);
  const std::string& sent = line.sent;
  // A record is 5 bytes of head, 6 of address and length, 32 data digits, 2 checksum digits and
  // FD, together 46. With the request of 10 and the end of 6 that makes 1488.
  ASSERT_EQ(sent.size(), 10u + 32 * 46 + 6);
  EXPECT_EQ(sent.substr(0, 10), std::string("\xFE\xFE\xEE\xEF\xE3\x15\x42\x00\x01\xFD", 10));
  // The checksum brings the sum of the bytes to 0 modulo 256: 00 + 00 + 10 and sixteen zeros give
  // 0x10, hence F0. The literal is split after \xE4 because the hexadecimal escape would swallow
  // the digits that follow.
  EXPECT_EQ(sent.substr(10, 46),
            "\xFE\xFE\xEE\xEF\xE4"
            "000010" +
                std::string(32, '0') + "F0\xFD");
  EXPECT_EQ(sent.substr(10 + 31 * 46, 11),
            "\xFE\xFE\xEE\xEF\xE4"
            "01F010");
  EXPECT_EQ(sent.substr(sent.size() - 6), "\xFE\xFE\xEE\xEF\xE5\xFD");
  EXPECT_EQ(line.closes, 1);
}

// The window grows while the transfer runs: the grid follows it and the
// progress goes on on the new last row.
TEST_F(CloneLineTest, AResizeDuringATransferMovesTheProgress) {
  // Takes effect when the transfer next measures the terminal, since the grid was set up before at
  // its old size.
  term.rows = 30;
  EXPECT_EQ(Clone(CloneDirection::Write), 0);
  EXPECT_EQ(Console.ScreenRows, 30);
  // All 32 marks must stand on row 30, including those for records sent before the change was
  // noticed.
  EXPECT_EQ(ScreenText(30, 1, 40), "Sending " + std::string(32, 'o'));
}

TEST_F(CloneLineTest, WriteCarriesTheImageBytes) {
  Image.RadioImage = Memory();
  EXPECT_EQ(Clone(CloneDirection::Write), 0);
  EXPECT_EQ(line.sent, WriteSession(Memory()));
}

// Received bytes after the echo of the read request: how they are cut into
// frames and what each frame does to the read.
struct LineCase {
  // chunks are the pieces in which the bytes come in; they need not match the frames.
  const char* name;
  std::vector<std::string> chunks;
  int result;
};

void PrintTo(const LineCase& c, std::ostream* os) {
  *os << c.name;
}

// Touches just the letters A to F, so digits and the frame bytes, which lie above 0x7F, stay as
// they are.
std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// Cuts the text at every possible place, so frames must be put together across pieces.
std::vector<std::string> Bytewise(const std::string& text) {
  std::vector<std::string> chunks;
  for (char c : text) chunks.emplace_back(1, c);
  return chunks;
}

const std::string Full = TransceiverAnswer(Memory(), 1, 32, true);
// All 32 records without the end of data, for cases that put something else in its place.
const std::string FirstRecords = TransceiverAnswer(Memory(), 1, 32, false);

// Records 2-32 and the end: whatever stands before them decides the read.
const std::string Rest = TransceiverAnswer(Memory(), 2, 32, true);

// Wraps the text as it stands, so a case can send a record that is malformed inside a sound frame.
std::string Record(const std::string& text) {
  return CloneFrame('\xEF', '\xEE', '\xE4', text);
}

class CloneFrameTest : public CloneLineTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(CloneFrameTest, ReadResult) {
  Image.RadioImage.assign(512, '\x77');
  line.answer.assign(GetParam().chunks.begin(), GetParam().chunks.end());
  EXPECT_EQ(Clone(CloneDirection::Read), GetParam().result);
  // A read is all or nothing here: any fault leaves the 0x77 filling, even after 32 good records.
  EXPECT_EQ(Image.RadioImage, GetParam().result == 0 ? Memory() : std::string(512, '\x77'));
  EXPECT_EQ(line.closes, 1);
}

// In the record one byte short the checksum F0 still fits, as the missing byte is a zero, so it is
// the length that gets it refused. In the noise case FD comes with no FE before it and must not
// end a frame.
INSTANTIATE_TEST_SUITE_P(
    Line, CloneFrameTest,
    ::testing::Values(
        LineCase{"AllFramesInOneChunk", {Full}, 0}, LineCase{"OneByteAtATime", Bytewise(Full), 0},
        LineCase{
            "NoiseWithAnEndByteBeforeTheFirstFrame", {std::string("\x00\xFD\x41", 3) + Full}, 0},
        LineCase{"OneFeAndNoiseBeforeEachFrame",
                 {[] {
                   std::string s = Full;
                   // Turns FE FE into 13 FE, a noise byte and a single FE. The records are text,
                   // so the pair occurs just at the start of frames.
                   for (size_t at = 0; (at = s.find("\xFE\xFE", at)) != std::string::npos; at += 4)
                     s.replace(at, 2, "\x13\xFE");
                   return s;
                 }()},
                 0},
        LineCase{"LowerCaseRecords", {Lower(Full)}, 0},
        LineCase{
            "EndOfDataWithAPayload", {FirstRecords + CloneFrame('\xEF', '\xEE', '\xE5', "0")}, 77},
        LineCase{"RecordAfterTheLast",
                 {FirstRecords + Record(RecordText(1, Memory())) + EndFromTransceiver},
                 77},
        LineCase{"RecordTooShortToHoldAnAddress", {Record("00") + Rest}, 77},
        LineCase{"RecordWithoutText", {Record("") + Rest}, 77},
        LineCase{"RecordOneByteShort", {Record("000010" + std::string(30, '0') + "F0") + Rest}, 77},
        LineCase{"FrameOfNoKnownKind", {"\xFE\x01\x02\xFD" + Full}, 77},
        LineCase{"EchoOfAWriteRequest",
                 {CloneFrame('\xEE', '\xEF', '\xE3', std::string("\x15\x42\x00\x01", 4)) + Full},
                 77},
        LineCase{"FirstRecordMissing", {Rest}, 77}),
    [](const auto& info) { return std::string(info.param.name); });

// What comes back while writing, in place of the plain echo: each fault
// ends the write at once, with nothing more sent.
struct EchoCase {
  // bytesSent is the exact amount sent before the write gives up, which shows how far it got.
  const char* name;
  std::string received;
  size_t bytesSent;
};

void PrintTo(const EchoCase& c, std::ostream* os) {
  *os << c.name;
}

const std::string WriteRequestEcho = WriteSession(Memory()).substr(0, 10);
const std::string RecordOneEcho = WriteSession(Memory()).substr(10, 46);

class CloneEchoTest : public CloneLineTest, public ::testing::WithParamInterface<EchoCase> {};

TEST_P(CloneEchoTest, WriteEndsWith77) {
  Image.RadioImage = Memory();
  // The line's own echo is off, so the program hears nothing but the text of the case.
  line.echo = false;
  line.answer = {GetParam().received};
  EXPECT_EQ(Clone(CloneDirection::Write), 77);
  EXPECT_EQ(line.sent.size(), GetParam().bytesSent);
  EXPECT_EQ(Image.RadioImage, Memory());
}

INSTANTIATE_TEST_SUITE_P(
    Line, CloneEchoTest,
    ::testing::Values(
        EchoCase{"GarbledEchoOfRecordFive",
                 [] {
                   std::string s = WriteSession(Memory());
                   // Record five starts at 10 + 4 * 46 = 194, and offset 20 is the second digit of
                   // its fifth data byte. That byte is 255 - 68 * 3 = 0x33, so the flip makes it
                   // 32: still valid hexadecimal, but not what was sent. The write stops after 10
                   // + 5 * 46 = 240 bytes.
                   s[10 + 4 * 46 + 20] ^= 1;
                   return s;
                 }(),
                 10 + 5 * 46},
        EchoCase{"EchoOfAReadRequest", ReadRequest, 10},
        EchoCase{"RecordFromTheTransceiver",
                 WriteRequestEcho + CloneFrame('\xEF', '\xEE', '\xE4', RecordText(1, Memory())),
                 10 + 46},
        EchoCase{"EndOfDataFromTheTransceiver", WriteRequestEcho + EndFromTransceiver, 10 + 46},
        EchoCase{"EchoOfTheEndBeforeTheRecords",
                 WriteRequestEcho + CloneFrame('\xEE', '\xEF', '\xE5', ""), 10 + 46},
        EchoCase{"EchoOfARecordTwice", WriteRequestEcho + RecordOneEcho + RecordOneEcho,
                 10 + 2 * 46}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CloneLineTest, ReadEndingEarlyChangesOnlyTheBlocksReceived) {
  Image.RadioImage.assign(512, '\x77');
  line.answer = {TransceiverAnswer(Memory(), 1, 5, true)};
  EXPECT_EQ(Clone(CloneDirection::Read), 0);
  // Five records are 5 * 16 = 80 bytes; the remaining 432 keep their filling, because an early end
  // of data counts as success.
  EXPECT_EQ(Image.RadioImage, Memory().substr(0, 80) + std::string(432, '\x77'));
}

TEST_F(CloneLineTest, TimeOutCountsFromTheLastCompleteFrame) {
  // The last piece is a frame that never ends; its bytes must not start the time-out again.
  line.answer = {TransceiverAnswer(Memory(), 1, 3, false), "\xFE\xFE\xEF"};
  double start = clock.now;
  EXPECT_EQ(Clone(CloneDirection::Read), 77);
  EXPECT_GT(clock.now - start, 2.0);
  EXPECT_LT(clock.now - start, 2.05);
}

TEST_F(CloneLineTest, ShortenedTimeOut) {
  CloneLink.TimeoutSeconds = 0.25;
  // With no echo, the write is still waiting for its request to come back when the time runs out.
  line.echo = false;
  double start = clock.now;
  EXPECT_EQ(Clone(CloneDirection::Write), 77);
  EXPECT_GT(clock.now - start, 0.25);
  EXPECT_LT(clock.now - start, 0.3);
}

TEST_F(CloneLineTest, LineFailingDuringAReadEndsItAndKeepsTheImage) {
  line.answer = {TransceiverAnswer(Memory(), 1, 3, false)};
  // The line's own error, 57, must not reach the caller, who gets 77 as for other failed
  // transfers.
  line.takeError = 57;
  double start = clock.now;
  EXPECT_EQ(Clone(CloneDirection::Read), 77);
  EXPECT_EQ(Program.LastError, 77);
  EXPECT_LT(clock.now - start, 0.1) << "no time-out needed";
  EXPECT_EQ(line.closes, 1);
  EXPECT_EQ(Image.RadioImage, std::string(512, '\0'));
}

TEST_F(CloneLineTest, PortThatDoesNotOpenSendsNothing) {
  line.openError = 68;
  EXPECT_EQ(Clone(CloneDirection::Read), 77);
  EXPECT_EQ(line.sent, "");
}

TEST_F(CloneLineTest, ReadRequestAndPortOne) {
  line.answer = {Full};
  EXPECT_EQ(Clone(CloneDirection::Read), 0);
  // The whole read takes one request; the program does not acknowledge the records.
  EXPECT_EQ(line.sent, ReadRequest);
  EXPECT_EQ(line.openedPath, PortDevicePath(1));
}
}  // namespace
