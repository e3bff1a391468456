// SPDX-License-Identifier: GPL-3.0-or-later
// rz5270-cli read and write on an in-memory line: SIGINT, SIGTERM, SIGHUP
// and SIGQUIT at a chosen frame of the transfer, the ports -p names, and
// the words for a port that does not open.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "core/archive.h"
#include "core/clone_file.h"
#include "core/radio_image.h"
#include "radio/cell_entry.h"
#include "radio/finish_image.h"
#include "radio/memory_map.h"
#include "radio/settings.h"
#include "radio/sheet_codes.h"
#include "tests/support/clone_frames.h"
#include "tests/support/clone_line_fixture.h"
#include "tests/support/clone_sim.h"
#include "tests/support/temp_dir.h"

namespace {
constexpr int EndOfDataFrames = 1;

// A line that raises signals as given frames go out (1 = the request),
// whose echo may stop or be garbled, and that may answer every read
// request as a radio holding a memory does.
class SignallingLine : public FakeSerial {
 public:
  using FakeSerial::FakeSerial;
  int Send(const std::string& bytes) override {
    ++Frames;
    for (const auto& [frame, signal] : Raise)
      if (frame == Frames) std::raise(signal);
    Echo = EchoFrames < 0 || Frames <= EchoFrames;
    std::string sent = bytes;
    if (Frames == GarbledFrame) sent[sent.size() / 2] ^= 1;
    const int error = FakeSerial::Send(sent);
    if (bytes.size() > 4 && bytes[4] == '\xE2' && !ReadAnswer.empty()) Chunks.push_back(ReadAnswer);
    return error;
  }
  int Open(const std::string& path, int baud) override {
    const int error = FakeSerial::Open(path, baud);
    for (const auto& [open, signal] : RaiseAtOpen)
      if (open == Opens) std::raise(signal);
    return error;
  }
  std::vector<std::pair<int, int>> Raise;        // (frame, signal)
  std::vector<std::pair<int, int>> RaiseAtOpen;  // (opening of the port, signal)
  int Frames = 0;
  int EchoFrames = -1;     // only these first frames are echoed (-1: all)
  int GarbledFrame = 0;    // the frame whose echo comes back with a byte changed
  std::string ReadAnswer;  // after the echo of every read request
};

// Standard error on a pseudo-terminal while it lives, as at a person's
// terminal: the bar and the closing line are drawn only there.
class StandardErrorOnTerminal {
 public:
  StandardErrorOnTerminal() {
    if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) return;
    fcntl(master_, F_SETFL, O_NONBLOCK);
    saved_ = dup(STDERR_FILENO);
    dup2(slave_, STDERR_FILENO);
  }
  ~StandardErrorOnTerminal() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    close(slave_);
    close(master_);
  }
  bool Ready() const { return saved_ >= 0; }
  // Empties the terminal of what was drawn, so that it never fills up.
  void Drain() {
    char buffer[4096];
    while (read(master_, buffer, sizeof buffer) > 0) {
    }
  }

 private:
  int master_ = -1, slave_ = -1, saved_ = -1;
};

class CliCloneCommandTest : public CloneLineFixture {
 protected:
  void SetUp() override {
    CloneLineFixture::SetUp();
    Services.Serial = &Signalling;
    setenv("RZ5270_ARCHIVE", Archive.Path().c_str(), 1);
    // A plan the rules find no error in.
    Files.WriteFile("plan.rpf", ReadWholeFile(RZ5270_BUILD_DIR "/R40_USA.INI"));
  }
  void TearDown() override {
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(signal, SIG_DFL);
    CloneLineFixture::TearDown();
  }
  int Cli(const std::vector<std::string>& args) {
    Out.str("");
    Err.str("");
    return RunCli(args, Out, Err);
  }
  std::vector<std::string> ArchivedKinds() const {
    std::vector<std::string> kinds;
    for (const ArchiveEntry& entry : ListArchive(Archive.Path())) kinds.push_back(entry.Kind);
    return kinds;
  }

  SignallingLine Signalling{Clock};
  TempDir Archive, Files;
  std::ostringstream Out, Err;
};

TEST_F(CliCloneCommandTest, ASignalDuringAReadEndsItAndWritesNothing) {
  Signalling.Answer = {TransceiverAnswer(std::string(512, '\x22'), 1, 32, true)};
  for (const auto& [signal, status] : {std::pair{SIGINT, 130}, std::pair{SIGTERM, 143},
                                       std::pair{SIGHUP, 129}, std::pair{SIGQUIT, 131}}) {
    Signalling.Raise = {{1, signal}};
    Signalling.Frames = 0;
    EXPECT_EQ(Cli({"read", "-p", "/dev/fake", Files / "boat.rpf"}), status);
    EXPECT_FALSE(FileExists(Files / "boat.rpf"));
    EXPECT_TRUE(ArchivedKinds().empty());
    EXPECT_NE(Err.str().find("was stopped; " + Files / "boat.rpf" + " is not written"),
              std::string::npos)
        << Err.str();
  }
}

TEST_F(CliCloneCommandTest, AWriteFinishesAfterOneSignalAndStopsAtTheSecond) {
  const int allFrames = 1 + 32 + EndOfDataFrames;
  struct Case {
    const char* Name;
    std::vector<std::pair<int, int>> Raise;
    int Status;
    bool Whole;
  } cases[] = {
      {"SIGTERM", {{5, SIGTERM}}, 143, true},
      {"SIGINT", {{30, SIGINT}}, 130, true},
      {"two signals", {{5, SIGINT}, {9, SIGTERM}}, 130, false},
      {"SIGHUP", {{5, SIGHUP}}, 129, true},
      {"SIGQUIT", {{30, SIGQUIT}}, 131, true},
      {"a hang-up, then SIGQUIT", {{5, SIGHUP}, {9, SIGQUIT}}, 129, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::filesystem::remove_all(Archive.Path() + "/");
    Signalling.Raise = c.Raise;
    Signalling.Frames = 0;
    Signalling.Sent.clear();
    Signalling.Chunks.clear();  // echoes a write stopped part-way left
    EXPECT_EQ(Cli({"write", "--no-backup", "--verify", "-p", "/dev/fake", Files / "plan.rpf"}),
              c.Status);
    const bool partial = Err.str().find("may hold a partial image") != std::string::npos;
    // Told at the first signal, so that nobody presses Ctrl-C again to get
    // a prompt back and leaves half an image in the radio.
    EXPECT_NE(Err.str().find("rz5270-cli: the write goes on to its end"), std::string::npos)
        << Err.str();
    if (c.Whole) {
      EXPECT_EQ(Signalling.Frames, allFrames) << "the write ends; no read-back follows";
      EXPECT_EQ(ArchivedKinds(), std::vector<std::string>{"write"});
      EXPECT_FALSE(partial) << Err.str();
    } else {
      EXPECT_LT(Signalling.Frames, allFrames);
      EXPECT_TRUE(ArchivedKinds().empty()) << "a write cut short is no write";
      EXPECT_TRUE(partial) << Err.str();
    }
  }
}

// Until a record has gone out the radio holds what it held: a signal then
// stops the write at once, as it stops a read, instead of sending it all.
// check stops at a signal that stopped its read of the radio, whichever of
// the end signals it is: the operands after it are not checked.
TEST_F(CliCloneCommandTest, ASignalDuringCheckOfTheRadioEndsTheCheck) {
  Signalling.ReadAnswer = TransceiverAnswer(std::string(512, '\x22'), 1, 32, true);
  for (const auto& [signal, status] :
       {std::pair{SIGINT, 130}, {SIGTERM, 143}, {SIGHUP, 129}, {SIGQUIT, 131}}) {
    SCOPED_TRACE(signal);
    Signalling.RaiseAtOpen = {{1, signal}};
    Signalling.Opens = 0;
    Err.str("");
    Out.str("");
    EXPECT_EQ(Cli({"check", "-p", "/dev/fake", "radio", Files / "plan.rpf"}), status);
    EXPECT_EQ(Out.str(), "") << "the file after the radio is not checked";
  }
}

TEST_F(CliCloneCommandTest, ASignalBeforeTheFirstRecordStopsTheWriteWithNothingSent) {
  Signalling.ReadAnswer = TransceiverAnswer(std::string(512, '\x22'), 1, 32, true);
  struct Case {
    const char* Name;
    std::vector<std::string> Options;
    int Opening;  // of the port: the write's own
    int Signal, Status;
  } cases[] = {
      {"SIGINT as the write opens the port", {"--no-backup"}, 1, SIGINT, 130},
      {"SIGHUP between the first read and the write", {}, 2, SIGHUP, 129},
      {"SIGTERM after the first read, keeping the identity", {"-k"}, 2, SIGTERM, 143},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::filesystem::remove_all(Archive.Path() + "/");
    Signalling.RaiseAtOpen = {{c.Opening, c.Signal}};
    Signalling.Opens = 0;
    Signalling.Sent.clear();
    std::vector<std::string> args{"write", "-p", "/dev/fake"};
    args.insert(args.end(), c.Options.begin(), c.Options.end());
    args.push_back(Files / "plan.rpf");
    EXPECT_EQ(Cli(args), c.Status);
    EXPECT_EQ(Signalling.Sent.find(std::string{'\xFE', '\xFE', '\xEE', '\xEF', '\xE3'}),
              std::string::npos)
        << "no write request went out";
    EXPECT_EQ(ArchivedKinds(),
              c.Opening == 1 ? std::vector<std::string>{} : std::vector<std::string>{"read"});
    EXPECT_NE(Err.str().find("rz5270-cli: the write to /dev/fake was stopped before any record "
                             "was sent: nothing was written\n"),
              std::string::npos)
        << Err.str();
    for (const char* never : {"goes on to its end", "partial"})
      EXPECT_EQ(Err.str().find(never), std::string::npos) << Err.str();
  }
}

TEST_F(CliCloneCommandTest, AReadThatCouldNotBeSavedIsRefusedBeforeTheRadioIsRead) {
  Signalling.Answer = {TransceiverAnswer(std::string(512, '\x22'), 1, 32, true)};
  struct Case {
    std::string File;
    const char* Words;
  } cases[] = {
      {Files / "plan.rpf", "the file exists already (--force replaces it)"},
      {Files / "no such folder/boat.rpf", "no such folder"},
      {Files / "plan.rpf/boat.rpf", "no such folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.File);
    EXPECT_EQ(Cli({"read", "-p", "/dev/fake", c.File}), 3);
    EXPECT_TRUE(Signalling.Sent.empty());
    EXPECT_NE(Err.str().find("cannot write " + c.File + ": " + c.Words + "; the radio is not read"),
              std::string::npos)
        << Err.str();
  }
}

TEST_F(CliCloneCommandTest, ARadioThatFallsSilentIsToldFromOneThatNeverAnswers) {
  struct Case {
    int Records;
    const char* Words;
  } cases[] = {
      {0, "no answer from the radio on /dev/fake within 2 seconds: is it in clone mode"},
      {5, "the radio on /dev/fake stopped sending after 5 of 32 records for 2 seconds"},
  };
  for (const Case& c : cases) {
    Signalling.Sent.clear();
    Signalling.Answer = {c.Records > 0
                             ? TransceiverAnswer(std::string(512, '\x22'), 1, c.Records, false)
                             : std::string()};
    EXPECT_EQ(Cli({"read", "-p", "/dev/fake", Files / "boat.rpf"}), 4);
    EXPECT_NE(Err.str().find(c.Words), std::string::npos) << Err.str();
  }
}

// What came back decides the words: a cable that never echoed is no clone
// cable; echoes that came and then stopped are a radio that stopped
// answering, and a write cut short so may have left part of an image.
TEST_F(CliCloneCommandTest, AFailedTransferSaysWhatHappenedAndWhatToDo) {
  struct Case {
    const char* Name;
    std::vector<std::string> Command;  // before -p PORT FILE
    int EchoFrames, GarbledFrame;
    std::string Answer;
    std::vector<std::string> Words, Never;
  } cases[] = {
      {"no echo",
       {"write", "--no-backup"},
       0,
       0,
       "",
       {"no echo on /dev/fake", "not a clone cable"},
       {"partial"}},
      {"echo of the request only",
       {"write", "--no-backup"},
       1,
       0,
       "",
       {"the radio on /dev/fake stopped answering after the write request for 2 seconds",
        "may hold a partial image: write again"},
       {"clone cable"}},
      {"echoes stop after four records",
       {"write", "--no-backup"},
       5,
       0,
       "",
       {"the radio on /dev/fake stopped answering after 4 of 32 records for 2 seconds",
        "may hold a partial image: write again"},
       {"clone cable"}},
      {"echo of record three garbled",
       {"write", "--no-backup"},
       -1,
       4,
       "",
       {"the echo on /dev/fake differed from what was sent after 2 of 32 records",
        "may hold a partial image: write again"},
       {"clone cable"}},
      {"echo of the request garbled",
       {"write", "--no-backup"},
       -1,
       1,
       "",
       {"differs from what was sent: a faulty cable, or not a clone cable"},
       {"partial"}},
      {"first record missing after the echo",
       {"read"},
       -1,
       0,
       TransceiverAnswer(std::string(512, '\x22'), 2, 32, true),
       {"the radio on /dev/fake sent a frame out of order after 0 of 32 records"},
       {"clone cable"}},
      {"records before the echo",
       {"read"},
       0,
       0,
       TransceiverAnswer(std::string(512, '\x22'), 1, 32, true),
       {"the echo is missing, so that is not a clone cable"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Signalling.Sent.clear();
    Signalling.Chunks.clear();
    Signalling.Frames = 0;
    Signalling.EchoFrames = c.EchoFrames;
    Signalling.GarbledFrame = c.GarbledFrame;
    Signalling.Answer = {c.Answer};
    const bool reading = c.Command[0] == "read";
    std::vector<std::string> args = c.Command;
    args.insert(args.end(), {"-p", "/dev/fake", Files / (reading ? "boat.rpf" : "plan.rpf")});
    EXPECT_EQ(Cli(args), 4);
    for (const std::string& words : c.Words)
      EXPECT_NE(Err.str().find(words), std::string::npos) << Err.str();
    for (const std::string& words : c.Never)
      EXPECT_EQ(Err.str().find(words), std::string::npos) << Err.str();
  }
}

// The rest of a read stopped a moment ago is still coming: no request goes
// out into it, and the message says what to do instead of blaming the cable.
TEST_F(CliCloneCommandTest, ARadioStillSendingFromAStoppedTransferIsToldSo) {
  for (const char* command : {"read", "write"}) {
    SCOPED_TRACE(command);
    Signalling.Sent.clear();
    Signalling.StaleUntil = Clock.Now + 10;
    const bool reading = std::string(command) == "read";
    EXPECT_EQ(Cli({command, "-p", "/dev/fake", Files / (reading ? "boat.rpf" : "plan.rpf")}), 4);
    EXPECT_TRUE(Signalling.Sent.empty());
    EXPECT_NE(Err.str().find("rz5270-cli: the radio on /dev/fake is still sending from a stopped "
                             "transfer: wait until it has finished, or put it in clone mode "
                             "again, and repeat the command"),
              std::string::npos)
        << Err.str();
    EXPECT_EQ(Err.str().find("partial"), std::string::npos) << Err.str();
    EXPECT_FALSE(FileExists(Files / "boat.rpf"));
  }
}

// A person at a terminal sees that the command is done; -q, a log or a
// pipe get no such line.
TEST_F(CliCloneCommandTest, ASuccessfulTransferEndsWithOneLineOnATerminal) {
  ImageState image = StandardImage();
  ASSERT_EQ(LoadCloneFile(image, Files / "plan.rpf", "1542", "0001"), 0);
  FinishImage(image);
  const std::string finished = image.RadioImage;
  Signalling.ReadAnswer = TransceiverAnswer(finished, 1, 32, true);
  const std::string plan = Files / "plan.rpf", boat = Files / "boat.rpf";
  const std::string wrote =
      "rz5270-cli: wrote 512 bytes from " + plan + " into the radio on /dev/fake";
  struct Case {
    std::vector<std::string> Args;
    std::string Line;  // "" for none
  } cases[] = {
      {{"read", "--force", "-p", "/dev/fake", boat},
       "rz5270-cli: read 512 bytes from /dev/fake into " + boat + "\n"},
      {{"write", "-p", "/dev/fake", plan}, wrote + "\n"},
      {{"write", "--verify", "-p", "/dev/fake", plan},
       wrote + " and read them back; verified: the radio holds what was written\n"},
      {{"read", "--force", "-q", "-p", "/dev/fake", boat}, ""},
      {{"write", "--verify", "--quiet", "-p", "/dev/fake", plan}, ""},
  };
  StandardErrorOnTerminal terminal;
  ASSERT_TRUE(terminal.Ready());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Args[0] + " " + c.Args[1]);
    Signalling.Sent.clear();
    EXPECT_EQ(Cli(c.Args), 0) << Err.str();
    terminal.Drain();
    const std::string err = Err.str();
    const size_t last = err.rfind("rz5270-cli: ");
    if (c.Line.empty()) {
      EXPECT_EQ(err.find("bytes"), std::string::npos) << err;
    } else {
      ASSERT_NE(last, std::string::npos) << err;
      EXPECT_EQ(err.substr(last), c.Line) << "the last line";
      EXPECT_EQ(err.find("bytes"), last + c.Line.find("bytes")) << "only one such line: " << err;
    }
  }
}

TEST_F(CliCloneCommandTest, PortsNamedByNumberOrPath) {
  setenv("RZ5270_COM1", "/dev/one", 1);
  setenv("RZ5270_COM2", "/dev/two", 1);
  Signalling.OpenError = ENOENT;
  struct Case {
    std::vector<std::string> Port;
    const char* Device;
    const char* Name;
  } cases[] = {
      {{}, "/dev/one", "/dev/one (port 1)"},
      {{"-p", "2"}, "/dev/two", "/dev/two (port 2)"},
      {{"--port=/dev/ttyUSB3"}, "/dev/ttyUSB3", "/dev/ttyUSB3 does"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"read"};
    args.insert(args.end(), c.Port.begin(), c.Port.end());
    args.push_back(Files / "boat.rpf");
    EXPECT_EQ(Cli(args), 4);
    EXPECT_EQ(Signalling.OpenedPath, c.Device);
    EXPECT_NE(Err.str().find(c.Name), std::string::npos) << Err.str();
  }
  unsetenv("RZ5270_COM1");
  unsetenv("RZ5270_COM2");
}

TEST_F(CliCloneCommandTest, APortThatDoesNotOpenIsToldApartByCause) {
  TempDir system;  // with no holder to find
  setenv("RZ5270_SYSROOT", system.Path().c_str(), 1);
  struct Case {
    int Error;
    const char* Words;
  } cases[] = {
      {EACCES, "permission denied on /dev/fake: "},
      {EBUSY,
       "/dev/fake is busy: no program of yours holds it; another user's program may, or one that "
       "ended left it exclusive: unplug the adapter and plug it in again; "},
      {ENOTTY, "/dev/fake is not a serial device"},
      {ENOENT, "/dev/fake does not exist"},
      {EIO, "cannot open /dev/fake: "},
  };
  for (const Case& c : cases) {
    Signalling.OpenError = c.Error;
    EXPECT_EQ(Cli({"write", "-p", "/dev/fake", Files / "plan.rpf"}), 4);
    const std::string text = Err.str();
    EXPECT_NE(text.find(c.Words), std::string::npos) << text;
    EXPECT_NE(text.find("`rz5270-cli ports` lists the serial ports, -p PORT chooses one"),
              std::string::npos)
        << text;
    if (c.Error == EACCES) {
      EXPECT_NE(text.find("dialout"), std::string::npos) << text;
    }
  }
  EXPECT_TRUE(Signalling.Sent.empty());
  // A port number that is no port is a file name: the message says what
  // PORT may be.
  Signalling.OpenError = ENOENT;
  EXPECT_EQ(Cli({"write", "-p", "3", Files / "plan.rpf"}), 4);
  EXPECT_NE(Err.str().find("3 does not exist (PORT is 1, 2 or a device path)"), std::string::npos)
      << Err.str();
  unsetenv("RZ5270_SYSROOT");
}

// The write on a line whose radio answers every read with a memory: what
// it reads first, what it says, in which order, and what it sends.
class CliWriteTest : public CliCloneCommandTest {
 protected:
  // A radio holding the plan, finished, with a DSC ID ("" for OFF).
  void RadioHolds(const std::string& dscId) {
    ImageState image = StandardImage();
    ASSERT_EQ(LoadCloneFile(image, Plan(), "1542", "0001"), 0);
    FinishImage(image);
    if (!dscId.empty()) StoreIdentifier(image, 0x2F6, 0x375, dscId);
    Signalling.ReadAnswer = TransceiverAnswer(image.RadioImage, 1, 32, true);
  }
  // A plan with one cell typed in.
  std::string PlanWith(const SheetCell& cell, const std::string& text) {
    ImageState image = StandardImage();
    EXPECT_EQ(LoadCloneFile(image, Plan(), "1542", "0001"), 0);
    EXPECT_TRUE(EnterCellText(image, cell, text).Stored);
    const std::string path = Files / "edited.rpf";
    EXPECT_EQ(SaveCloneFile(image, path, "1542", "0001"), 0);
    return path;
  }
  int Write(std::vector<std::string> args) {
    Signalling.Sent.clear();
    Signalling.Frames = 0;
    std::filesystem::remove_all(Archive.Path() + "/");
    args.insert(args.begin(), {"write", "-p", "/dev/fake"});
    return Cli(args);
  }
  std::string Plan() const { return Files / "plan.rpf"; }
  bool Sent(char command) const {
    return Signalling.Sent.find(std::string{'\xFE', '\xFE', '\xEE', '\xEF', command}) !=
           std::string::npos;
  }
  std::string ArchivedRead() const {
    for (const ArchiveEntry& entry : ListArchive(Archive.Path()))
      if (entry.Kind == "read") return entry.Path;
    return "(none)";
  }
  std::vector<std::string> ErrLines() const {
    std::vector<std::string> lines;
    std::istringstream in(Err.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

constexpr char ReadRequest = '\xE2', WriteRequest = '\xE3';
const std::string UkShip =
    "DSC ID 2320890010 (MMSI 232089001, United Kingdom of Great Britain and Northern Ireland)";

// The plan's findings, the read (or the line in its place), the radio's
// kept identity, the comparison, the identity written or kept, the
// transfer and the closing line, in that order; the copy's line whatever
// -q and the terminal.
TEST_F(CliWriteTest, AWriteTellsEachStepInOrder) {
  const std::string hol = Files / "hol.rpf";
  Files.WriteFile("hol.rpf", ReadWholeFile(RZ5270_BUILD_DIR "/R40_HOL.INI"));
  const std::string wrote = "rz5270-cli: wrote 512 bytes from ";
  const std::string copy = "rz5270-cli: the radio's earlier image is in ";
  const std::string dscOff =
      ": warning: COMMON,DSC ID,VALUE: OFF: the radio cannot identify "
      "itself in a DSC call; enter the vessel's MMSI followed by 0";
  const std::string atisOff =
      ": warning: COMMON,ATIS ID,VALUE: OFF while TX without ATIS is "
      "INHIBIT: the radio will not transmit until an ATIS ID is entered";
  struct Case {
    const char* Name;
    std::string RadioDscId;
    std::vector<std::string> Args;
    std::vector<std::string> Lines;  // COPY stands for the copy's line
  } cases[] = {
      {"into a blank radio",
       "",
       {Plan()},
       {"rz5270-cli: " + Plan() + dscOff, "COPY",
        "rz5270-cli: writing DSC ID OFF and ATIS ID OFF into the radio",
        wrote + Plan() + " into the radio on /dev/fake"}},
      {"quiet",
       "",
       {"-q", Plan()},
       {"rz5270-cli: " + Plan() + dscOff, "COPY",
        "rz5270-cli: writing DSC ID OFF and ATIS ID OFF into the radio"}},
      {"keeping the radio's identity",
       "2320890010",
       {"-k", hol},
       {"COPY", "rz5270-cli: radio" + atisOff,
        "rz5270-cli: keeping the radio's " + UkShip + " and ATIS ID OFF",
        wrote + hol + " into the radio on /dev/fake"}},
      {"replacing the radio's identity",
       "2320890010",
       {"--replace-identity", Plan()},
       {"rz5270-cli: " + Plan() + dscOff, "COPY",
        "rz5270-cli: replacing the radio's " + UkShip + " and ATIS ID OFF (--replace-identity)",
        "rz5270-cli: writing DSC ID OFF and ATIS ID OFF into the radio",
        wrote + Plan() + " into the radio on /dev/fake"}},
      {"without reading first",
       "2320890010",
       {"--no-backup", "--replace-identity", hol},
       {"rz5270-cli: " + hol + dscOff, "rz5270-cli: " + hol + atisOff,
        "rz5270-cli: not reading the radio first: no copy kept, identity not compared",
        "rz5270-cli: writing DSC ID OFF and ATIS ID OFF into the radio",
        wrote + hol + " into the radio on /dev/fake"}},
  };
  StandardErrorOnTerminal terminal;
  ASSERT_TRUE(terminal.Ready());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    RadioHolds(c.RadioDscId);
    EXPECT_EQ(Write(c.Args), 0) << Err.str();
    terminal.Drain();
    std::vector<std::string> lines = c.Lines;
    for (std::string& line : lines)
      if (line == "COPY") line = copy + ArchivedRead();
    EXPECT_EQ(ErrLines(), lines);
    EXPECT_TRUE(Sent(WriteRequest));
    EXPECT_EQ(Sent(ReadRequest), c.Args[0] != "--no-backup");
  }
}

// A radio holding another identity than the plan's is written only when
// the dealer says which identity it is to keep; one that holds none, or the
// plan's own, is written at once.
TEST_F(CliWriteTest, TheRadiosOwnIdentityIsNeverReplacedUnasked) {
  const std::string stop =
      "rz5270-cli: the radio on /dev/fake holds " + UkShip + " and ATIS ID OFF; " + Plan() +
      " has DSC ID OFF and ATIS ID OFF: nothing was written; -k (--keep-identity) writes the plan "
      "keeping the radio's identity, --replace-identity writes the file's\n";
  const std::string mmsiPlan = PlanWith({CommonSheet, CommonLeftColumn, 0, true}, "2320890010");
  struct Case {
    const char* Name;
    std::string RadioDscId;
    std::vector<std::string> Args;
    int Status;
  } cases[] = {
      {"another identity", "2320890010", {Plan()}, 3},
      {"another identity, forced", "2320890010", {"--force", Plan()}, 3},
      {"the plan's own identity", "2320890010", {mmsiPlan}, 0},
      {"no identity", "", {mmsiPlan}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    RadioHolds(c.RadioDscId);
    EXPECT_EQ(Write(c.Args), c.Status) << Err.str();
    EXPECT_TRUE(Sent(ReadRequest));
    EXPECT_EQ(Sent(WriteRequest), c.Status == 0) << Err.str();
    EXPECT_NE(ArchivedRead(), "(none)") << "the radio as it was is kept";
    if (c.Status != 0) {
      EXPECT_TRUE(Err.str().ends_with(stop)) << Err.str();
    }
  }
}

// An error in the plan stops the write before the port is opened; --force
// writes it, the findings told all the same.
TEST_F(CliWriteTest, APlanWithAnErrorIsWrittenOnlyWhenForced) {
  RadioHolds("");
  const std::string plan = PlanWith({UsaChannelSheet, TxInhibitColumn + 6, 20, true}, "");
  const std::string error =
      "rz5270-cli: " + plan +
      ": error: USA CHANNEL,70,Tx INH: clear: voice may be sent on channel 70, the DSC channel; "
      "Tx INH must be I\n";
  EXPECT_EQ(Write({plan}), 3);
  EXPECT_EQ(Signalling.Opens, 0);
  EXPECT_NE(Err.str().find(error), std::string::npos) << Err.str();
  EXPECT_TRUE(Err.str().ends_with("rz5270-cli: " + plan +
                                  ": 1 error, 1 warning: nothing was written (--force writes it "
                                  "all the same)\n"))
      << Err.str();
  EXPECT_EQ(Write({"--force", plan}), 0) << Err.str();
  EXPECT_NE(Err.str().find(error), std::string::npos) << Err.str();
  EXPECT_TRUE(Sent(WriteRequest));
}

TEST_F(CliWriteTest, OptionsThatExcludeEachOtherAreUsageErrors) {
  RadioHolds("");
  struct Case {
    std::vector<std::string> Args;
    std::string Problem;  // "" for none
  } cases[] = {
      {{"--no-backup", "-k", Plan()},
       "write: --no-backup and --keep-identity exclude each other: the radio's identity is what "
       "the first read finds"},
      {{"-k", "--replace-identity", Plan()},
       "write: give only one of --keep-identity and --replace-identity"},
      {{"--no-backup", "--replace-identity", Plan()}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Args[0] + " " + c.Args[1]);
    const int status = Write(c.Args);
    if (c.Problem.empty()) {
      EXPECT_EQ(status, 0) << Err.str();
      continue;
    }
    EXPECT_EQ(status, 2);
    EXPECT_EQ(ErrLines()[0], "rz5270-cli: " + c.Problem);
    EXPECT_EQ(Signalling.Opens, 0);
  }
}

// What a failed write says after a good first read: where the radio's
// earlier image is, and the way on (with --no-backup, as the identities
// were compared; with -k, the same command again).
TEST_F(CliWriteTest, AFailedWriteNamesTheEarlierImageAndTheWayOn) {
  const std::string compared =
      "; the identities were compared: put the radio in clone mode again and run the same "
      "command with --no-backup\n";
  const std::string again = "; put the radio in clone mode again and repeat the command\n";
  struct Case {
    const char* Name;
    int EchoFrames;  // the read request is frame 1
    std::vector<std::string> Args;
    std::string Failure, WayOn;
    bool ArchiveOff = false;
  } cases[] = {
      {"radio left clone mode",
       1,
       {Plan()},
       "rz5270-cli: the radio on /dev/fake did not answer the write within 2 seconds: it may "
       "have left clone mode after sending; nothing was written\n",
       compared},
      {"radio left clone mode, keeping its identity",
       1,
       {"-k", Plan()},
       "did not answer the write within 2 seconds: it may have left clone mode after sending; "
       "nothing was written\n",
       again},
      {"echoes stop part-way",
       5,
       {Plan()},
       "rz5270-cli: the radio on /dev/fake stopped answering after 3 of 32 records for 2 seconds: "
       "a loose cable or plug, or the radio left clone mode; the radio may hold a partial image\n",
       compared},
      {"echoes stop part-way, archive off",
       5,
       {"-k", Plan()},
       "the radio may hold a partial image\n",
       again,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    RadioHolds("");
    Signalling.EchoFrames = c.EchoFrames;
    if (c.ArchiveOff) setenv("RZ5270_ARCHIVE", "off", 1);
    EXPECT_EQ(Write(c.Args), 4);
    const std::string copy =
        c.ArchiveOff ? "no copy of the radio's earlier image was kept: the archive is off "
                       "(RZ5270_ARCHIVE=off)"
                     : "the radio's earlier image is in " + ArchivedRead();
    EXPECT_NE(Err.str().find(c.Failure + "rz5270-cli: " + copy + c.WayOn), std::string::npos)
        << Err.str();
    EXPECT_TRUE(Err.str().ends_with(c.WayOn)) << Err.str();
    setenv("RZ5270_ARCHIVE", Archive.Path().c_str(), 1);
  }
}

// Without a first read nothing is written; the message says that
// --no-backup writes without one, except with -k, which needs it.
TEST_F(CliWriteTest, AFailedFirstReadWritesNothing) {
  const std::string noBackup =
      "; nothing was written into the radio; --no-backup writes without reading first (no copy "
      "kept, identity not compared)\n";
  for (const bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "-k" : "plain");
    EXPECT_EQ(
        Write(keep ? std::vector<std::string>{"-k", Plan()} : std::vector<std::string>{Plan()}), 4);
    EXPECT_NE(Err.str().find("no answer from the radio on /dev/fake within 2 seconds"),
              std::string::npos)
        << Err.str();
    EXPECT_EQ(Err.str().ends_with(noBackup), !keep) << Err.str();
    if (keep) {
      EXPECT_TRUE(Err.str().ends_with("; nothing was written into the radio\n"));
    }
    EXPECT_FALSE(Sent(WriteRequest));
    EXPECT_TRUE(ArchivedKinds().empty());
  }
}

// A first read that the user stopped is no fault of the radio: the message
// does not offer --no-backup as the way on.
TEST_F(CliWriteTest, AFirstReadStoppedByASignalWritesNothingAndOffersNoOtherWay) {
  RadioHolds("");
  Signalling.Raise = {{1, SIGINT}};
  EXPECT_EQ(Write({Plan()}), 130);
  EXPECT_TRUE(
      Err.str().ends_with("rz5270-cli: the read from /dev/fake was stopped; nothing was written "
                          "into the radio\n"))
      << Err.str();
  EXPECT_FALSE(Sent(WriteRequest));
  EXPECT_TRUE(ArchivedKinds().empty());
}

// A copy that cannot be kept is a warning: the radio is still read and its
// identity compared.
TEST_F(CliWriteTest, AWriteGoesOnWhenNoCopyCanBeKept) {
  Files.WriteFile("not a folder", "");
  for (const std::string& archive : {std::string("off"), Files / "not a folder"}) {
    SCOPED_TRACE(archive);
    setenv("RZ5270_ARCHIVE", archive.c_str(), 1);
    RadioHolds("");
    EXPECT_EQ(Write({Plan()}), 0) << Err.str();
    EXPECT_NE(
        Err.str().find("rz5270-cli: warning: no copy of the radio's earlier image was kept: "),
        std::string::npos)
        << Err.str();
    RadioHolds("2320890010");
    EXPECT_EQ(Write({Plan()}), 3) << "the identity is compared all the same";
    EXPECT_FALSE(Sent(WriteRequest));
  }
  setenv("RZ5270_ARCHIVE", Archive.Path().c_str(), 1);
}
}  // namespace
