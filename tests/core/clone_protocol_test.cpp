// SPDX-License-Identifier: GPL-3.0-or-later
// The clone protocol on an in-memory line: the exact bytes sent, how
// received bytes are cut into frames and judged (with the cause a failure
// names), time-outs on a scripted clock, and a line that fails.
#include "core/clone_protocol.h"

#include <errno.h>

#include "core/errors.h"
#include "core/radio_image.h"
#include "core/serial_port.h"
#include "core/transceiver_model.h"
#include "tests/support/clone_frames.h"
#include "tests/support/clone_line_fixture.h"
#include "tui/clone_console.h"
#include "tui/program_state.h"
#include "tui/screen.h"

namespace {
const std::string ReadRequest =
    CloneFrame('\xEE', '\xEF', '\xE2', std::string("\x15\x42\x00\x01", 4));
const std::string EndFromTransceiver = CloneFrame('\xEF', '\xEE', '\xE5', "");

std::string Memory() {
  std::string memory(512, '\0');
  for (size_t i = 0; i < memory.size(); ++i) memory[i] = static_cast<char>(255 - i * 3);
  return memory;
}

class CloneLineTest : public CloneLineFixture {
 protected:
  // As the program runs it: progress on the status line, Esc read.
  int Clone(int direction) { return RunConsoleClone(direction); }
  // Plain, with nothing to tell and nothing to cancel.
  CloneResult Run(int direction, ImageState& image = Program.Image) {
    return RunClone({.Direction = direction,
                     .ModelCode = ModelCode,
                     .ModelRevision = ModelRevision,
                     .Baud = CloneBaud,
                     .Device = "/dev/ttyTEST"},
                    image);
  }
};

using enum CloneOutcome;

TEST_F(CloneLineTest, WriteSendsRequestRecordsAndEnd) {
  EXPECT_EQ(Clone(CloneDirection::Write), 0);
  const std::string& sent = Line.Sent;
  ASSERT_EQ(sent.size(), 10u + 32 * 46 + 6);
  EXPECT_EQ(sent.substr(0, 10), std::string("\xFE\xFE\xEE\xEF\xE3\x15\x42\x00\x01\xFD", 10));
  EXPECT_EQ(sent.substr(10, 46),
            "\xFE\xFE\xEE\xEF\xE4"
            "000010" +
                std::string(32, '0') + "F0\xFD");
  EXPECT_EQ(sent.substr(10 + 31 * 46, 11),
            "\xFE\xFE\xEE\xEF\xE4"
            "01F010");
  EXPECT_EQ(sent.substr(sent.size() - 6), "\xFE\xFE\xEE\xEF\xE5\xFD");
  EXPECT_EQ(Line.Closes, 1);
}

// The window grows while the transfer runs: the grid follows it and the
// progress goes on on the new last row.
TEST_F(CloneLineTest, AResizeDuringATransferMovesTheProgress) {
  Term.Rows = 30;
  EXPECT_EQ(Clone(CloneDirection::Write), 0);
  EXPECT_EQ(Console.ScreenRows, 30);
  EXPECT_EQ(ScreenText(30, 1, 40), "Sending " + std::string(32, 'o'));
}

TEST_F(CloneLineTest, WriteCarriesTheImageBytes) {
  Program.Image.RadioImage = Memory();
  EXPECT_EQ(Clone(CloneDirection::Write), 0);
  EXPECT_EQ(Line.Sent, WriteSession(Memory()));
}

// Received bytes after the echo of the read request: how they are cut into
// frames and what each frame does to the read.
struct LineCase {
  const char* Name;
  std::vector<std::string> Chunks;
  CloneOutcome Outcome;
};

void PrintTo(const LineCase& c, std::ostream* os) {
  *os << c.Name;
}

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

std::vector<std::string> Bytewise(const std::string& text) {
  std::vector<std::string> chunks;
  for (char c : text) chunks.emplace_back(1, c);
  return chunks;
}

const std::string Full = TransceiverAnswer(Memory(), 1, 32, true);
const std::string FirstRecords = TransceiverAnswer(Memory(), 1, 32, false);

// Records 2-32 and the end: whatever stands before them decides the read.
const std::string Rest = TransceiverAnswer(Memory(), 2, 32, true);

std::string Record(const std::string& text) {
  return CloneFrame('\xEF', '\xEE', '\xE4', text);
}

class CloneFrameTest : public CloneLineTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(CloneFrameTest, ReadOutcome) {
  Program.Image.RadioImage.assign(512, '\x77');
  Line.Answer.assign(GetParam().Chunks.begin(), GetParam().Chunks.end());
  const bool done = GetParam().Outcome == Done;
  const CloneResult result = Run(CloneDirection::Read);
  EXPECT_EQ(result.Outcome, GetParam().Outcome);
  EXPECT_EQ(result.Error, done ? 0 : 77);
  EXPECT_EQ(Errors.LastError, result.Error);
  EXPECT_EQ(Program.Image.RadioImage, done ? Memory() : std::string(512, '\x77'));
  EXPECT_EQ(Line.Closes, 1);
}

// A flood of bytes from which no frame can be cut.
std::string Flood(char byte) {
  return std::string(100 * CloneReceiveLimit, byte);
}

INSTANTIATE_TEST_SUITE_P(
    Line, CloneFrameTest,
    ::testing::Values(
        LineCase{"AllFramesInOneChunk", {Full}, Done},
        LineCase{"OneByteAtATime", Bytewise(Full), Done},
        LineCase{
            "NoiseWithAnEndByteBeforeTheFirstFrame", {std::string("\x00\xFD\x41", 3) + Full}, Done},
        LineCase{"OneFeAndNoiseBeforeEachFrame",
                 {[] {
                   std::string s = Full;
                   for (size_t at = 0; (at = s.find("\xFE\xFE", at)) != std::string::npos; at += 4)
                     s.replace(at, 2, "\x13\xFE");
                   return s;
                 }()},
                 Done},
        LineCase{"LowerCaseRecords", {Lower(Full)}, Done},
        LineCase{"EndOfDataWithAPayload",
                 {FirstRecords + CloneFrame('\xEF', '\xEE', '\xE5', "0")},
                 OutOfOrder},
        LineCase{"RecordAfterTheLast",
                 {FirstRecords + Record(RecordText(1, Memory())) + EndFromTransceiver},
                 OutOfOrder},
        LineCase{"RecordTooShortToHoldAnAddress", {Record("00") + Rest}, BadChecksum},
        LineCase{"RecordWithoutText", {Record("") + Rest}, BadChecksum},
        LineCase{"RecordOneByteShort",
                 {Record("000010" + std::string(30, '0') + "F0") + Rest},
                 BadChecksum},
        LineCase{"RecordWithAWrongChecksum",
                 {Record(RecordText(1, Memory()).substr(0, 38) + "00") + Rest},
                 BadChecksum},
        LineCase{"FrameOfNoKnownKind", {"\xFE\x01\x02\xFD" + Full}, OutOfOrder},
        LineCase{"EchoOfAWriteRequest",
                 {CloneFrame('\xEE', '\xEF', '\xE3', std::string("\x15\x42\x00\x01", 4)) + Full},
                 BadEcho},
        LineCase{"FirstRecordMissing", {Rest}, OutOfOrder},
        // A peer repeating the request's echo once starts the read again no
        // more: it would keep the read open for ever.
        LineCase{"TheRequestsEchoAgain", {ReadRequest + Full}, OutOfOrder},
        LineCase{"TheRequestsEchoAgainAfterRecords",
                 {TransceiverAnswer(Memory(), 1, 3, false) + ReadRequest + Rest},
                 OutOfOrder},
        // The transceiver always sends every block: fewer is a failure.
        LineCase{"EndOfDataAfterNoRecord", {EndFromTransceiver}, EarlyEnd},
        LineCase{"EndOfDataAfterFive", {TransceiverAnswer(Memory(), 1, 5, true)}, EarlyEnd},
        LineCase{"EndOfDataAfterThirtyOne", {TransceiverAnswer(Memory(), 1, 31, true)}, EarlyEnd},
        // Received bytes stay bounded whatever the peer sends.
        LineCase{"FloodWithoutAnyFrame", {Flood('\x41')}, Overflow},
        LineCase{"FloodAfterAPreamble", {Flood('\xFE')}, Overflow},
        LineCase{"FloodInsideARecord",
                 {TransceiverAnswer(Memory(), 1, 2, false) + "\xFE\xFE\xEF\xEE\xE4" + Flood('0')},
                 Overflow},
        LineCase{"NoiseJustShortOfTheLimitBeforeAFrame",
                 {std::string(CloneReceiveLimit - 47, '\x41') + Full},
                 Done}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CloneLineTest, AFloodIsTakenNoFurtherThanTheLimit) {
  Line.Answer = {Flood('\x41')};
  EXPECT_EQ(Run(CloneDirection::Read).Outcome, Overflow);
  ASSERT_EQ(Line.Chunks.size(), 1u);
  EXPECT_GE(Line.Chunks.front().size(), Flood('\x41').size() - CloneReceiveLimit);
}

// What comes back while writing, in place of the plain echo: each fault
// ends the write at once, with nothing more sent.
struct EchoCase {
  const char* Name;
  std::string Received;
  size_t BytesSent;
  CloneOutcome Outcome;
  bool RequestEchoed;
};

void PrintTo(const EchoCase& c, std::ostream* os) {
  *os << c.Name;
}

const std::string WriteRequestEcho = WriteSession(Memory()).substr(0, 10);
const std::string RecordOneEcho = WriteSession(Memory()).substr(10, 46);

class CloneEchoTest : public CloneLineTest, public ::testing::WithParamInterface<EchoCase> {};

TEST_P(CloneEchoTest, WriteEndsWith77) {
  Program.Image.RadioImage = Memory();
  Line.Echo = false;
  Line.Answer = {GetParam().Received};
  EXPECT_EQ(Clone(CloneDirection::Write), 77);
  EXPECT_EQ(Line.Sent.size(), GetParam().BytesSent);
  EXPECT_EQ(Program.Image.RadioImage, Memory());
  Line.Sent.clear();
  Line.Answer = {GetParam().Received};
  const CloneResult result = Run(CloneDirection::Write);
  EXPECT_EQ(result.Outcome, GetParam().Outcome);
  EXPECT_EQ(result.RequestEchoed, GetParam().RequestEchoed);
}

INSTANTIATE_TEST_SUITE_P(
    Line, CloneEchoTest,
    ::testing::Values(
        EchoCase{"GarbledEchoOfRecordFive",
                 [] {
                   std::string s = WriteSession(Memory());
                   s[10 + 4 * 46 + 20] ^= 1;
                   return s;
                 }(),
                 10 + 5 * 46, BadEcho, true},
        EchoCase{"EchoOfAReadRequest", ReadRequest, 10, BadEcho, false},
        EchoCase{"RecordFromTheTransceiver",
                 WriteRequestEcho + CloneFrame('\xEF', '\xEE', '\xE4', RecordText(1, Memory())),
                 10 + 46, OutOfOrder, true},
        EchoCase{"EndOfDataFromTheTransceiver", WriteRequestEcho + EndFromTransceiver, 10 + 46,
                 OutOfOrder, true},
        EchoCase{"EchoOfTheEndBeforeTheRecords",
                 WriteRequestEcho + CloneFrame('\xEE', '\xEF', '\xE5', ""), 10 + 46, BadEcho, true},
        EchoCase{"EchoOfARecordTwice", WriteRequestEcho + RecordOneEcho + RecordOneEcho,
                 10 + 2 * 46, BadEcho, true}),
    [](const auto& info) { return std::string(info.param.Name); });

// The time-out counts from the last complete frame; which side was silent
// is its cause.
struct TimeOutCase {
  const char* Name;
  int Direction;
  bool Echo;
  std::vector<std::string> Answer;
  CloneOutcome Outcome;
};

void PrintTo(const TimeOutCase& c, std::ostream* os) {
  *os << c.Name;
}

class CloneLineTimeOutTest : public CloneLineTest,
                             public ::testing::WithParamInterface<TimeOutCase> {};

TEST_P(CloneLineTimeOutTest, EndsTwoSecondsAfterTheLastFrame) {
  Line.Echo = GetParam().Echo;
  Line.Answer.assign(GetParam().Answer.begin(), GetParam().Answer.end());
  const CloneResult result = Run(GetParam().Direction);
  EXPECT_EQ(result.Outcome, GetParam().Outcome);
  EXPECT_EQ(result.Error, 77);
  EXPECT_GT(Clock.Now - Line.FirstSentAt, 2.0);
  EXPECT_LT(Clock.Now - Line.FirstSentAt, 2.05);
}

INSTANTIATE_TEST_SUITE_P(
    Line, CloneLineTimeOutTest,
    ::testing::Values(TimeOutCase{"ReadStopsAfterThreeRecordsAndAPartialFrame",
                                  CloneDirection::Read,
                                  true,
                                  {TransceiverAnswer(Memory(), 1, 3, false), "\xFE\xFE\xEF"},
                                  NoAnswer},
                      TimeOutCase{
                          "ReadWithASilentTransceiver", CloneDirection::Read, true, {}, NoAnswer},
                      TimeOutCase{"ReadWithoutAnEcho", CloneDirection::Read, false, {}, NoEcho},
                      TimeOutCase{"WriteWithoutAnEcho", CloneDirection::Write, false, {}, NoEcho},
                      // Echoes that came and stopped are no missing cable.
                      TimeOutCase{"WriteWhoseEchoStopsAfterTheRequest",
                                  CloneDirection::Write,
                                  false,
                                  {WriteSession(std::string(512, '\0')).substr(0, 10)},
                                  NoAnswer},
                      TimeOutCase{"WriteWhoseEchoStopsAfterTwoRecords",
                                  CloneDirection::Write,
                                  false,
                                  {WriteSession(std::string(512, '\0')).substr(0, 10 + 2 * 46)},
                                  NoAnswer}),
    [](const auto& info) { return std::string(info.param.Name); });

// The rest of a transfer stopped earlier is still arriving when the next
// one starts: the request waits for a quiet line, and no request goes out
// while the line stays busy.
struct QuietCase {
  const char* Name;
  double StaleSeconds;  // from the start, how long the stale bytes go on
  int Direction;
  bool Esc;  // typed while the line is busy
  int Result;
  double RequestAfter;  // seconds from the start to the request (< 0: none)
};

void PrintTo(const QuietCase& c, std::ostream* os) {
  *os << c.Name;
}

class CloneQuietTest : public CloneLineTest, public ::testing::WithParamInterface<QuietCase> {};

TEST_P(CloneQuietTest, TheRequestWaitsForAQuietLine) {
  const QuietCase& c = GetParam();
  const double start = Clock.Now;
  Line.StaleUntil = start + c.StaleSeconds;
  if (c.Direction == CloneDirection::Read) Line.Answer = {Full};
  if (c.Esc) Term.Type({"", "", Key::Esc});
  EXPECT_EQ(Clone(c.Direction), c.Result);
  EXPECT_EQ(Errors.LastError, c.Result);
  EXPECT_EQ(Line.Closes, 1);
  if (c.RequestAfter < 0) {
    EXPECT_EQ(Line.Sent, "");
    if (!c.Esc) {
      EXPECT_GE(Clock.Now - start, CloneQuietLimitMs / 1000.0);
      EXPECT_LT(Clock.Now - start, CloneQuietLimitMs / 1000.0 + 0.05);
    }
  } else {
    EXPECT_GE(Line.FirstSentAt - start, c.RequestAfter);
    EXPECT_LT(Line.FirstSentAt - start, c.RequestAfter + 0.03);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Line, CloneQuietTest,
    ::testing::Values(
        // The pause after the open, then 100 ms of quiet.
        QuietCase{"QuietLine", 0, CloneDirection::Read, false, 0, 0.12},
        QuietCase{"BusyForOneAndAHalfSeconds", 1.5, CloneDirection::Read, false, 0, 1.6},
        QuietCase{"BusyForOneAndAHalfSecondsBeforeAWrite", 1.5, CloneDirection::Write, false, 0,
                  1.6},
        QuietCase{"BusyForTenSeconds", 10, CloneDirection::Read, false, 77, -1},
        QuietCase{"BusyForTenSecondsBeforeAWrite", 10, CloneDirection::Write, false, 77, -1},
        QuietCase{"EscWhileBusy", 10, CloneDirection::Read, true, 1, -1}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CloneLineTest, ALineThatStaysBusyIsToldApart) {
  Line.StaleUntil = Clock.Now + 10;
  const CloneResult result = Run(CloneDirection::Read);
  EXPECT_EQ(result.Outcome, StillSending);
  EXPECT_EQ(result.Error, 77);
  EXPECT_FALSE(result.RequestEchoed);
}

TEST_F(CloneLineTest, ShortenedTimeOut) {
  CloneLink.TimeoutSeconds = 0.25;
  Line.Echo = false;
  EXPECT_EQ(Clone(CloneDirection::Write), 77);
  EXPECT_GT(Clock.Now - Line.FirstSentAt, 0.25);
  EXPECT_LT(Clock.Now - Line.FirstSentAt, 0.3);
}

TEST_F(CloneLineTest, LineFailingDuringAReadEndsItAndKeepsTheImage) {
  Line.Answer = {TransceiverAnswer(Memory(), 1, 3, false)};
  Line.TakeError = 57;
  const CloneResult result = Run(CloneDirection::Read);
  EXPECT_EQ(result.Outcome, LineFailed);
  EXPECT_EQ(Errors.LastError, 77);
  EXPECT_LT(Clock.Now - Line.FirstSentAt, 0.1) << "no time-out needed";
  EXPECT_EQ(Line.Closes, 1);
  EXPECT_EQ(Program.Image.RadioImage, std::string(512, '\0'));
}

// The system's reason stays with the failure, so that a busy port and one
// this user may not open can be told apart.
TEST_F(CloneLineTest, PortThatDoesNotOpenSendsNothingAndKeepsItsReason) {
  for (int error : {EACCES, EBUSY, ENOENT, ENOTTY}) {
    SCOPED_TRACE(error);
    Line.OpenError = error;
    const CloneResult result = Run(CloneDirection::Read);
    EXPECT_EQ(result.Outcome, PortNotOpened);
    EXPECT_EQ(result.SystemError, error);
    EXPECT_EQ(result.Error, 77);
    EXPECT_EQ(Errors.LastError, 77);
    EXPECT_EQ(Line.Sent, "");
  }
}

TEST_F(CloneLineTest, ReadRequestAndPortOne) {
  Line.Answer = {Full};
  EXPECT_EQ(Clone(CloneDirection::Read), 0);
  EXPECT_EQ(Line.Sent, ReadRequest);
  EXPECT_EQ(Line.OpenedPath, PortDevicePath(1));
}

// What a transfer tells its progress sink, and the records it counts.
struct ProgressStep {
  size_t Done, All;
  int Direction;
  bool operator==(const ProgressStep&) const = default;
};

class RecordingProgress : public CloneProgress {
 public:
  void Show(size_t done, size_t all, int direction) override {
    Told.push_back({done, all, direction});
  }
  std::vector<ProgressStep> Told;
};

std::vector<ProgressStep> Counting(size_t first, size_t last, int direction) {
  std::vector<ProgressStep> told;
  for (size_t k = first; k <= last; ++k) told.push_back({k, 32, direction});
  return told;
}

TEST_F(CloneLineTest, ProgressAndRecordsDone) {
  struct Case {
    const char* Name;
    int Direction;
    std::string Answer;
    std::vector<ProgressStep> Told;
    size_t Records;
  };
  const std::string badSeven = TransceiverAnswer(Memory(), 1, 6, false) +
                               Record(RecordText(7, Memory()).substr(0, 38) + "00");
  const Case cases[] = {
      {"FullRead", CloneDirection::Read, Full, Counting(1, 32, CloneDirection::Read), 32},
      {"ReadFailingAtRecordSeven", CloneDirection::Read, badSeven,
       Counting(1, 6, CloneDirection::Read), 6},
      // Each record is told as it goes out; it is done once echoed.
      {"FullWrite", CloneDirection::Write, "", Counting(1, 32, CloneDirection::Write), 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    RecordingProgress progress;
    Line.Sent.clear();
    Line.Chunks.clear();
    Line.Answer = {c.Answer};
    ImageState image = StandardImage();
    image.RadioImage = Memory();
    const CloneResult result = RunClone({.Direction = c.Direction,
                                         .ModelCode = "1542",
                                         .ModelRevision = "0001",
                                         .Baud = 1200,
                                         .Device = "/dev/ttyTEST",
                                         .Progress = &progress},
                                        image);
    EXPECT_EQ(progress.Told, c.Told);
    EXPECT_EQ(result.Records, c.Records);
  }
}

// The image read into is the one given; any other stays as it was.
TEST_F(CloneLineTest, ReadsIntoTheImageGiven) {
  Line.Answer = {Full};
  ImageState image = StandardImage();
  EXPECT_EQ(Run(CloneDirection::Read, image).Outcome, Done);
  EXPECT_EQ(image.RadioImage, Memory());
  EXPECT_EQ(Program.Image.RadioImage, std::string(512, '\0'));
}
}  // namespace
