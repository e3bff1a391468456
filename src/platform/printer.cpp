// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/clock.h"
#include "platform/services.h"
#include "platform/write_all.h"

extern char** environ;

PrinterState Printing;

namespace {

// Milliseconds for poll from seconds left, at least 1 while any is left.
int PollMilliseconds(double seconds) {
  return seconds <= 0 ? 0 : static_cast<int>(std::ceil(seconds * 1000.0));
}

// Waits until fd is ready for events or seconds have passed; false when the
// time ran out.
bool WaitReady(int fd, short events, double seconds) {
  Clock& clock = *Services.Clock;
  const double end = clock.Seconds() + seconds;
  for (;;) {
    pollfd p{fd, events, 0};
    const int n = ::poll(&p, 1, PollMilliseconds(end - clock.Seconds()));
    if (n > 0) return true;
    if (n == 0) return false;
    if (errno != EINTR) return true;  // the next call reports the fault
  }
}

// Writes all of text to a descriptor opened without waiting, so that a
// printer that stops taking bytes cannot hold the program: each stretch
// with no byte taken may last Printing.IdleSeconds, then 24.
int WriteText(int fd, const std::string& text) {
  const int error =
      WriteAll(fd, text, [fd] { return WaitReady(fd, POLLOUT, Printing.IdleSeconds); });
  return error == EAGAIN ? ETIMEDOUT : error;
}

// Printing.Path: a file (created when missing) or device, appended to.
class FilePrinter : public Printer {
 public:
  // Opened without waiting, so that a pipe nobody reads gives an error
  // instead of hanging the program.
  int Open() override {
    fd_ = ::open(Printing.ResolveName(Printing.Path).c_str(),
                 O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC | O_NONBLOCK, 0666);
    return fd_ < 0 ? errno : 0;
  }
  int WriteLine(const std::string& line) override { return WriteText(fd_, line + "\n"); }
  int Close() override {
    int r = ::close(fd_) < 0 ? errno : 0;
    fd_ = -1;
    return r;
  }

 private:
  int fd_ = -1;
};

// Waits up to seconds for the child pid to end and reaps it; one that has
// not ended by then is killed. Returns false on a time-out.
bool ReapWithin(pid_t pid, double seconds, int& status) {
  const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  bool ended = true;
  if (pidfd >= 0) {  // without pidfds (before Linux 5.3) the wait is plain
    ended = WaitReady(pidfd, POLLIN, seconds);
    ::close(pidfd);
  }
  if (!ended) ::kill(pid, SIGKILL);
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return ended;
}

// The print spooler lp, fed through a pipe. Its own messages would spoil
// the full-screen display, so its output goes to /dev/null.
class SpoolerPrinter : public Printer {
 public:
  int Open() override {
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) < 0) return errno;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // lp gets SIGPIPE and SIGXFSZ as any program does, though the printout
    // and the program ignore them.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t byDefault;
    sigemptyset(&byDefault);
    sigaddset(&byDefault, SIGPIPE);
    sigaddset(&byDefault, SIGXFSZ);
    posix_spawnattr_setsigdefault(&attributes, &byDefault);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    char name[] = "lp";
    char* argv[] = {name, nullptr};
    int r = posix_spawnp(&pid_, "lp", &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[0]);
    if (r != 0) {
      ::close(pipeEnds[1]);
      return ENODEV;
    }
    fd_ = pipeEnds[1];
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);  // our end only
    failed_ = false;
    return 0;
  }
  int WriteLine(const std::string& line) override {
    const int r = WriteText(fd_, line + "\n");
    failed_ = failed_ || r != 0;
    return r;
  }
  // After a failed line the printout is over: lp is not waited for.
  int Close() override {
    ::close(fd_);
    fd_ = -1;
    int status = 0;
    if (!ReapWithin(pid_, failed_ ? 0 : Printing.SpoolerSeconds, status)) return ETIMEDOUT;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return 0;
    // 127 is how a spawner reports a program it could not run.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return ENODEV;
    return EIO;
  }

 private:
  pid_t pid_ = -1;
  int fd_ = -1;
  bool failed_ = false;
};

// Chooses by Printing.Path at each printout. A reader that goes away (a
// FIFO's, lp's) must give an error number, not end the program: SIGPIPE is
// ignored while the printout runs, and the write fails with EPIPE instead.
class FileOrSpoolerPrinter : public Printer {
 public:
  int Open() override {
    current_ = Printing.Path.empty() ? static_cast<Printer*>(&spooler_) : &file_;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &oldPipe_);
    const int r = current_->Open();
    if (r) sigaction(SIGPIPE, &oldPipe_, nullptr);
    return r;
  }
  int WriteLine(const std::string& line) override { return current_->WriteLine(line); }
  int Close() override {
    const int r = current_->Close();
    sigaction(SIGPIPE, &oldPipe_, nullptr);
    return r;
  }

 private:
  FilePrinter file_;
  SpoolerPrinter spooler_;
  Printer* current_ = &spooler_;
  struct sigaction oldPipe_ {};
};

}  // namespace

void SetUpPrinter() {
  const char* path = std::getenv("RZ5270_PRINTER");
  Printing.Path = path ? path : "";
  if (Printing.Path.empty() || Printing.Path[0] == '/') return;
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(Printing.Path, error);
  if (!error) Printing.Path = absolute.string();
}

Printer& SystemPrinter() {
  static FileOrSpoolerPrinter printer;
  return printer;
}
