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

#include "cli/cli.h"
#include "core/archive.h"
#include "core/clone_file.h"
#include "core/radio_image.h"
#include "radio/finish_image.h"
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
  std::vector<std::pair<int, int>> Raise;  // (frame, signal)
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
    WriteCloneFileText(Files / "plan.rpf", std::string(512, '\x11'));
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
    EXPECT_EQ(Cli({"write", "--verify", "-p", "/dev/fake", Files / "plan.rpf"}), c.Status);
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
    const char* Command;
    int EchoFrames, GarbledFrame;
    std::string Answer;
    std::vector<std::string> Words, Never;
  } cases[] = {
      {"no echo", "write", 0, 0, "", {"no echo on /dev/fake", "not a clone cable"}, {"partial"}},
      {"echo of the request only",
       "write",
       1,
       0,
       "",
       {"the radio on /dev/fake stopped answering after the write request for 2 seconds",
        "may hold a partial image: write again"},
       {"clone cable"}},
      {"echoes stop after four records",
       "write",
       5,
       0,
       "",
       {"the radio on /dev/fake stopped answering after 4 of 32 records for 2 seconds",
        "may hold a partial image: write again"},
       {"clone cable"}},
      {"echo of record three garbled",
       "write",
       -1,
       4,
       "",
       {"the echo on /dev/fake differed from what was sent after 2 of 32 records",
        "may hold a partial image: write again"},
       {"clone cable"}},
      {"echo of the request garbled",
       "write",
       -1,
       1,
       "",
       {"differs from what was sent: a faulty cable, or not a clone cable"},
       {"partial"}},
      {"first record missing after the echo",
       "read",
       -1,
       0,
       TransceiverAnswer(std::string(512, '\x22'), 2, 32, true),
       {"the radio on /dev/fake sent a frame out of order after 0 of 32 records"},
       {"clone cable"}},
      {"records before the echo",
       "read",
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
    const bool reading = std::string(c.Command) == "read";
    EXPECT_EQ(Cli({c.Command, "-p", "/dev/fake", Files / (reading ? "boat.rpf" : "plan.rpf")}), 4);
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
}  // namespace
