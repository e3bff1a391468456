// SPDX-License-Identifier: GPL-3.0-or-later
// rz5270-sim as a user starts it: quiet on the terminal after its path
// (often the very terminal the program's screen is on), events on request,
// errors where they can be read, and the README's recipe in one terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "base/version.h"
#include "tests/e2e/tmux_session.h"
#include "tests/support/clone_frames.h"
#include "tests/support/clone_sim.h"
#include "tests/support/temp_dir.h"

namespace {

const std::string SimBinary = RZ5270_BUILD_DIR "/rz5270-sim";
const std::string UsaFile = RZ5270_SOURCE_DIR "/data/R40_USA.INI";

// Waits for a condition, polling briefly; false when it did not come true.
template <typename Condition>
bool WaitFor(Condition done, int timeoutMs = 5000) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// The simulator with its standard output and error on pipes, as a terminal
// would see them; a serial client plays the program on its line.
class PipedSim {
 public:
  explicit PipedSim(std::vector<std::string> args) {
    int out[2], err[2];
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return;
    args.insert(args.begin(), SimBinary);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      dup2(err[1], STDERR_FILENO);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(out[1]);
    close(err[1]);
    out_ = out[0];
    err_ = err[0];
    std::string first = ReadUntil(out_, [](const std::string& s) { return s.find('\n'); });
    Path = first.substr(0, first.find('\n'));
    Output = first.substr(Path.size() + (first.empty() ? 0 : 1));
  }
  ~PipedSim() {
    Stop();
    close(out_);
    close(err_);
  }

  // Ends the simulator and returns its exit status (-1 when it was killed).
  int Stop() {
    if (pid_ <= 0) return status_;
    kill(pid_, SIGTERM);
    return Wait();
  }
  int Wait() {
    int status = 0;
    if (pid_ > 0 && waitpid(pid_, &status, 0) == pid_)
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    pid_ = -1;
    Output += ReadUntil(out_, [](const std::string&) { return std::string::npos; });
    Errors += ReadUntil(err_, [](const std::string&) { return std::string::npos; });
    return status_;
  }

  // Reads standard output until it holds text (2 s at most): the simulator
  // reports an event only after it has done it.
  void ReadOutputUntil(const std::string& text) {
    Output += ReadUntil(out_, [&](const std::string& read) { return (Output + read).find(text); });
  }

  std::string Path, Output, Errors;

 private:
  // Reads until found(text) gives a position or the pipe ends (2 s at most).
  template <typename Found>
  static std::string ReadUntil(int fd, Found found) {
    std::string text;
    pollfd p{fd, POLLIN, 0};
    while (found(text) == std::string::npos && poll(&p, 1, 2000) > 0) {
      char buffer[256];
      ssize_t n = read(fd, buffer, sizeof buffer);
      if (n <= 0) break;
      text.append(buffer, static_cast<size_t>(n));
    }
    return text;
  }
  pid_t pid_ = -1;
  int out_ = -1, err_ = -1;
  int status_ = -1;
};

// The bytes of a write of the given memory (PC -> TR) as the simulator
// hears them, and the wait for it to have stored them in saveFile.
bool WriteImage(const std::string& port, const std::string& memory, const std::string& saveFile) {
  int fd = open(port.c_str(), O_RDWR | O_NOCTTY);
  if (fd < 0) return false;
  std::string frames = WriteSession(memory);
  bool sent = write(fd, frames.data(), frames.size()) == static_cast<ssize_t>(frames.size());
  bool stored = sent && WaitFor([&] { return ReadCloneFileMemory(saveFile) == memory; });
  close(fd);
  return stored;
}

// The name and version, then the licence and that there is no warranty.
TEST(SimulatorTest, VersionIsPrintedOnStandardOutputWithStatusZero) {
  for (const std::string program : {"rz5270", "rz5270-cli", "rz5270-sim"}) {
    std::string output;
    EXPECT_EQ(RunCommand({RZ5270_BUILD_DIR "/" + program, "--version"}, &output), 0) << program;
    EXPECT_EQ(
        output,
        program + " " + ProgramVersion +
            "\n"
            "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
            "This is free software; there is NO WARRANTY, to the extent permitted by law.\n");
  }
}

// Whether text names the option as a whole word (--skip, not --skipping).
bool NamesOption(const std::string& text, const std::string& option) {
  for (size_t at = text.find(option); at != std::string::npos; at = text.find(option, at + 1)) {
    const char next = at + option.size() < text.size() ? text[at + option.size()] : ' ';
    if (next == ' ' || next == '\n' || next == '"') return true;
  }
  return false;
}

// Every option --help lists is described in the manual page (where roff
// writes each minus as \-) and in the simulator's README.
TEST(SimulatorTest, EveryOptionOfTheHelpIsDocumented) {
  std::string help;
  ASSERT_EQ(RunCommand({SimBinary, "--help"}, &help), 0);
  const std::string manual = ReadWholeFile(RZ5270_SOURCE_DIR "/doc/rz5270-sim.1");
  const std::string readme = ReadWholeFile(RZ5270_SOURCE_DIR "/tools/rz5270-sim/README.md");
  size_t options = 0;
  for (size_t at = help.find("\n  --"); at != std::string::npos; at = help.find("\n  --", at + 1)) {
    const std::string name = help.substr(at + 5, help.find_first_of(" \n", at + 5) - at - 5);
    ++options;
    std::string roff;
    for (const char c : "--" + name) roff += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_TRUE(NamesOption(manual, roff)) << name;
    EXPECT_TRUE(NamesOption(readme, "--" + name)) << name;
  }
  EXPECT_GT(options, 0u) << help;
}

// After the path nothing reaches the terminal unless asked for: --verbose
// shows the events there, --log keeps events and errors in a file.
TEST(SimulatorTest, AfterThePathEventsGoOnlyWhereTheyAreAskedFor) {
  struct Case {
    const char* Name;
    std::vector<std::string> Extra;
    const char* Output;  // after the path
    const char* Log;
  };
  const Case cases[] = {
      {"quiet", {}, "", ""},
      {"verbose", {"--verbose"}, "stored\n", ""},
      {"log", {"--log", "sim.log"}, "", "stored\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TempDir dir;
    std::vector<std::string> args{"--save", dir / "TR.RPF"};
    for (const std::string& a : c.Extra) args.push_back(a == "sim.log" ? dir / a : a);
    PipedSim sim(args);
    ASSERT_EQ(sim.Path.rfind("/dev/pts/", 0), 0u) << sim.Path << sim.Errors;
    std::string memory(512, '\x5A');
    ASSERT_TRUE(WriteImage(sim.Path, memory, dir / "TR.RPF"));
    // The file is saved before the event is said: wait for what is expected.
    if (*c.Output) sim.ReadOutputUntil(c.Output);
    if (*c.Log) WaitFor([&] { return ReadWholeFile(dir / "sim.log") == c.Log; });
    EXPECT_EQ(sim.Stop(), -1);  // ended by SIGTERM
    EXPECT_EQ(sim.Output, c.Output);
    EXPECT_EQ(sim.Errors, "");
    EXPECT_EQ(ReadWholeFile(dir / "sim.log"), c.Log);
  }
}

// A save file that cannot be written is an error after the path: in the
// log, on the terminal only with --verbose.
TEST(SimulatorTest, AFailedSaveIsReportedInTheLog) {
  TempDir dir;
  PipedSim sim({"--save", dir / "missing/TR.RPF", "--log", dir / "sim.log"});
  ASSERT_FALSE(sim.Path.empty()) << sim.Errors;
  int fd = open(sim.Path.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(fd, 0);
  std::string frames = WriteSession(std::string(512, '\x11'));
  ASSERT_EQ(write(fd, frames.data(), frames.size()), static_cast<ssize_t>(frames.size()));
  EXPECT_TRUE(
      WaitFor([&] { return ReadWholeFile(dir / "sim.log").find("stored") != std::string::npos; }));
  close(fd);
  sim.Stop();
  const std::string log = ReadWholeFile(dir / "sim.log");
  EXPECT_EQ(log.rfind("rz5270-sim: cannot save " + dir / "missing/TR.RPF" + ": error", 0), 0u)
      << log;
  EXPECT_EQ(sim.Output, "");
  EXPECT_EQ(sim.Errors, "");
}

// Before the path, errors go to standard error; a memory file that does not
// exist is no error: the memory is all zeros, as the README promises.
TEST(SimulatorTest, TheMemoryFileIsLoadedOrMissingOrAnError) {
  TempDir dir;
  dir.WriteFile("bad.rpf", "not a clone file\r\n");
  struct Case {
    std::string File;
    bool Starts;
    std::string Errors;
  };
  const Case cases[] = {
      {dir / "myboat.rpf", true,
       "rz5270-sim: " + dir / "myboat.rpf" + " does not exist: the memory is all zeros\n"},
      {dir / "bad.rpf", false, "rz5270-sim: cannot load " + dir / "bad.rpf" + ": error 78\n"},
      {UsaFile, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.File);
    PipedSim sim({c.File, "--log", dir / "unused.log"});
    EXPECT_EQ(sim.Path.empty(), !c.Starts) << sim.Path;
    EXPECT_EQ(sim.Stop(), c.Starts ? -1 : 2);
    EXPECT_EQ(sim.Errors, c.Errors);
  }
  std::string output;
  EXPECT_EQ(RunCommand({SimBinary, "--log", dir / "no/such/dir.log"}, &output), 2);
  EXPECT_EQ(output, "");
}

// The README's recipe in one terminal: the simulator in the background of
// the shell that then starts the program; a write leaves the picture as it
// was, where the simulator once printed "stored" onto it.
TEST(SimulatorTest, TheReadmeRecipeInOneTerminalLeavesThePictureIntact) {
  const std::string script =
      "\"$1\" --save received.rpf myboat.rpf &\n"
      "read port\n"
      "RZ5270_COM1=$port \"$2\"\n"
      "status=$?\n"
      "kill $!\n"
      "exit $status\n";
  TmuxSession s({"-c", script, "sh", SimBinary, RZ5270_BINARY}, {}, "", "/bin/sh", false);
  ASSERT_TRUE(s.WaitForText("myboat.rpf does not exist: the memory is all zeros"))
      << s.ScreenText();
  ASSERT_TRUE(s.WaitForText("/dev/pts/")) << s.ScreenText();
  std::string port;
  for (const std::string& row : s.Screen())
    if (row.rfind("/dev/pts/", 0) == 0) port = row.substr(0, row.find(' '));
  s.Type(port);
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForRow(4, "[COMMON]")) << s.ScreenText();
  ASSERT_TRUE(s.WaitForRow(25, "NONAME.RPF")) << s.ScreenText();
  s.WaitForQuiet();
  const std::vector<std::string> before = s.Screen();

  s.SendKeys({"Escape", "C", "P"});
  const std::string received = s.Directory() + "/received.rpf";
  ASSERT_TRUE(WaitFor([&] { return ReadCloneFileMemory(received).size() == 512; }, 20000));
  ASSERT_TRUE(s.WaitForRow(25, "NONAME.RPF")) << s.ScreenText();
  s.WaitForQuiet(300);
  EXPECT_EQ(s.Screen(), before) << s.ScreenText();
  s.SendKeys({"Escape", "F", "Q"});
  EXPECT_EQ(s.WaitForExit(), 0);
}

}  // namespace
