// SPDX-License-Identifier: GPL-3.0-or-later
// The clone link end to end: RunClone over a real pseudo-terminal against
// the simulated transceiver rz5270-sim.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "core/clone_protocol.h"
#include "core/errors.h"
#include "core/radio_image.h"
#include "core/serial_port.h"
#include "platform/services.h"
#include "platform/signal_path.h"
#include "platform/terminal.h"
#include "tests/support/clone_frames.h"
#include "tests/support/clone_sim.h"
#include "tests/support/fake_terminal.h"
#include "tui/clone_console.h"
#include "tui/program_state.h"
#include "tui/screen.h"

namespace {
// The simulator's memory: every byte value, 0xFD and 0xFE included.
std::string SimMemory() {
  std::string memory(512, '\0');
  // Since 7 is odd, any 256 successive indexes give 256 different bytes, so 512 hold each value
  // twice. Index 109 gives 766, which is 0xFE in its low byte, and index 182 gives 1277, which is
  // 0xFD.
  for (size_t i = 0; i < memory.size(); ++i) memory[i] = static_cast<char>(i * 7 + 3);
  return memory;
}

// The count takes in the entries "." and ".." and the descriptor that opendir itself uses, so the
// number means something only when compared with that of another call.
int OpenDescriptors() {
  int count = 0;
  if (DIR* d = opendir("/proc/self/fd")) {
    while (readdir(d)) ++count;
    closedir(d);
  }
  return count;
}

// The steady clock does not jump when the system time is set, so the limits checked against it
// hold.
double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Fixture with a directory of its own for every test and both port variables cleared. Clone goes
// through the console and the environment and gives the program's error number; Run calls RunClone
// directly and so also shows the exact outcome.
class CloneLinkTest : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    ResetCloneLinkState();
    // mkdtemp overwrites the X characters in place, so this must be a writable array and not a
    // pointer to a literal. The unique name keeps tests that run side by side out of each other's
    // files.
    char pattern[] = "/tmp/rz5270-clone-XXXXXX";
    Dir = mkdtemp(pattern);
    MemoryFile = Dir + "/SIM.RPF";
    WriteCloneFileText(MemoryFile, SimMemory());
    // A port set in the caller's shell must not reach a test, which would then talk to a real
    // device.
    unsetenv("RZ5270_COM1");
    unsetenv("RZ5270_COM2");
  }
  void TearDown() override {
    // The environment belongs to the whole process, so a path left here would carry over to the
    // next test run in it.
    unsetenv("RZ5270_COM1");
    unsetenv("RZ5270_COM2");
    std::filesystem::remove_all(Dir);
    GridTest::TearDown();
  }
  // As the program runs it, on COM1.
  int Clone(int direction, const CloneSim& sim) {
    // RunConsoleClone takes no device path, so the simulator's path has to be in the environment
    // before the call.
    setenv("RZ5270_COM1", sim.Path.c_str(), 1);
    return RunConsoleClone(direction);
  }
  // Plain, on the device at path.
  CloneResult Run(int direction, const std::string& path, CloneProgress* progress = nullptr) {
    return RunClone({.Direction = direction,
                     .ModelCode = "1542",
                     .ModelRevision = "0001",
                     .Baud = 1200,
                     .Device = path,
                     .Progress = progress},
                    Program.Image);
  }
  std::string Dir, MemoryFile;
};

// Args holds simulator options without the memory file, which the test appends.
struct ReadCase {
  const char* Name;
  std::vector<std::string> Args;
  CloneOutcome Outcome;
};

// GoogleTest finds this by argument type and prints the case's name in messages instead of its raw
// bytes.
void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << c.Name;
}

class CloneReadTest : public CloneLinkTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(CloneReadTest, ResultAndImage) {
  const ReadCase& c = GetParam();
  std::vector<std::string> args = c.Args;
  args.push_back(MemoryFile);
  CloneSim sim(args);
  ASSERT_FALSE(sim.Path.empty());
  // A uniform filler unlike the simulator's memory: a failed read that had stored even part of its
  // records would show against it.
  const std::string before(512, '\x5A');
  Program.Image.RadioImage = before;
  // Counted with the simulator already running, so whatever descriptors it holds here are in both
  // counts and only one left by the transfer makes a difference.
  int descriptors = OpenDescriptors();

  const CloneResult result = Run(CloneDirection::Read, sim.Path);
  const bool done = c.Outcome == CloneOutcome::Done;
  EXPECT_EQ(result.Outcome, c.Outcome);
  // The failures share error 77; only the outcome tells them apart.
  EXPECT_EQ(Errors.LastError, done ? 0 : 77);
  EXPECT_EQ(OpenDescriptors(), descriptors) << "the port stays open";
  EXPECT_EQ(Program.Image.RadioImage, done ? SimMemory() : before);
}

// The first three cases must read the full memory in spite of what the line does; the others must
// each end in the outcome named and leave the image as it was. The case names become parts of test
// names, so they hold only letters.
INSTANTIATE_TEST_SUITE_P(
    Sim, CloneReadTest,
    ::testing::Values(
        ReadCase{"Full", {}, CloneOutcome::Done},
        ReadCase{"NoiseBeforeEachFrame", {"--noise"}, CloneOutcome::Done},
        ReadCase{"OneFeInEachPreamble", {"--single-fe"}, CloneOutcome::Done},
        ReadCase{"EndOfDataAfterFive", {"--end-after", "5"}, CloneOutcome::EarlyEnd},
        ReadCase{"BadChecksumInRecordSeven", {"--bad-checksum", "7"}, CloneOutcome::BadChecksum},
        ReadCase{"LostRecordFour", {"--skip", "4"}, CloneOutcome::OutOfOrder},
        ReadCase{"RecordsBeforeTheEcho", {"--no-echo"}, CloneOutcome::OutOfOrder},
        ReadCase{"LineHangsUpAfterThree", {"--hang-up-after", "3"}, CloneOutcome::LineFailed}),
    [](const auto& info) { return std::string(info.param.Name); });

// What the simulator itself puts on the line for a read request, heard on
// its serial end without the program.
std::string SimAnswer(const CloneSim& sim) {
  // O_NOCTTY keeps the pseudo-terminal from becoming the controlling terminal of the test process.
  int fd = open(sim.Path.c_str(), O_RDWR | O_NOCTTY);
  if (fd < 0) return "";
  // The length 4 is given because the bytes include a zero, at which a plain literal would end.
  // They are the digits 1542 and 0001 that Run passes, two to a byte.
  std::string request = CloneFrame('\xEE', '\xEF', '\xE2', std::string("\x15\x42\x00\x01", 4));
  std::string heard;
  if (write(fd, request.data(), request.size()) == static_cast<ssize_t>(request.size())) {
    pollfd in{fd, POLLIN, 0};
    char buffer[512];
    ssize_t n;
    // Reads until EF EE E5 has been heard, or until two seconds pass without input, or the read
    // fails. The search covers all bytes so far, so a sequence split between two reads is still
    // found. The two seconds apply to each wait, not to the whole answer.
    while (heard.find(std::string{'\xEF', '\xEE', '\xE5'}) == std::string::npos &&
           poll(&in, 1, 2000) > 0 && (n = read(fd, buffer, sizeof buffer)) > 0)
      heard.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  return heard;
}

TEST_F(CloneLinkTest, SimulatorNoiseComesBeforeEveryFrame) {
  CloneSim sim({"--noise"});
  std::string heard = SimAnswer(sim);
  // The explicit length keeps the leading zero byte, which would otherwise make this an empty
  // string.
  const std::string noise("\x00\x55\xAA\x13\xFE\xFE", 6);
  // Must stop the test here, since substr throws when its start lies beyond the end of the string.
  ASSERT_GT(heard.size(), 10u);
  EXPECT_EQ(heard.substr(10, 6), noise) << "after the echo of the request";
  size_t frames = 0;
  for (size_t at = heard.find(noise); at != std::string::npos; at = heard.find(noise, at + 1))
    ++frames;
  // 32 records and the frame that ends the data.
  EXPECT_EQ(frames, 33u);
}

// Passes each record on to the console and keeps the status line as it
// stood right after.
class StatusAtEachRecord : public CloneProgress {
 public:
  explicit StatusAtEachRecord(CloneConsole& console) : console_(console) {}
  void Show(size_t done, size_t all, int direction) override {
    // The console must draw first, or the row kept would be the one from the record before.
    console_.Show(done, all, direction);
    // 42 columns hold the longer line exactly: 10 for "Receiving " and 32 marks.
    Rows.push_back(ScreenText(25, 1, 42));
  }
  std::vector<std::string> Rows;

 private:
  // Only a reference, so the console must outlive this object.
  CloneConsole& console_;
};

TEST_F(CloneLinkTest, TheStatusLineShowsEachRecordAsItComes) {
  for (int direction : {CloneDirection::Read, CloneDirection::Write}) {
    const std::string label = direction == CloneDirection::Read ? "Receiving " : "Sending ";
    SCOPED_TRACE(label);
    CloneSim sim({MemoryFile});
    CloneConsole console(direction);
    StatusAtEachRecord status(console);
    ASSERT_EQ(Run(direction, sim.Path, &status).Outcome, CloneOutcome::Done);
    ASSERT_EQ(status.Rows.size(), 32u);
    for (size_t k = 1; k <= 32; ++k) {
      const std::string marks = std::string(k, 'o') + std::string(32 - k, '.');
      // The shorter label leaves blanks at the end: for "Sending " 42 - 8 - 32 = 2. After record 3
      // the row is thus the label, three "o", 29 dots and two blanks.
      EXPECT_EQ(status.Rows[k - 1], (label + marks).append(42 - label.size() - 32, ' '))
          << "record " << k;
    }
  }
}

TEST_F(CloneLinkTest, WriteDeliversTheImage) {
  std::string saved = Dir + "/TR.RPF";
  CloneSim sim({"--save", saved});
  Program.Image.RadioImage = SimMemory();
  // Reversed, the image starts with 0xFC instead of 0x03, so it cannot be mistaken for the usual
  // test memory.
  std::reverse(Program.Image.RadioImage.begin(), Program.Image.RadioImage.end());
  const std::string image = Program.Image.RadioImage;

  EXPECT_EQ(Clone(CloneDirection::Write, sim), 0);
  // The simulator is a separate party that may still be storing when the transfer returns; its
  // message must come before the file is read.
  EXPECT_EQ(sim.ReadLine(5000), "stored");
  EXPECT_EQ(ReadCloneFileMemory(saved), image);
  EXPECT_EQ(Program.Image.RadioImage, image) << "a write leaves the image alone";
  EXPECT_EQ(ScreenText(25).substr(0, 40), "Sending " + std::string(32, 'o'));
}

// The fault a read-back after a write must catch: one byte stored wrongly.
TEST_F(CloneLinkTest, ASimulatorThatStoresAByteWronglyReadsBackTheDifference) {
  CloneSim sim({"--store-wrong", "300"});
  Program.Image.RadioImage = SimMemory();
  ASSERT_EQ(Run(CloneDirection::Write, sim.Path).Outcome, CloneOutcome::Done);
  EXPECT_EQ(sim.ReadLine(5000), "stored");
  // A separate image takes the read-back, so the one that was sent cannot pass for the one
  // received.
  ImageState readBack = StandardImage();
  ASSERT_EQ(RunClone({.Direction = CloneDirection::Read,
                      .ModelCode = "1542",
                      .ModelRevision = "0001",
                      .Baud = 1200,
                      .Device = sim.Path},
                     readBack)
                .Outcome,
            CloneOutcome::Done);
  std::string expected = SimMemory();
  // Byte 300 is 300 * 7 + 3 = 2103, which is 0x37 in its low byte, and comes back as 0x36.
  expected[300] ^= '\x01';
  EXPECT_EQ(readBack.RadioImage, expected);
}

TEST_F(CloneLinkTest, EscDuringWriteIsSwallowed) {
  std::string saved = Dir + "/TR.RPF";
  CloneSim sim({"--save", saved});
  Term.Type({Key::Esc, "", "", Key::Esc, "x", Key::Esc});
  EXPECT_EQ(Clone(CloneDirection::Write, sim), 0);
  EXPECT_EQ(sim.ReadLine(5000), "stored");
  // Keys typed during a write must be used up by it, or they would act on whatever reads the
  // keyboard next.
  EXPECT_TRUE(Term.Keys.empty());
}

TEST_F(CloneLinkTest, EscDuringReadTerminatesAndKeepsTheImage) {
  CloneSim sim({"--pace", MemoryFile});
  // No key for the first passes: records are arriving when Esc comes.
  Term.Type(std::vector<std::string>(150, ""));
  Term.Type({Key::Esc});
  Program.Image.RadioImage.assign(512, '\x11');
  EXPECT_EQ(Clone(CloneDirection::Read, sim), 1);
  EXPECT_EQ(Errors.LastError, 1);
  EXPECT_EQ(Program.Image.RadioImage, std::string(512, '\x11'));
  // Ten characters of label and the first mark: at least one record was in when Esc ended the
  // read, so the unchanged image shows that received data was dropped.
  EXPECT_EQ(ScreenText(25).substr(0, 11), "Receiving o") << "records had arrived";
}

// A terminal whose keys arrive on a pipe, as a real one's arrive on its
// input descriptor. With holdFirst the first byte is taken in but not yet
// given out as a key, as a terminal does with an Esc that might begin a
// key sequence.
class PipeTerminal : public Terminal {
 public:
  // If no pipe can be made, both descriptors are -1, and reads and writes on them fail instead of
  // touching some other file.
  explicit PipeTerminal(bool holdFirst) : holdFirst_(holdFirst) {
    if (pipe(fds_) != 0) fds_[0] = fds_[1] = -1;
  }
  ~PipeTerminal() override {
    close(fds_[0]);
    close(fds_[1]);
  }
  FlushScope BeginFlush() override { return FlushScope::Nothing; }
  void WriteCells(int, int, std::span<const ScreenCell>) override {}
  void Commit(const TerminalCursor&) override {}
  std::string ReadKey(int) override {
    // The wait of zero makes ReadKey return at once whatever time it is asked to wait, and one
    // call takes in one byte at most.
    pollfd fd{fds_[0], POLLIN, 0};
    char c;
    if (poll(&fd, 1, 0) > 0 && read(fds_[0], &c, 1) == 1) taken_ += c;
    if (taken_.empty() || (holdFirst_ && !held_)) {
      // With holdFirst, an Esc is taken in by the first call, which returns nothing, and given out
      // by the second. A call that finds no byte clears the flag, so the next key is held back
      // again.
      held_ = !taken_.empty();
      return "";
    }
    std::string key = taken_.substr(0, 1);
    taken_.erase(0, 1);
    return key;
  }
  // The read end becomes readable when Press writes, which can wake a wait on it. A held byte has
  // already left the pipe, so this descriptor no longer announces it and ReadKey must be called
  // again to get the key.
  int InputDescriptor() const override { return fds_[0]; }
  void Measure(int& cols, int& rows) override { cols = 80, rows = 25; }
  bool HasColours() const override { return true; }
  // Called from another thread than ReadKey. The two meet only in the pipe; taken_ and held_
  // belong to the reading side.
  void Press(const std::string& key) {
    if (write(fds_[1], key.data(), key.size()) < 0) ADD_FAILURE() << "pipe";
  }

 private:
  int fds_[2];
  bool holdFirst_, held_ = false;
  std::string taken_;
};

struct KeyWakeCase {
  const char* Name;
  bool HoldFirst;
};

void PrintTo(const KeyWakeCase& c, std::ostream* os) {
  *os << c.Name;
}

class CloneKeyWakeTest : public CloneLinkTest, public ::testing::WithParamInterface<KeyWakeCase> {};

// While the line is quiet the transfer waits in the system; an Esc typed
// then ends the read at once, not at the time-out.
TEST_P(CloneKeyWakeTest, EscWhileWaitingEndsTheReadAtOnce) {
  CloneSim sim({"--silent"});
  PipeTerminal keys(GetParam().HoldFirst);
  // Points at a local object, so it must be set back before the test returns. The checks therefore
  // come after the restoring, and none before it can leave early.
  Services.Terminal = &keys;
  std::thread typist([&keys] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    keys.Press(Key::Esc);
  });
  auto start = std::chrono::steady_clock::now();
  int result = Clone(CloneDirection::Read, sim);
  double elapsed = SecondsSince(start);
  // The thread uses keys by reference and must have ended before keys is destroyed.
  typist.join();
  Services.Terminal = &Term;
  EXPECT_EQ(result, 1);
  // The key comes after about 0.3 s, which leaves as much again for the reaction and stays far
  // below the time-out of 2 s.
  EXPECT_LT(elapsed, 0.6);
}

INSTANTIATE_TEST_SUITE_P(Keys, CloneKeyWakeTest,
                         ::testing::Values(KeyWakeCase{"WholeKey", false},
                                           KeyWakeCase{"KeyTellingApartFromASequence", true}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The time-outs are real (2 s); each case is a test of its own so that they
// run side by side.
struct TimeOutCase {
  const char* Name;
  std::vector<std::string> Args;
  int Direction;
};

void PrintTo(const TimeOutCase& c, std::ostream* os) {
  *os << c.Name;
}

class CloneTimeOutTest : public CloneLinkTest, public ::testing::WithParamInterface<TimeOutCase> {};

TEST_P(CloneTimeOutTest, EndsAboutTwoSecondsAfterTheLastFrame) {
  CloneSim sim(GetParam().Args);
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Clone(GetParam().Direction, sim), 77);
  // Measured from before the port is opened, so opening it and any frames exchanged before the
  // silence must fit into the half second of margin.
  double elapsed = SecondsSince(start);
  EXPECT_GT(elapsed, 2.0);
  EXPECT_LT(elapsed, 2.5);
}

// A missing echo shows differently by direction: here a write hears nothing and times out, while a
// read gets records too early and ends as out of order.
INSTANTIATE_TEST_SUITE_P(
    Sim, CloneTimeOutTest,
    ::testing::Values(
        TimeOutCase{"SilentTransceiver", {"--silent"}, CloneDirection::Read},
        TimeOutCase{"NoEchoWhileWriting", {"--no-echo"}, CloneDirection::Write},
        TimeOutCase{"EchoStopsAfterThreeFrames", {"--echo-frames", "3"}, CloneDirection::Write}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CloneLinkTest, PortThatDoesNotExistFails) {
  setenv("RZ5270_COM1", (Dir + "/ttyNONE").c_str(), 1);
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(RunConsoleClone(CloneDirection::Write), 77);
  EXPECT_EQ(Errors.LastError, 77);
  // A port that cannot be opened must be reported without waiting out the time-out.
  EXPECT_LT(SecondsSince(start), 0.5);
  // Error 77 does not say why, so the same failure is run once more where the outcome and the
  // system's error can be seen.
  const CloneResult result = Run(CloneDirection::Read, Dir + "/ttyNONE");
  EXPECT_EQ(result.Outcome, CloneOutcome::PortNotOpened);
  EXPECT_EQ(result.SystemError, ENOENT);
}

TEST_F(CloneLinkTest, PortTwoUsesComTwo) {
  CloneSim sim({MemoryFile});
  // Port 1 leads nowhere, so a transfer that used it by mistake would fail.
  setenv("RZ5270_COM1", (Dir + "/ttyNONE").c_str(), 1);
  setenv("RZ5270_COM2", sim.Path.c_str(), 1);
  Program.ClonePort = 2;
  EXPECT_EQ(RunConsoleClone(CloneDirection::Read), 0);
  EXPECT_EQ(Program.Image.RadioImage, SimMemory());
}

// The port is published for the signal path while it is open, and only
// then: a signal after the transfer must not close whatever descriptor
// took the port's number since.
TEST_F(CloneLinkTest, ThePortIsPublishedForTheSignalPathOnlyWhileOpen) {
  CloneSim sim({MemoryFile});
  int port = -1;
  const CloneResult result = RunClone({.Direction = CloneDirection::Read,
                                       .ModelCode = "1542",
                                       .ModelRevision = "0001",
                                       .Baud = 1200,
                                       .Device = sim.Path},
                                      Program.Image);
  ASSERT_EQ(result.Outcome, CloneOutcome::Done);
  // open gives the lowest free number, so this is likely to get the one the port just gave up. A
  // port still published would then have this descriptor closed in its place.
  const int successor = open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(successor, 0);
  UndoPublished();
  // F_GETFD returns the descriptor's flags, here the one set at opening, or -1 if the descriptor
  // is closed.
  EXPECT_EQ(fcntl(successor, F_GETFD), FD_CLOEXEC) << "closed by the signal path";
  close(successor);

  // While open, the signal path releases the port: another descriptor of
  // the same device then sees it no longer exclusive.
  ASSERT_EQ(OpenSerialPort(sim.Path, 1200), 0);
  // OpenSerialPort returns an error number, not the descriptor, so the port is found by looking
  // for the descriptor whose link names the simulator's device.
  for (int fd = 0; fd < 1024 && port < 0; ++fd) {
    char target[256] = {};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    // readlink adds no terminating zero; the zeroed buffer and the byte held back provide it.
    if (readlink(link.c_str(), target, sizeof target - 1) > 0 && sim.Path == target) port = fd;
  }
  ASSERT_GE(port, 0);
  UndoPublished();
  EXPECT_EQ(fcntl(port, F_GETFD), -1) << "the port stays open";
  CloseSerialPort();
}

TEST(SerialPortPath, FromTheEnvironmentOrTheDefault) {
  unsetenv("RZ5270_COM1");
  unsetenv("RZ5270_COM2");
  EXPECT_EQ(PortDevicePath(1), "/dev/ttyS0");
  EXPECT_EQ(PortDevicePath(2), "/dev/ttyS1");
  EXPECT_EQ(PortDevicePath(3), "");
  setenv("RZ5270_COM1", "/dev/ttyUSB0", 1);
  // A variable that is set but empty counts as unset, so port 2 falls back to its default.
  setenv("RZ5270_COM2", "", 1);
  EXPECT_EQ(PortDevicePath(1), "/dev/ttyUSB0");
  EXPECT_EQ(PortDevicePath(2), "/dev/ttyS1");
  unsetenv("RZ5270_COM1");
  unsetenv("RZ5270_COM2");
}

TEST_F(CloneLinkTest, PortThatIsNotATerminalIsUnavailable) {
  int system = 0;
  // The device opens, but terminal calls on it fail. That gives 68, while a port in use gives 70.
  EXPECT_EQ(OpenSerialPort("/dev/null", 1200, &system), 68);
  EXPECT_EQ(system, ENOTTY);
  CloseSerialPort();
}

TEST_F(CloneLinkTest, PortLockedByAnotherProgramIsBusy) {
  CloneSim sim;
  int holder = open(sim.Path.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(holder, 0);
  // flock treats two separate opens as rivals even within one process, so this descriptor can play
  // the other program.
  ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
  int system = 0;
  EXPECT_EQ(OpenSerialPort(sim.Path, 1200, &system), 70);
  EXPECT_EQ(system, EBUSY);
  CloseSerialPort();
  close(holder);
  // Closing the holder frees the lock. The variable still holds EBUSY here, so the next check
  // shows that a successful open resets it.
  EXPECT_EQ(OpenSerialPort(sim.Path, 1200, &system), 0);
  EXPECT_EQ(system, 0);
  CloseSerialPort();
}

// Runs check as the unprivileged user nobody (CI runs as root, which
// exclusive use and device modes do not stop): its exit status.
int AsNobody(const std::function<int()>& check) {
  const pid_t child = fork();
  if (child == 0) {
    const gid_t nobody = 65534;
    // The order matters: once the user id is given up, the process may no longer change its
    // groups. 255 marks a failure here, so it must not be a result of check.
    if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0) _exit(255);
    // _exit ends the child without running the test program's exit handlers or flushing its copied
    // buffers. The status keeps only the low 8 bits of the result, enough for the error numbers
    // used here.
    _exit(check());
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A busy port and one this user may not open are told apart.
TEST_F(CloneLinkTest, ABusyPortAndAForbiddenOneGiveTheirReasons) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "needs root to give the device to another user";
  }
  // Each case leaves one obstacle: mode 0666 lets anyone open the device, so only exclusive use
  // can stop it, and with 0600 only the permissions can.
  struct Case {
    const char* Name;
    bool Exclusive;  // held open in exclusive use by another program
    mode_t Mode;
    int Error;
  };
  const Case cases[] = {
      {"InExclusiveUse", true, 0666, EBUSY},
      {"NotThisUsers", false, 0600, EACCES},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    CloneSim sim;
    ASSERT_FALSE(sim.Path.empty());
    ASSERT_EQ(chmod(sim.Path.c_str(), c.Mode), 0);
    int holder = open(sim.Path.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(holder, 0);
    if (c.Exclusive) {
      // Exclusive use makes later opens fail for processes without privileges, so the holder must
      // be open before it is set.
      ASSERT_EQ(ioctl(holder, TIOCEXCL), 0);
    }
    const std::string path = sim.Path;
    EXPECT_EQ(AsNobody([&path] {
                int system = 0;
                const int error = OpenSerialPort(path, 1200, &system);
                CloseSerialPort();
                // The child can hand back one number only. Any result other than 70 becomes 0,
                // which matches neither expected error.
                return error == 70 ? system : 0;
              }),
              c.Error);
    ioctl(holder, TIOCNXCL);
    close(holder);
  }
}

TEST_F(CloneLinkTest, TakingInputWhenNothingCameReturnsAtOnce) {
  CloneSim sim;
  ASSERT_EQ(OpenSerialPort(sim.Path, 1200), 0);
  auto start = std::chrono::steady_clock::now();
  std::string taken;
  // Nothing was requested, so the simulator has sent nothing. No input counts as success with an
  // empty string, not as an error, and must not cause a wait.
  EXPECT_EQ(TakeWaitingInput(taken, CloneReceiveLimit), 0);
  EXPECT_EQ(taken, "");
  EXPECT_LT(SecondsSince(start), 0.05);
  CloseSerialPort();
}
}  // namespace
