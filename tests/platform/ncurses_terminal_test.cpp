// SPDX-License-Identifier: GPL-3.0-or-later
// The real terminal on a pseudo-terminal: a child process takes the pty
// as its terminal and reports every key it reads; the parent types bytes
// and reads what the child shows.
#include "platform/curses/ncurses_terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/services.h"
#include "tests/support/ending_signals.h"
#include "tui/keyboard.h"
#include "tui/program_state.h"
#include "tui/screen.h"
#include "tui/windows.h"

namespace {
using Clock = std::chrono::steady_clock;

std::string Hex(const std::string& key) {
  static const char Digits[] = "0123456789abcdef";
  std::string text;
  for (unsigned char c : key) {
    text += Digits[c >> 4];
    text += Digits[c & 15];
  }
  return text;
}

// Runs in the child: shows a frame, then reports keys (hex per line) and
// size changes ("size COLSxROWS"; "s" hands the terminal over for a moment) on the report pipe
// until the key "q". Like GetKey it throws the type-ahead away before each wait; the key "d" keeps
// it busy for a moment first, the key "b" redraws without a pause until the next key.
[[noreturn]] void ChildMain(int report) {
  SetEndProgramHandler([](int status) { _exit(status); });
  if (!CheckTerminal().empty()) _exit(1);
  Terminal* term = StartTerminal();
  if (!term) _exit(3);
  ResetConsole();
  Services.Terminal = term;
  Console.ColourDisplay = term->HasColours() ? 1 : 0;
  DrawFrame(2, 2, 4, 10);
  Locate(3, 4);
  SetColours(0, 15);
  WriteText("HI");
  SetColours(15, 7);  // a highlighted menu item's hot letter
  WriteText("K");
  // A key is reported once the next wait has begun (after the type-ahead
  // is gone), so the parent never types into a busy moment by accident.
  std::string pending;
  auto send = [&](const std::string& text) {
    if (write(report, text.data(), text.size()) < 0) _exit(4);
  };
  for (;;) {
    term->DiscardTypeAhead();
    UpdateTerminal();
    send(pending);
    const std::string key = term->ReadKey(-1);
    if (key.empty()) {
      int cols = 0, rows = 0;
      term->Measure(cols, rows);
      pending = "size " + std::to_string(cols) + "x" + std::to_string(rows) + "\n";
    } else {
      pending = Hex(key) + "\n";
    }
    if (key == "q") break;
    if (key == "d") {  // reported at once: the keys typed next meet a busy program
      send(pending);
      pending.clear();
      usleep(300 * 1000);
    }
    if (key == "b") {  // reported at once, then the screen changes without a pause until a key
      send(pending);
      pending.clear();
      std::string next;
      for (int i = 0; (next = term->ReadKey(0)).empty(); ++i) {
        Locate(3, 4);
        WriteText(i % 2 ? "HI" : "ho");
        UpdateTerminal();
      }
      pending = Hex(next) + "\n";
    }
    if (key == "s") {  // the shell's turn: normal mode until it is done
      term->Suspend();
      struct termios mode {};
      tcgetattr(STDIN_FILENO, &mode);
      pending += (mode.c_lflag & ICANON) ? "cooked\n" : "raw\n";
      term->Resume();
    }
  }
  send(pending);
  StopTerminal();
  _exit(0);
}

class PtyTerminalTest : public ::testing::Test {
 protected:
  void Start(const char* locale = "C.UTF-8", const char* noColour = nullptr,
             const char* termName = "xterm-256color", bool expectFrame = true, int cols = 80,
             int rows = 25) {
    Master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(Master, 0);
    ASSERT_EQ(grantpt(Master), 0);
    ASSERT_EQ(unlockpt(Master), 0);
    const std::string slaveName = ptsname(Master);
    struct winsize size {};
    size.ws_col = static_cast<unsigned short>(cols);
    size.ws_row = static_cast<unsigned short>(rows);
    ioctl(Master, TIOCSWINSZ, &size);
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    Child = fork();
    ASSERT_GE(Child, 0);
    if (Child == 0) {
      close(pipeFds[0]);
      setsid();
      const int slave = open(slaveName.c_str(), O_RDWR);
      if (slave < 0) _exit(2);
      ioctl(slave, TIOCSCTTY, 0);
      dup2(slave, 0);
      dup2(slave, 1);
      setenv("TERM", termName, 1);
      setenv("LC_ALL", locale, 1);
      if (noColour)
        setenv("NO_COLOR", noColour, 1);
      else
        unsetenv("NO_COLOR");
      ChildMain(pipeFds[1]);
    }
    close(pipeFds[1]);
    Report = pipeFds[0];
    Slave = open(slaveName.c_str(), O_RDWR | O_NOCTTY);
    if (expectFrame) {
      ASSERT_TRUE(WaitForOutput("HI"));
    }
  }

  void TearDown() override {
    if (Child > 0) {
      kill(Child, SIGKILL);
      waitpid(Child, nullptr, 0);
    }
    for (int* fd : {&Master, &Slave, &Report}) {
      if (*fd >= 0) close(*fd);
      *fd = -1;
    }
    Child = -1;
    reportOpen_ = true;
    Shown.clear();
    Reported.clear();
  }

  void Type(const std::string& bytes) {
    ASSERT_EQ(write(Master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  // Reads the pty and the report pipe until the report holds a full line
  // (returned without its line end), or 3 seconds pass ("" then).
  std::string NextReport() {
    const auto deadline = Clock::now() + std::chrono::seconds(3);
    for (;;) {
      const size_t end = Reported.find('\n');
      if (end != std::string::npos) {
        std::string line = Reported.substr(0, end);
        Reported.erase(0, end + 1);
        return line;
      }
      if (!Pump(deadline) && Clock::now() >= deadline) return "";
    }
  }

  bool WaitForOutput(const std::string& text) {
    const auto deadline = Clock::now() + std::chrono::seconds(3);
    while (Shown.find(text) == std::string::npos)
      if (!Pump(deadline) && Clock::now() >= deadline) return false;
    return true;
  }

  // Waits for the child's exit status (or -1 after 3 seconds).
  int ExitStatus() {
    const auto deadline = Clock::now() + std::chrono::seconds(3);
    while (Clock::now() < deadline) {
      int status = 0;
      if (waitpid(Child, &status, WNOHANG) == Child) {
        Child = -1;
        // What it wrote last may still wait in the pty.
        while (Pump(Clock::now() + std::chrono::milliseconds(50))) {
        }
        EndedBy = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      Pump(Clock::now() + std::chrono::milliseconds(20));
    }
    return -1;
  }

  // Waits (reading what the child shows meanwhile) until the child has
  // stopped: false when it has not within a second.
  bool WaitForStop() {
    const auto deadline = Clock::now() + std::chrono::seconds(1);
    while (Clock::now() < deadline) {
      int status = 0;
      if (waitpid(Child, &status, WUNTRACED | WNOHANG) == Child) return WIFSTOPPED(status);
      Pump(Clock::now() + std::chrono::milliseconds(5));
    }
    return false;
  }

  bool SlaveIsCooked() {
    struct termios mode {};
    if (tcgetattr(Slave, &mode) != 0) return false;
    return (mode.c_lflag & ICANON) && (mode.c_lflag & ECHO) && (mode.c_lflag & ISIG);
  }

  std::string Shown;
  int EndedBy = 0;  // the signal that ended the child, once ExitStatus saw it end
  int Master = -1, Slave = -1, Report = -1;
  pid_t Child = -1;
  std::string Reported;

 private:
  // Reads what the pty and the report pipe hold, waiting until deadline at
  // most; false when nothing came.
  bool Pump(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    struct pollfd fds[2] = {{Master, POLLIN, 0}, {reportOpen_ ? Report : -1, POLLIN, 0}};
    if (poll(fds, 2, static_cast<int>(left)) <= 0) return false;
    char buffer[4096];
    bool got = false;
    if (fds[0].revents & POLLIN) {
      const ssize_t n = read(Master, buffer, sizeof buffer);
      if (n > 0) Shown.append(buffer, static_cast<size_t>(n));
      got = n > 0;
    }
    if (fds[1].revents & (POLLIN | POLLHUP)) {
      const ssize_t n = read(Report, buffer, sizeof buffer);
      if (n > 0) Reported.append(buffer, static_cast<size_t>(n));
      reportOpen_ = n > 0;
      got = got || n > 0;
    }
    return got;
  }
  bool reportOpen_ = true;
};

TEST_F(PtyTerminalTest, RawKeysInPcFormAndBoxCharactersInUtf8) {
  Start();
  EXPECT_NE(Shown.find("\xe2\x94\x8c"), std::string::npos);  // the frame's corner
  struct Case {
    std::string Bytes, Key;
  } cases[] = {
      {"\x1b[A", Key::Up},   {"\x1bOB", Key::Down},
      {"\x03", "\x03"},      {"\r", "\r"},
      {"\x7f", "\b"},        {"\x13", "\x13"},
      {"\x11", "\x11"},      {"\x1a", "\x1a"},
      {"\x1b[3~", Key::Del}, {"\x1b[1;5C", Key::CtrlRight},
      {"\xc3\xa9", "\x82"},
  };
  for (const auto& c : cases) {
    Type(c.Bytes);
    EXPECT_EQ(NextReport(), Hex(c.Key)) << Hex(c.Bytes);
  }
  // A lone Esc comes through on its own after the short wait.
  const auto sent = Clock::now();
  Type("\x1b");
  EXPECT_EQ(NextReport(), Hex(Key::Esc));
  EXPECT_LT(Clock::now() - sent, std::chrono::milliseconds(500));
  Type("\x1b[99;9~z");  // names no key: dropped
  EXPECT_EQ(NextReport(), Hex("z"));
  EXPECT_FALSE(SlaveIsCooked());
  Type("q");
  EXPECT_EQ(NextReport(), Hex("q"));
  EXPECT_EQ(ExitStatus(), 0);
  EXPECT_TRUE(SlaveIsCooked());
  EXPECT_NE(Shown.find("\x1b[?1049l"), std::string::npos);  // back from the full screen
}

TEST_F(PtyTerminalTest, KeysTypedWhileBusyAreLostKeysSentTogetherAreKept) {
  Start();
  Type("abc\x1b[A");
  for (const std::string& key : {std::string("a"), std::string("b"), std::string("c"), Key::Up})
    EXPECT_EQ(NextReport(), Hex(key));
  Type("d");
  EXPECT_EQ(NextReport(), Hex("d"));
  Type("xy\x1b[B");  // while the child is busy
  usleep(600 * 1000);
  Type("z");
  EXPECT_EQ(NextReport(), Hex("z"));
}

TEST_F(PtyTerminalTest, SuspendHandsTheTerminalOverAndResumeTakesItBack) {
  Start();
  Shown.clear();
  Type("s");
  EXPECT_EQ(NextReport(), Hex("s"));
  EXPECT_EQ(NextReport(), "cooked");
  Type("\x1b[A");  // raw again: the sequence arrives as a key, the screen comes back
  EXPECT_EQ(NextReport(), Hex(Key::Up));
  EXPECT_FALSE(SlaveIsCooked());
  const size_t left = Shown.find("\x1b[?1049l"), back = Shown.find("\x1b[?1049h");
  EXPECT_NE(left, std::string::npos);
  EXPECT_NE(back, std::string::npos);
  EXPECT_LT(left, back);
  EXPECT_NE(Shown.find("HI", back), std::string::npos);
}

TEST_F(PtyTerminalTest, ResizeEndsTheWaitAndIsMeasured) {
  Start();
  struct winsize size {};
  size.ws_col = 100;
  size.ws_row = 30;
  ASSERT_EQ(ioctl(Slave, TIOCSWINSZ, &size), 0);
  EXPECT_EQ(NextReport(), "size 100x30");
  Type("a");
  EXPECT_EQ(NextReport(), Hex("a"));
}

// Below 80 x 24 the window shows why instead of the picture, broken between
// words where it is narrower; curses is never given less than 2 x 2.
TEST_F(PtyTerminalTest, ATooSmallWindowShowsTheSizeMessageUntilItFitsAgain) {
  Start();
  const auto resize = [&](int cols, int rows) {
    struct winsize size {};
    size.ws_col = static_cast<unsigned short>(cols);
    size.ws_row = static_cast<unsigned short>(rows);
    ASSERT_EQ(ioctl(Slave, TIOCSWINSZ, &size), 0);
    EXPECT_EQ(NextReport(), "size " + std::to_string(cols) + "x" + std::to_string(rows));
  };
  Shown.clear();
  resize(79, 30);
  EXPECT_TRUE(WaitForOutput("rz5270: the terminal must be at least 80 columns by 24 rows"));
  resize(30, 10);
  EXPECT_TRUE(WaitForOutput("rz5270: the terminal must be"));
  EXPECT_TRUE(WaitForOutput("at least 80 columns by 24"));
  for (const auto& [cols, rows] : {std::pair{1, 1}, std::pair{1, 30}, std::pair{80, 1}})
    resize(cols, rows);
  Shown.clear();
  resize(80, 24);
  EXPECT_TRUE(WaitForOutput("HI"));
  Type("a");
  EXPECT_EQ(NextReport(), Hex("a"));
}

TEST_F(PtyTerminalTest, StopGivesTheTerminalBackAndContinueTakesItAgain) {
  Start();
  Shown.clear();
  kill(Child, SIGTSTP);
  int status = 0;
  ASSERT_EQ(waitpid(Child, &status, WUNTRACED), Child);
  EXPECT_TRUE(WIFSTOPPED(status));
  EXPECT_TRUE(SlaveIsCooked());
  EXPECT_TRUE(WaitForOutput("\x1b[?1049l"));
  Shown.clear();
  kill(Child, SIGCONT);
  EXPECT_EQ(NextReport(), "size 80x25");
  EXPECT_TRUE(WaitForOutput("HI"));  // the whole picture again
  EXPECT_NE(Shown.find("\x1b[?1049h"), std::string::npos);
  EXPECT_FALSE(SlaveIsCooked());
  Type("\x1b[A");
  EXPECT_EQ(NextReport(), Hex(Key::Up));
}

// A stop sent while the screen is being updated stops the program too:
// none is lost, whatever moment it comes at.
TEST_F(PtyTerminalTest, EveryStopSentWhileTheScreenChangesStopsTheProgram) {
  Start();
  Type("b");
  ASSERT_EQ(NextReport(), Hex("b"));
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    kill(Child, SIGTSTP);
    ASSERT_TRUE(WaitForStop());
    kill(Child, SIGCONT);
  }
  Type("x");
  EXPECT_EQ(NextReport(), Hex("x"));
}

// A terminal that tells no size is measured as curses does: the terminal
// description (80 x 24 for xterm), or LINES and COLUMNS.
TEST_F(PtyTerminalTest, ATerminalWithoutASizeIsMeasuredAsCursesDoes) {
  Start("C.UTF-8", nullptr, "xterm-256color", true, 0, 0);
  Type("z");
  EXPECT_EQ(NextReport(), Hex("z"));
  TearDown();
  setenv("LINES", "20", 1);
  Start("C.UTF-8", nullptr, "xterm-256color", false, 0, 0);
  unsetenv("LINES");
  EXPECT_EQ(ExitStatus(), 1);
  EXPECT_TRUE(SlaveIsCooked());
}

// Every signal that would end the program ends it through one path: the
// terminal given back, then status 0, or for a crash the signal's own end.
TEST_F(PtyTerminalTest, SignalsFromOutsideRestoreTheTerminal) {
  for (const EndingSignal& c : EndingSignals) {
    SCOPED_TRACE(sigabbrev_np(c.Signal));
    Start();
    Shown.clear();
    kill(Child, c.Signal);
    EXPECT_EQ(ExitStatus(), c.Crash ? -1 : 0);
    EXPECT_EQ(EndedBy, c.Crash ? c.Signal : 0);
    EXPECT_TRUE(SlaveIsCooked());
    EXPECT_NE(Shown.find("\x1b[?1049l"), std::string::npos);
    TearDown();
  }
}

// SIGPIPE and SIGXFSZ end nothing: the write that meets them fails instead.
TEST_F(PtyTerminalTest, SigpipeAndSigxfszAreIgnored) {
  Start();
  kill(Child, SIGPIPE);
  kill(Child, SIGXFSZ);
  Type("x");
  EXPECT_EQ(NextReport(), Hex("x"));
  EXPECT_FALSE(SlaveIsCooked());
}

TEST_F(PtyTerminalTest, LineDrawingThroughTheAlternateCharacterSetWithoutUtf8) {
  Start("C");
  // xterm's alternate character set: ESC ( 0, then "l" and "q" for the
  // top-left corner and the line.
  const size_t lineDrawing = Shown.find("\x1b(0");
  ASSERT_NE(lineDrawing, std::string::npos);
  EXPECT_NE(Shown.find("lq", lineDrawing), std::string::npos);
  EXPECT_EQ(Shown.find("\xe2\x94\x8c"), std::string::npos);
}

// "HI" is written in 0 on 15 inside a frame.
TEST_F(PtyTerminalTest, ColoursFollowWhatTheTerminalHas) {
  Start();
  EXPECT_NE(Shown.find("\x1b[30m\x1b[107mHI"), std::string::npos);  // bright background
  TearDown();
  Start("C.UTF-8", nullptr, "xterm");  // 8 colours: the dark form
  EXPECT_NE(Shown.find("\x1b[30m\x1b[47mHI"), std::string::npos) << ::testing::PrintToString(Shown);
  // Bright white on white is bold white on white there, which reads only
  // where bold is bright: black on white, underlined, instead.
  EXPECT_NE(Shown.find("\x1b[30m\x1b[47mK"), std::string::npos) << ::testing::PrintToString(Shown);
  EXPECT_EQ(Shown.find("\x1b[37m\x1b[47mK"), std::string::npos);
  TearDown();
  Start("C.UTF-8", "1");  // NO_COLOR: plain frames, reverse video
  EXPECT_EQ(Shown.find("\x1b[30m"), std::string::npos);
  EXPECT_NE(Shown.find("+-------+"), std::string::npos) << ::testing::PrintToString(Shown);
  EXPECT_NE(Shown.find("7mHI"), std::string::npos) << ::testing::PrintToString(Shown);
}

TEST_F(PtyTerminalTest, ATerminalThatCannotPlaceTheCursorIsNotTaken) {
  Start("C.UTF-8", nullptr, "dumb", false);
  EXPECT_EQ(ExitStatus(), 3);
  EXPECT_TRUE(SlaveIsCooked());
}

TEST(TerminalStartProblem, Cases) {
  EXPECT_EQ(TerminalStartProblem(true, true, 80, 25), "");
  EXPECT_EQ(TerminalStartProblem(true, true, 200, 60), "");
  EXPECT_EQ(TerminalStartProblem(false, true, 80, 25),
            "rz5270: standard input and output must be a terminal");
  EXPECT_EQ(TerminalStartProblem(true, false, 80, 25),
            "rz5270: standard input and output must be a terminal");
  EXPECT_EQ(TerminalStartProblem(true, true, 80, 24), "");
  EXPECT_EQ(TerminalStartProblem(true, true, 79, 25),
            "rz5270: the terminal must be at least 80 columns by 24 rows");
  EXPECT_EQ(TerminalStartProblem(true, true, 80, 23),
            "rz5270: the terminal must be at least 80 columns by 24 rows");
}
}  // namespace
