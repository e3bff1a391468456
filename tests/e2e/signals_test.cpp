// SPDX-License-Identifier: GPL-3.0-or-later
// SIGTERM, SIGHUP and SIGINT (and the other signals that end the program
// as they do) sent from outside end the program with status 0 and the
// terminal as it was, wherever the program stands: a clone transfer and the
// Dos shell included (the shell must not stay behind on the terminal).
// SIGXFSZ ends nothing: the write that meets the file-size limit fails.
#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "tests/e2e/sheet_steps.h"
#include "tests/e2e/tmux_session.h"
#include "tests/support/clone_sim.h"
#include "tests/support/temp_dir.h"

namespace {

struct Place {
  const char* Name;
  std::vector<std::string> Keys;  // from the COMMON sheet
  const char* Shown;              // text on the screen once there
};

const Place Places[] = {
    {"table view", {}, "[COMMON]"},
    {"menu", {"Escape", "F"}, " Load "},
    {"file dialog", {"Escape", "F", "L", "Enter"}, "<DIR>"},
};

// The state letter of a process in /proc (S sleeping, T stopped ...).
char State(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() ? stat[close + 2] : '?';
}

bool Stopped(int pid) {
  for (int i = 0; i < 100; ++i) {
    if (State(pid) == 'T') return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// The program started in home with /bin/sh as its shell, and File / Dos
// chosen; the caller waits for the prompt "shell$ ".
std::unique_ptr<TmuxSession> InTheDosShell(const TempDir& home) {
  auto s = std::make_unique<TmuxSession>(
      std::vector<std::string>{},
      TmuxSession::Environment{{"SHELL", "/bin/sh"}, {"PS1", "shell$ "}, {"ENV", ""}}, home.Path(),
      "", false);
  if (s->WaitForRow(25, "NONAME.RPF")) s->SendKeys({"Escape", "F", "D"});
  return s;
}

TEST(SignalsTest, EachEndsTheProgramCleanlyWhereverItStands) {
  for (int signal : {SIGTERM, SIGHUP, SIGINT})
    for (const Place& place : Places) {
      SCOPED_TRACE(std::string(strsignal(signal)) + " in the " + place.Name);
      TmuxSession s;
      ASSERT_TRUE(s.WaitForRow(25, "NONAME.RPF")) << s.ScreenText();
      s.SendKeys(place.Keys);
      ASSERT_TRUE(s.WaitForText(place.Shown)) << s.ScreenText();
      const int pid = s.ProgramPid();
      ASSERT_GT(pid, 0);
      kill(pid, signal);
      EXPECT_EQ(s.WaitForExit(), 0);
      EXPECT_EQ(s.TerminalModesAfter(), s.TerminalModesBefore());
    }
}

TEST(SignalsTest, EachEndsAClonePartWay) {
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(strsignal(signal));
    CloneSim sim({"--pace", RZ5270_BUILD_DIR "/R40_USA.INI"});
    ASSERT_FALSE(sim.Path.empty());
    TmuxSession s({}, {{"RZ5270_COM1", sim.Path}});
    ASSERT_TRUE(s.WaitForRow(25, "NONAME.RPF")) << s.ScreenText();
    s.SendKeys({"Escape", "C", "T"});
    ASSERT_TRUE(s.WaitForRow(25, "Receiving oo")) << s.ScreenText();
    kill(s.ProgramPid(), signal);
    EXPECT_EQ(s.WaitForExit(), 0);
    EXPECT_EQ(s.TerminalModesAfter(), s.TerminalModesBefore());
  }
}

TEST(SignalsTest, InTheDosShellTheShellIsEndedToo) {
  for (int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1}) {
    SCOPED_TRACE(strsignal(signal));
    TempDir home;
    const auto session = InTheDosShell(home);
    TmuxSession& s = *session;
    ASSERT_TRUE(s.WaitForText("shell$")) << s.ScreenText();
    s.Type("echo $PPID $$ > pids\n");
    int program = 0, shell = 0;
    for (int i = 0; i < 100 && shell == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      std::ifstream(home / "pids") >> program >> shell;
    }
    ASSERT_GT(shell, 0);
    kill(program, signal);
    EXPECT_EQ(s.WaitForExit(), 0);
    EXPECT_EQ(s.TerminalModesAfter(), s.TerminalModesBefore());
    EXPECT_TRUE(Gone(shell));
  }
}

// SIGTSTP from outside: the terminal as it was and the program stopped;
// SIGCONT: the program's screen back, working as before.
TEST(SignalsTest, StopAndContinueGiveTheTerminalBackAndTakeItAgain) {
  TmuxSession s;
  ASSERT_TRUE(s.WaitForRow(25, "NONAME.RPF")) << s.ScreenText();
  const int pid = s.ProgramPid();
  kill(pid, SIGTSTP);
  ASSERT_TRUE(Stopped(pid));
  s.WaitForQuiet();
  EXPECT_EQ(s.ScreenText().find("NONAME.RPF"), std::string::npos) << s.ScreenText();
  kill(pid, SIGCONT);
  ASSERT_TRUE(s.WaitForRow(25, "NONAME.RPF")) << s.ScreenText();
  EXPECT_EQ(s.Cells(4, 2, 9), "╔[COMMON]");
  s.SendKeys({"Escape", "F"});
  EXPECT_TRUE(s.WaitForText(" Load ")) << s.ScreenText();
  s.SendKeys({"C-c"});
  EXPECT_EQ(s.WaitForExit(), 0);
  EXPECT_EQ(s.TerminalModesAfter(), s.TerminalModesBefore());
}

// While the shell of File / Dos runs the terminal is the shell's: the two
// signals leave it alone, and the shell still echoes and ends its lines.
TEST(SignalsTest, StopAndContinueDuringTheDosShellLeaveTheShellsTerminal) {
  TempDir home;
  const auto session = InTheDosShell(home);
  TmuxSession& s = *session;
  ASSERT_TRUE(s.WaitForText("shell$")) << s.ScreenText();
  const int pid = s.ProgramPid();
  kill(pid, SIGTSTP);
  kill(pid, SIGCONT);
  s.Type("echo a$((6*7))b\n");
  EXPECT_TRUE(s.WaitForText("a42b")) << s.ScreenText();
  EXPECT_TRUE(s.WaitForText("echo a$((6*7))b")) << s.ScreenText();
  s.Type("exit\n");
  ASSERT_TRUE(s.WaitForRow(25, "NONAME.RPF")) << s.ScreenText();
}

// A save that meets the file-size limit fails with its error, as any
// failed save does, and leaves the old file whole: SIGXFSZ ends nothing.
// The copy of unsaved edits meets the limit too, and says so.
TEST(SignalsTest, ASaveBeyondTheFileSizeLimitFailsAndKeepsTheOldFile) {
  TempDir work;
  const std::string plan = ReadWholeFile(RZ5270_BUILD_DIR "/R40_USA.INI");
  work.WriteFile("boat.rpf", plan);
  TmuxSession s({"-c", "ulimit -f 1 && exec \"$0\" boat.rpf", RZ5270_BINARY}, {}, work.Path(),
                "/bin/sh");
  StartOnMemoryChannels(s);
  s.SendKeys({"Space"});
  ASSERT_TRUE(s.WaitForRow(8, "║  0 ║ WX    1  │")) << s.ScreenText();
  s.SendKeys({"Escape", "F", "S"});
  ASSERT_TRUE(s.WaitForText("FILE: boat.rpf")) << s.ScreenText();
  s.SendKeys({"Enter"});
  EXPECT_TRUE(s.WaitForRow(25, "ERROR: ")) << s.ScreenText();
  EXPECT_EQ(ReadWholeFile(work / "boat.rpf"), plan);
  s.SendKeys({"Escape", "C-c"});
  EXPECT_EQ(s.WaitForExit(), 0);
  EXPECT_NE(s.StandardError().find(std::strerror(EFBIG)), std::string::npos) << s.StandardError();
}
}  // namespace
