// rz5270-cli read and write on an in-memory line: SIGINT, SIGTERM, SIGHUP
// and SIGQUIT at a chosen frame of the transfer, the ports -p names, and
// the words for a port that does not open.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "L_RPF3/archive.h"
#include "L_RPF3/radio_image.h"
#include "RZ5270_CLI/cli.h"
#include "tests/support/clone_frames.h"
#include "tests/support/clone_line_fixture.h"
#include "tests/support/clone_sim.h"
#include "tests/support/temp_dir.h"

namespace {
// Drives RunCli inside the test process over a fake serial line and checks the exit status, the
// error text, the frames sent and what the archive holds. A test first sets the line's fields
// (Answer, Raise or OpenError) and then calls Cli, which empties both streams so that the checks
// see that run alone. The line and the two folders last for one whole test, so a loop over cases
// resets Frames, Sent or the archive itself wherever the next case depends on them.
constexpr int EndOfDataFrames = 1;

// A line that raises signals as given frames go out (1 = the request).
class SignallingLine : public FakeSerial {
 public:
  using FakeSerial::FakeSerial;
  // The signal is raised before the frame is passed on, and std::raise returns only after a
  // handler has run. A signal at frame 5 has therefore been handled before frame 5 goes out.
  int Send(const std::string& bytes) override {
    ++Frames;
    for (const auto& [frame, signal] : Raise)
      if (frame == Frames) std::raise(signal);
    return FakeSerial::Send(bytes);
  }
  std::vector<std::pair<int, int>> Raise;  // (frame, signal)
  // Counts on from run to run. A case that raises at a given frame sets it back to 0 first, or
  // that number would already have passed.
  int Frames = 0;
};

class CliCloneCommandTest : public CloneLineFixture {
 protected:
  void SetUp() override {
    CloneLineFixture::SetUp();
    Services.Serial = &Signalling;
    // The archive folder is taken from the environment, so this keeps the copies the commands make
    // inside the test's own folder.
    setenv("RZ5270_ARCHIVE", Archive.Path().c_str(), 1);
    WriteCloneFileText(Files / "plan.rpf", std::string(512, '\x11'));
  }
  // Signal dispositions belong to the whole process: a handler still in place after a run would
  // carry over into the next test.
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

  // Clock comes from the base class, which is constructed before this member.
  SignallingLine Signalling{Clock};
  TempDir Archive, Files;
  std::ostringstream Out, Err;
};

// The statuses follow the shell's rule of 128 plus the signal number: SIGINT is 2 and gives 130,
// SIGTERM is 15 and gives 143.
TEST_F(CliCloneCommandTest, ASignalDuringAReadEndsItAndWritesNothing) {
  // The answer is a whole image, so a read that ends early can only have been ended by the signal.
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
  // The request, 32 records and the end of data make 34 frames.
  const int allFrames = 1 + 32 + EndOfDataFrames;
  // Frame 5 lies early in the records and frame 30 near their end. With two signals the status
  // comes from the first: SIGINT then SIGTERM gives 130, not 143.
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
    // A copy kept by the case before would be counted among this one's in ArchivedKinds.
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
      // --verify would send a read-back request as frame 35, so exactly 34 frames show that the
      // signal cancelled it while the write itself was completed.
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

// Status 3 stands for the file, not the radio. Sent is never cleared between the cases, so a
// single frame sent in one of them fails the test.
TEST_F(CliCloneCommandTest, AReadThatCouldNotBeSavedIsRefusedBeforeTheRadioIsRead) {
  Signalling.Answer = {TransceiverAnswer(std::string(512, '\x22'), 1, 32, true)};
  // The third path uses a regular file as a folder and must be told in the same words as a folder
  // that is missing.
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
    // No records means an empty answer. Otherwise the radio sends records 1 to 5 and then nothing,
    // without an end of data.
    Signalling.Answer = {c.Records > 0
                             ? TransceiverAnswer(std::string(512, '\x22'), 1, c.Records, false)
                             : std::string()};
    EXPECT_EQ(Cli({"read", "-p", "/dev/fake", Files / "boat.rpf"}), 4);
    EXPECT_NE(Err.str().find(c.Words), std::string::npos) << Err.str();
  }
}

// The open is made to fail on purpose: the message then names the port, and OpenedPath still holds
// the device that was tried.
TEST_F(CliCloneCommandTest, PortsNamedByNumberOrPath) {
  setenv("RZ5270_COM1", "/dev/one", 1);
  setenv("RZ5270_COM2", "/dev/two", 1);
  Signalling.OpenError = ENOENT;
  // Without -p the port is number 1. The last Name runs on into "does" to show that a device given
  // by path gets no "(port N)" after it.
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
  // The environment outlives the test, so later tests would otherwise find these ports set.
  unsetenv("RZ5270_COM1");
  unsetenv("RZ5270_COM2");
}

TEST_F(CliCloneCommandTest, APortThatDoesNotOpenIsToldApartByCause) {
  struct Case {
    int Error;
    const char* Words;
  } cases[] = {
      {EACCES, "permission denied on /dev/fake: "},
      {EBUSY, "/dev/fake is busy: "},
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
    // Only a refused permission has to bring up the dialout group; the other causes are not
    // checked for it.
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
}
}  // namespace
