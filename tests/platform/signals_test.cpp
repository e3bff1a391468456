// SPDX-License-Identifier: GPL-3.0-or-later
// The end of the program under signals that come close together: a child
// takes the handlers with unsaved edits published, and the parent sends the
// signals.
#include "platform/signals.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "core/archive.h"
#include "core/errors.h"
#include "core/unsaved_copy.h"
#include "tests/support/ending_signals.h"
#include "tests/support/temp_dir.h"

namespace {
const std::string Loaded = "15420001\r\n0000105A69\r\n";
const std::string Edited = "15420001\r\n0000105A6A\r\n";

// A child with the program's handlers, edits unsaved and the archive in
// archive, standard error into errors; it waits for signals until one
// ends it. Runs step there first, once it is ready.
class EndingChild {
 public:
  EndingChild(
      const std::string& archive, const std::string& errors,
      const std::function<void()>& step = [] {}) {
    int ready[2];
    if (pipe(ready) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      const int none = open("/dev/null", O_RDWR);
      const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(none, STDIN_FILENO);
      dup2(none, STDOUT_FILENO);
      dup2(err, STDERR_FILENO);
      ResetErrorState();
      PrepareUnsavedCopy(ArchivePlace{false, archive, ""});
      TakeUnsavedBaseline(Loaded);
      PublishUnsavedText(Edited, "NONAME.RPF");
      SetLastWords(KeepUnsavedCopy);
      TakeTerminalSignals(termios{}, termios{}, {"", ""});
      if (write(ready[1], "r", 1) != 1) _exit(1);
      step();
      for (;;) pause();
    }
    close(ready[1]);
    char byte;
    if (pid_ > 0 && read(ready[0], &byte, 1) != 1) pid_ = -1;
    close(ready[0]);
  }
  ~EndingChild() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  pid_t Pid() const { return pid_; }
  // The raw wait status once the child has ended.
  int Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }

 private:
  pid_t pid_ = -1;
};

std::vector<std::string> CopiesIn(const std::string& archive) {
  std::vector<std::string> texts;
  for (const ArchiveEntry& entry : ListArchive(archive)) texts.push_back(ReadWholeFile(entry.Path));
  return texts;
}

void BusyWait(int microseconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(microseconds);
  while (std::chrono::steady_clock::now() < until) {
  }
}

// A crash signal close behind SIGTERM waits until the copy of unsaved edits
// is complete, then ends the program: each round sends it at another
// moment of the end.
TEST(SignalsTest, ACrashSignalDuringTheEndStillLeavesOneCompleteCopy) {
  TempDir dir;
  for (int crash : {SIGSEGV, SIGABRT}) {
    SCOPED_TRACE(sigabbrev_np(crash));
    int lost = 0;
    for (int round = 0; round < 60; ++round) {
      const std::string archive = dir / (std::string(sigabbrev_np(crash)) + std::to_string(round));
      EndingChild child(archive, dir / "errors");
      ASSERT_GT(child.Pid(), 0);
      kill(child.Pid(), SIGTERM);
      BusyWait(round * 1000 / 60);
      kill(child.Pid(), crash);
      const int status = child.Wait();
      EXPECT_TRUE(WIFEXITED(status) ? WEXITSTATUS(status) == 0 : WTERMSIG(status) == crash);
      if (CopiesIn(archive) != std::vector<std::string>{Edited}) ++lost;
    }
    EXPECT_EQ(lost, 0) << "rounds without one complete copy";
  }
}

// Every signal that would end the program keeps the unsaved edits on its
// way out: status 0, or for a crash the signal's own end; SIGPIPE and
// SIGXFSZ end nothing.
TEST(SignalsTest, EverySignalThatWouldEndTheProgramKeepsTheCopy) {
  TempDir dir;
  for (const EndingSignal& c : EndingSignals) {
    SCOPED_TRACE(sigabbrev_np(c.Signal));
    const std::string archive = dir / sigabbrev_np(c.Signal);
    EndingChild child(archive, dir / "errors");
    ASSERT_GT(child.Pid(), 0);
    kill(child.Pid(), SIGPIPE);
    kill(child.Pid(), SIGXFSZ);
    kill(child.Pid(), c.Signal);
    const int status = child.Wait();
    if (c.Crash) {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.Signal) << status;
    } else {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    EXPECT_EQ(CopiesIn(archive), std::vector<std::string>{Edited});
    EXPECT_EQ(
        ReadWholeFile(dir / "errors").rfind("rz5270: unsaved changes to NONAME.RPF kept in ", 0),
        0u);
  }
}

// While the last words run, SIGALRM is their bound: a second on, a file
// system that hangs is said and the program ends at once, as SIGALRM's
// default action ended it.
TEST(SignalsTest, TheLastWordsAreBoundedByASecond) {
  TempDir dir;
  const auto start = std::chrono::steady_clock::now();
  EndingChild child(dir / "archive", dir / "errors", [] {
    StartAlarmBound("the archive did not answer\n");
    for (;;) pause();  // as a file system that hangs
  });
  ASSERT_GT(child.Pid(), 0);
  const int status = child.Wait();
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGALRM) << status;
  EXPECT_GE(took, std::chrono::milliseconds(900));
  EXPECT_LT(took, std::chrono::seconds(3));
  EXPECT_EQ(ReadWholeFile(dir / "errors"), "the archive did not answer\n");
  EXPECT_TRUE(CopiesIn(dir / "archive").empty());
}
}  // namespace
