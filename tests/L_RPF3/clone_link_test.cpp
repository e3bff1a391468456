// The clone link end to end: RunClone over a real pseudo-terminal against
// the simulated transceiver rz5270-sim.
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "L_RPF3/clone_protocol.h"
#include "L_RPF3/platform/terminal.h"
#include "L_RPF3/program_state.h"
#include "L_RPF3/radio_image.h"
#include "L_RPF3/screen.h"
#include "L_RPF3/serial_port.h"
#include "tests/support/clone_frames.h"
#include "tests/support/clone_sim.h"
#include "tests/support/fake_terminal.h"

namespace {
// The simulator's memory: every byte value, 0xFD and 0xFE included.
std::string SimMemory() {
  // 0xFD ends a frame and 0xFE starts one, so these bytes arrive intact only because records carry
  // the data as hexadecimal text.
  std::string memory(512, '\0');
  for (size_t i = 0; i < memory.size(); ++i) memory[i] = static_cast<char>(i * 7 + 3);
  return memory;
}

// The count includes "." and ".." and the descriptor that opendir itself uses. Those are the same
// at each call, so only the difference between two counts means anything.
int OpenDescriptors() {
  int count = 0;
  if (DIR* d = opendir("/proc/self/fd")) {
    while (readdir(d)) ++count;
    closedir(d);
  }
  return count;
}

// The steady clock is not moved when the system time is set, so the limits on elapsed time hold.
double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class CloneLinkTest : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    ResetCloneLinkState();
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
    char pattern[] = "/tmp/rz5270-clone-XXXXXX";
    dir = mkdtemp(pattern);
    memoryFile = dir + "/SIM.RPF";
    WriteCloneFileText(memoryFile, SimMemory());
    // Settings from the user's own environment could otherwise lead a test to a real serial
    // device.
    unsetenv("RZ5270_COM1");
    unsetenv("RZ5270_COM2");
  }
  // The environment belongs to the whole process; a path left in it would point a later test at a
  // terminal that is gone.
  void TearDown() override {
    unsetenv("RZ5270_COM1");
    unsetenv("RZ5270_COM2");
    std::filesystem::remove_all(dir);
    GridTest::TearDown();
  }
  // Directs port 1 to the simulator's terminal and runs the whole transfer, from opening the port
  // to closing it.
  int Clone(int direction, const CloneSim& sim) {
    setenv("RZ5270_COM1", sim.Path.c_str(), 1);
    return RunClone(direction, Program.ModelCode, Program.ModelRevision, Program.CloneBaud, 1);
  }
  std::string dir, memoryFile;
};

struct ReadCase {
  const char* name;
  std::vector<std::string> args;
  int result;
  int blocksTaken;  // leading blocks of the image that hold the simulator's memory
};

// Googletest finds this by argument type and prints the name in its messages instead of the raw
// bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << c.name;
}

class CloneReadTest : public CloneLinkTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(CloneReadTest, ResultAndImage) {
  const ReadCase& c = GetParam();
  std::vector<std::string> args = c.args;
  // The memory file comes after the options of the case.
  args.push_back(memoryFile);
  CloneSim sim(args);
  ASSERT_FALSE(sim.Path.empty());
  const std::string before(512, '\x5A');
  Image.RadioImage = before;
  // Counted once the simulator is running, so that descriptors held for it are in both counts and
  // a port left open shows as a difference.
  int descriptors = OpenDescriptors();

  EXPECT_EQ(Clone(CloneDirection::Read, sim), c.result);
  EXPECT_EQ(Program.LastError, c.result);
  EXPECT_EQ(OpenDescriptors(), descriptors) << "the port stays open";
  // With the end after five records, 5 * 16 = 80 bytes are the simulator's and the other 432 stay
  // 0x5A. Where the result is 77 nothing is taken, however many good records came before the
  // fault.
  size_t taken = static_cast<size_t>(c.blocksTaken) * 16;
  ASSERT_EQ(Image.RadioImage.size(), 512u);
  EXPECT_EQ(Image.RadioImage.substr(0, taken), SimMemory().substr(0, taken));
  EXPECT_EQ(Image.RadioImage.substr(taken), before.substr(taken));
}

INSTANTIATE_TEST_SUITE_P(
    Sim, CloneReadTest,
    ::testing::Values(ReadCase{"Full", {}, 0, 32},
                      ReadCase{"NoiseBeforeEachFrame", {"--noise"}, 0, 32},
                      ReadCase{"OneFeInEachPreamble", {"--single-fe"}, 0, 32},
                      ReadCase{"EndOfDataAfterFive", {"--end-after", "5"}, 0, 5},
                      ReadCase{"BadChecksumInRecordSeven", {"--bad-checksum", "7"}, 77, 0},
                      ReadCase{"LostRecordFour", {"--skip", "4"}, 77, 0},
                      ReadCase{"RecordsBeforeTheEcho", {"--no-echo"}, 77, 0},
                      ReadCase{"LineHangsUpAfterThree", {"--hang-up-after", "3"}, 77, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// What the simulator itself puts on the line for a read request, heard on
// its serial end without the program.
std::string SimAnswer(const CloneSim& sim) {
  // O_NOCTTY keeps the pseudo-terminal from becoming the controlling terminal of the test.
  int fd = open(sim.Path.c_str(), O_RDWR | O_NOCTTY);
  if (fd < 0) return "";
  // Model and revision travel two digits to a byte: 15 42 00 01. The length is given because the
  // third byte is a NUL.
  std::string request = CloneFrame('\xEE', '\xEF', '\xE2', std::string("\x15\x42\x00\x01", 4));
  std::string heard;
  if (write(fd, request.data(), request.size()) == static_cast<ssize_t>(request.size())) {
    pollfd in{fd, POLLIN, 0};
    char buffer[512];
    ssize_t n;
    // Reads until the head of the end-of-data frame has come, or the line stays quiet for 2
    // seconds or closes. The search covers all text so far, so a head split between two reads is
    // still found.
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
  const std::string noise("\x00\x55\xAA\x13\xFE\xFE", 6);
  ASSERT_GT(heard.size(), 10u);
  // The echo of the request is 10 bytes: two FE, two addresses, the kind, four data bytes and FD.
  EXPECT_EQ(heard.substr(10, 6), noise) << "after the echo of the request";
  size_t frames = 0;
  for (size_t at = heard.find(noise); at != std::string::npos; at = heard.find(noise, at + 1))
    ++frames;
  // 32 records and the end of data.
  EXPECT_EQ(frames, 33u);
}

TEST_F(CloneLinkTest, ReadShowsEachRecordLive) {
  CloneSim sim({memoryFile});
  ASSERT_EQ(Clone(CloneDirection::Read, sim), 0);
  // "Receiving " takes 10 columns and each of the 32 records adds one mark, which makes 42.
  EXPECT_EQ(ScreenText(25).substr(0, 42), "Receiving " + std::string(32, 'o'));
  // At least one refresh for each record; drawing the whole row once at the end would not reach
  // 32.
  EXPECT_GE(term.shows, 32);
}

TEST_F(CloneLinkTest, WriteDeliversTheImage) {
  std::string saved = dir + "/TR.RPF";
  CloneSim sim({"--save", saved});
  Image.RadioImage = SimMemory();
  // SIM.RPF holds these bytes in the other order, so the stored result cannot be mistaken for it.
  std::reverse(Image.RadioImage.begin(), Image.RadioImage.end());
  const std::string image = Image.RadioImage;

  EXPECT_EQ(Clone(CloneDirection::Write, sim), 0);
  // RunClone may return before the simulator has written its file, so the test waits up to 5
  // seconds for this line before reading it.
  EXPECT_EQ(sim.ReadLine(5000), "stored");
  EXPECT_EQ(ReadCloneFileMemory(saved), image);
  EXPECT_EQ(Image.RadioImage, image) << "a write leaves the image alone";
  EXPECT_EQ(ScreenText(25).substr(0, 40), "Sending " + std::string(32, 'o'));
  EXPECT_GE(term.shows, 32);
}

TEST_F(CloneLinkTest, EscDuringWriteIsSwallowed) {
  std::string saved = dir + "/TR.RPF";
  CloneSim sim({"--save", saved});
  // An empty string stands for a look at the keyboard that finds no key.
  term.Type({Keys::Esc, "", "", Keys::Esc, "x", Keys::Esc});
  EXPECT_EQ(Clone(CloneDirection::Write, sim), 0);
  EXPECT_EQ(sim.ReadLine(5000), "stored");
  // The keys must be taken off the queue during the write, or they would act on whatever screen
  // comes next.
  EXPECT_TRUE(term.keys.empty());
}

TEST_F(CloneLinkTest, EscDuringReadTerminatesAndKeepsTheImage) {
  CloneSim sim({"--pace", memoryFile});
  // No key for the first passes: records are arriving when Esc comes.
  term.Type(std::vector<std::string>(150, ""));
  term.Type({Keys::Esc});
  Image.RadioImage.assign(512, '\x11');
  EXPECT_EQ(Clone(CloneDirection::Read, sim), 1);
  EXPECT_EQ(Program.LastError, 1);
  // Records had already come in, yet none of them may reach the image once the read is broken off.
  EXPECT_EQ(Image.RadioImage, std::string(512, '\x11'));
  EXPECT_EQ(ScreenText(25).substr(0, 11), "Receiving o") << "records had arrived";
}

// A terminal whose keys arrive on a pipe, as a real one's arrive on its
// input descriptor. With holdFirst the first byte is taken in but not yet
// given out as a key, as a terminal does with an Esc that might begin a
// key sequence.
class PipeTerminal : public Terminal {
 public:
  explicit PipeTerminal(bool holdFirst) : holdFirst_(holdFirst) {
    // On failure both ends become -1, which close simply rejects in the destructor.
    if (pipe(fds_) != 0) fds_[0] = fds_[1] = -1;
  }
  ~PipeTerminal() override {
    close(fds_[0]);
    close(fds_[1]);
  }
  void Show(ConsoleState&) override {}
  // Looks at the pipe without waiting, whatever wait the caller asks for. With holdFirst, the
  // first call takes Esc off the pipe and returns nothing, and the second returns it. In between,
  // the descriptor shows no input although a key is pending, so a transfer that waited on the
  // descriptor alone would miss it.
  std::string ReadKey(int) override {
    pollfd fd{fds_[0], POLLIN, 0};
    char c;
    if (poll(&fd, 1, 0) > 0 && read(fds_[0], &c, 1) == 1) taken_ += c;
    if (taken_.empty() || (holdFirst_ && !held_)) {
      held_ = !taken_.empty();
      return "";
    }
    std::string key = taken_.substr(0, 1);
    taken_.erase(0, 1);
    return key;
  }
  // The reading end, so that a transfer can wait for a key and for the serial line together.
  int InputDescriptor() const override { return fds_[0]; }
  void Measure(int& cols, int& rows) override { cols = 80, rows = 25; }
  bool HasColours() const override { return true; }
  // Runs on the typist thread while ReadKey runs on the test's own; the two share just the pipe,
  // which the system keeps consistent.
  void Press(const std::string& key) {
    if (write(fds_[1], key.data(), key.size()) < 0) ADD_FAILURE() << "pipe";
  }

 private:
  int fds_[2];
  bool holdFirst_, held_ = false;
  std::string taken_;
};

struct KeyWakeCase {
  const char* name;
  bool holdFirst;
};

void PrintTo(const KeyWakeCase& c, std::ostream* os) {
  *os << c.name;
}

class CloneKeyWakeTest : public CloneLinkTest, public ::testing::WithParamInterface<KeyWakeCase> {};

// While the line is quiet the transfer waits in the system; an Esc typed
// then ends the read at once, not at the time-out.
TEST_P(CloneKeyWakeTest, EscWhileWaitingEndsTheReadAtOnce) {
  CloneSim sim({"--silent"});
  PipeTerminal keys(GetParam().holdFirst);
  // keys is local to this test, so the fixture's terminal must be put back before it goes out of
  // scope.
  Console.Term = &keys;
  std::thread typist([&keys] {
    // Gives the transfer time to open the port, send its request and start waiting.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    keys.Press(Keys::Esc);
  });
  auto start = std::chrono::steady_clock::now();
  int result = Clone(CloneDirection::Read, sim);
  double elapsed = SecondsSince(start);
  // The thread uses keys and must end before it is destroyed; destroying a thread that was not
  // joined would end the program.
  typist.join();
  Console.Term = &term;
  EXPECT_EQ(result, 1);
  // The key comes at 0.3 s, which leaves 0.3 s to react, far below the 2 s time-out.
  EXPECT_LT(elapsed, 0.6);
}

INSTANTIATE_TEST_SUITE_P(Keys, CloneKeyWakeTest,
                         ::testing::Values(KeyWakeCase{"WholeKey", false},
                                           KeyWakeCase{"KeyTellingApartFromASequence", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The time-outs are real (2 s); each case is a test of its own so that they
// run side by side.
struct TimeOutCase {
  const char* name;
  std::vector<std::string> args;
  int direction;
};

void PrintTo(const TimeOutCase& c, std::ostream* os) {
  *os << c.name;
}

class CloneTimeOutTest : public CloneLinkTest, public ::testing::WithParamInterface<TimeOutCase> {};

TEST_P(CloneTimeOutTest, EndsAboutTwoSecondsAfterTheLastFrame) {
  CloneSim sim(GetParam().args);
  // Taken before the port is opened, so the upper limit also has to cover opening it and, in the
  // last case, three echoed frames.
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Clone(GetParam().direction, sim), 77);
  double elapsed = SecondsSince(start);
  EXPECT_GT(elapsed, 2.0);
  EXPECT_LT(elapsed, 2.5);
}

INSTANTIATE_TEST_SUITE_P(
    Sim, CloneTimeOutTest,
    ::testing::Values(
        TimeOutCase{"SilentTransceiver", {"--silent"}, CloneDirection::Read},
        TimeOutCase{"NoEchoWhileWriting", {"--no-echo"}, CloneDirection::Write},
        TimeOutCase{"EchoStopsAfterThreeFrames", {"--echo-frames", "3"}, CloneDirection::Write}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CloneLinkTest, PortThatDoesNotExistFails) {
  // A name inside the test's own empty-but-for-one-file directory, so no such device can exist.
  setenv("RZ5270_COM1", (dir + "/ttyNONE").c_str(), 1);
  auto start = std::chrono::steady_clock::now();
  // The transfer reports 77 for a port that does not open, while OpenSerialPort has codes of its
  // own, such as 68 and 70.
  EXPECT_EQ(RunClone(CloneDirection::Write, "1542", "0001", 1200, 1), 77);
  EXPECT_EQ(Program.LastError, 77);
  EXPECT_LT(SecondsSince(start), 0.5);
}

TEST_F(CloneLinkTest, PortTwoUsesComTwo) {
  CloneSim sim({memoryFile});
  // Port 1 leads nowhere, so the read can succeed only through the second variable.
  setenv("RZ5270_COM1", (dir + "/ttyNONE").c_str(), 1);
  setenv("RZ5270_COM2", sim.Path.c_str(), 1);
  Program.ClonePort = 2;
  EXPECT_EQ(RunClone(CloneDirection::Read, Program.ModelCode, Program.ModelRevision,
                     Program.CloneBaud, Program.ClonePort),
            0);
  EXPECT_EQ(Image.RadioImage, SimMemory());
}

TEST(SerialPortPath, FromTheEnvironmentOrTheDefault) {
  unsetenv("RZ5270_COM1");
  unsetenv("RZ5270_COM2");
  EXPECT_EQ(PortDevicePath(1), "/dev/ttyS0");
  EXPECT_EQ(PortDevicePath(2), "/dev/ttyS1");
  EXPECT_EQ(PortDevicePath(3), "");
  setenv("RZ5270_COM1", "/dev/ttyUSB0", 1);
  // An empty variable must count as unset, so port 2 falls back to its default.
  setenv("RZ5270_COM2", "", 1);
  EXPECT_EQ(PortDevicePath(1), "/dev/ttyUSB0");
  EXPECT_EQ(PortDevicePath(2), "/dev/ttyS1");
  unsetenv("RZ5270_COM1");
  unsetenv("RZ5270_COM2");
}

TEST_F(CloneLinkTest, PortThatIsNotATerminalIsUnavailable) {
  // /dev/null opens without trouble but has no line settings, so the refusal has to come after the
  // open.
  setenv("RZ5270_COM1", "/dev/null", 1);
  EXPECT_EQ(OpenSerialPort(1, 1200), 68);
  EXPECT_EQ(Program.LastError, 68);
  CloseSerialPort();
}

TEST_F(CloneLinkTest, PortInUseIsRefused) {
  CloneSim sim;
  int holder = open(sim.Path.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(holder, 0);
  // The lock belongs to this open of the device, so a second open conflicts with it even within
  // the same process.
  ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
  setenv("RZ5270_COM1", sim.Path.c_str(), 1);
  EXPECT_EQ(OpenSerialPort(1, 1200), 70);
  CloseSerialPort();
  // Closing the last descriptor of that open drops the lock, and the port can then be taken.
  close(holder);
  Program.LastError = 0;
  EXPECT_EQ(OpenSerialPort(1, 1200), 0);
  CloseSerialPort();
}

TEST_F(CloneLinkTest, TakingInputWhenNothingCameReturnsAtOnce) {
  CloneSim sim;
  setenv("RZ5270_COM1", sim.Path.c_str(), 1);
  ASSERT_EQ(OpenSerialPort(1, 1200), 0);
  auto start = std::chrono::steady_clock::now();
  // No input is an empty string without an error, so a caller must look at Program.LastError to
  // tell a quiet line from a broken one.
  EXPECT_EQ(TakeWaitingInput(), "");
  EXPECT_LT(SecondsSince(start), 0.05);
  EXPECT_EQ(Program.LastError, 0);
  CloseSerialPort();
}
}  // namespace
