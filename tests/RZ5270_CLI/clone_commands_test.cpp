// rz5270-cli read and write on an in-memory line: SIGINT and SIGTERM at a
// chosen frame of the transfer, the ports -p names, and the words for a
// port that does not open.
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
constexpr int EndOfDataFrames = 1;

// A line that raises signals as given frames go out (1 = the request).
class SignallingLine : public FakeSerial {
 public:
  using FakeSerial::FakeSerial;
  int Send(const std::string& bytes) override {
    ++frames;
    for (const auto& [frame, signal] : raise)
      if (frame == frames) std::raise(signal);
    return FakeSerial::Send(bytes);
  }
  std::vector<std::pair<int, int>> raise;  // (frame, signal)
  int frames = 0;
};

class CliCloneCommandTest : public CloneLineFixture {
 protected:
  void SetUp() override {
    CloneLineFixture::SetUp();
    Services.Serial = &signalling;
    setenv("RZ5270_ARCHIVE", archive.Path().c_str(), 1);
    WriteCloneFileText(files / "plan.rpf", std::string(512, '\x11'));
  }
  void TearDown() override {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    CloneLineFixture::TearDown();
  }
  int Cli(const std::vector<std::string>& args) {
    out.str("");
    err.str("");
    return RunCli(args, out, err);
  }
  std::vector<std::string> ArchivedKinds() const {
    std::vector<std::string> kinds;
    for (const ArchiveEntry& entry : ListArchive(archive.Path())) kinds.push_back(entry.Kind);
    return kinds;
  }

  SignallingLine signalling{Clock};
  TempDir archive, files;
  std::ostringstream out, err;
};

TEST_F(CliCloneCommandTest, ASignalDuringAReadEndsItAndWritesNothing) {
  signalling.Answer = {TransceiverAnswer(std::string(512, '\x22'), 1, 32, true)};
  for (const auto& [signal, status] : {std::pair{SIGINT, 130}, std::pair{SIGTERM, 143}}) {
    signalling.raise = {{1, signal}};
    signalling.frames = 0;
    EXPECT_EQ(Cli({"read", "-p", "/dev/fake", files / "boat.rpf"}), status);
    EXPECT_FALSE(FileExists(files / "boat.rpf"));
    EXPECT_TRUE(ArchivedKinds().empty());
    EXPECT_NE(err.str().find("was stopped; " + files / "boat.rpf" + " is not written"),
              std::string::npos)
        << err.str();
  }
}

TEST_F(CliCloneCommandTest, AWriteFinishesAfterOneSignalAndStopsAtTheSecond) {
  const int allFrames = 1 + 32 + EndOfDataFrames;
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> raise;
    int status;
    bool whole;
  } cases[] = {
      {"SIGTERM", {{5, SIGTERM}}, 143, true},
      {"SIGINT", {{30, SIGINT}}, 130, true},
      {"two signals", {{5, SIGINT}, {9, SIGTERM}}, 130, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(archive.Path() + "/");
    signalling.raise = c.raise;
    signalling.frames = 0;
    signalling.Sent.clear();
    EXPECT_EQ(Cli({"write", "--verify", "-p", "/dev/fake", files / "plan.rpf"}), c.status);
    const bool partial = err.str().find("may hold a partial image") != std::string::npos;
    // Told at the first signal, so that nobody presses Ctrl-C again to get
    // a prompt back and leaves half an image in the radio.
    EXPECT_NE(err.str().find("rz5270-cli: the write goes on to its end"), std::string::npos)
        << err.str();
    if (c.whole) {
      EXPECT_EQ(signalling.frames, allFrames) << "the write ends; no read-back follows";
      EXPECT_EQ(ArchivedKinds(), std::vector<std::string>{"write"});
      EXPECT_FALSE(partial) << err.str();
    } else {
      EXPECT_LT(signalling.frames, allFrames);
      EXPECT_TRUE(ArchivedKinds().empty()) << "a write cut short is no write";
      EXPECT_TRUE(partial) << err.str();
    }
  }
}

TEST_F(CliCloneCommandTest, AReadThatCouldNotBeSavedIsRefusedBeforeTheRadioIsRead) {
  signalling.Answer = {TransceiverAnswer(std::string(512, '\x22'), 1, 32, true)};
  struct Case {
    std::string file;
    const char* words;
  } cases[] = {
      {files / "plan.rpf", "the file exists already (--force replaces it)"},
      {files / "no such folder/boat.rpf", "no such folder"},
      {files / "plan.rpf/boat.rpf", "no such folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(Cli({"read", "-p", "/dev/fake", c.file}), 3);
    EXPECT_TRUE(signalling.Sent.empty());
    EXPECT_NE(err.str().find("cannot write " + c.file + ": " + c.words + "; the radio is not read"),
              std::string::npos)
        << err.str();
  }
}

TEST_F(CliCloneCommandTest, ARadioThatFallsSilentIsToldFromOneThatNeverAnswers) {
  struct Case {
    int records;
    const char* words;
  } cases[] = {
      {0, "no answer from the radio on /dev/fake within 2 seconds: is it in clone mode"},
      {5, "the radio on /dev/fake stopped sending after 5 of 32 records for 2 seconds"},
  };
  for (const Case& c : cases) {
    signalling.Sent.clear();
    signalling.Answer = {c.records > 0
                             ? TransceiverAnswer(std::string(512, '\x22'), 1, c.records, false)
                             : std::string()};
    EXPECT_EQ(Cli({"read", "-p", "/dev/fake", files / "boat.rpf"}), 4);
    EXPECT_NE(err.str().find(c.words), std::string::npos) << err.str();
  }
}

TEST_F(CliCloneCommandTest, PortsNamedByNumberOrPath) {
  setenv("RZ5270_COM1", "/dev/one", 1);
  setenv("RZ5270_COM2", "/dev/two", 1);
  signalling.OpenError = ENOENT;
  struct Case {
    std::vector<std::string> port;
    const char* device;
    const char* name;
  } cases[] = {
      {{}, "/dev/one", "/dev/one (port 1)"},
      {{"-p", "2"}, "/dev/two", "/dev/two (port 2)"},
      {{"--port=/dev/ttyUSB3"}, "/dev/ttyUSB3", "/dev/ttyUSB3 does"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"read"};
    args.insert(args.end(), c.port.begin(), c.port.end());
    args.push_back(files / "boat.rpf");
    EXPECT_EQ(Cli(args), 4);
    EXPECT_EQ(signalling.OpenedPath, c.device);
    EXPECT_NE(err.str().find(c.name), std::string::npos) << err.str();
  }
  unsetenv("RZ5270_COM1");
  unsetenv("RZ5270_COM2");
}

TEST_F(CliCloneCommandTest, APortThatDoesNotOpenIsToldApartByCause) {
  struct Case {
    int error;
    const char* words;
  } cases[] = {
      {EACCES, "permission denied on /dev/fake: "},
      {EBUSY, "/dev/fake is busy: "},
      {ENOTTY, "/dev/fake is not a serial device"},
      {ENOENT, "/dev/fake does not exist"},
      {EIO, "cannot open /dev/fake: "},
  };
  for (const Case& c : cases) {
    signalling.OpenError = c.error;
    EXPECT_EQ(Cli({"write", "-p", "/dev/fake", files / "plan.rpf"}), 4);
    const std::string text = err.str();
    EXPECT_NE(text.find(c.words), std::string::npos) << text;
    EXPECT_NE(text.find("`rz5270-cli ports` lists the serial ports, -p PORT chooses one"),
              std::string::npos)
        << text;
    if (c.error == EACCES) {
      EXPECT_NE(text.find("dialout"), std::string::npos) << text;
    }
  }
  EXPECT_TRUE(signalling.Sent.empty());
}
}  // namespace
