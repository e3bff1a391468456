#include "L_RPF3/platform/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "L_RPF3/errors.h"
#include "L_RPF3/paths.h"

extern char** environ;

namespace {

// Writes all of text, going on after short writes and interruptions.
int WriteAll(int fd, const std::string& text, const std::string& path) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return ErrorFromErrno(errno, path);
    done += static_cast<size_t>(n);
  }
  return 0;
}

// RZ5270_PRINTER: a file (created when missing) or device, appended to.
class FilePrinter : public Printer {
 public:
  std::string path;
  // Opened without waiting, so that a pipe nobody reads gives an error
  // instead of hanging the program; the lines are then written blocking.
  int Open() override {
    fd_ = ::open(ResolvePath(path).c_str(),
                 O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd_ < 0) return ErrorFromErrno(errno, path);
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    return 0;
  }
  int WriteLine(const std::string& line) override { return WriteAll(fd_, line + "\n", path); }
  int Close() override {
    int r = ::close(fd_) < 0 ? ErrorFromErrno(errno, path) : 0;
    fd_ = -1;
    return r;
  }

 private:
  int fd_ = -1;
};

// The print spooler lp, fed through a pipe. Its own messages would spoil
// the full-screen display, so its output goes to /dev/null. A reader that
// goes away must give an error number, not end the program: SIGPIPE is
// ignored while the printout runs.
class SpoolerPrinter : public Printer {
 public:
  int Open() override {
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) < 0) return ErrorFromErrno(errno);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    char name[] = "lp";
    char* argv[] = {name, nullptr};
    int r = posix_spawnp(&pid_, "lp", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[0]);
    if (r != 0) {
      ::close(pipeEnds[1]);
      return ErrorNumber::DeviceUnavailable;
    }
    fd_ = pipeEnds[1];
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &oldPipe_);
    return 0;
  }
  int WriteLine(const std::string& line) override { return WriteAll(fd_, line + "\n", ""); }
  int Close() override {
    ::close(fd_);
    fd_ = -1;
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    sigaction(SIGPIPE, &oldPipe_, nullptr);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return 0;
    // 127 is how a spawner reports a program it could not run.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return ErrorNumber::DeviceUnavailable;
    return ErrorNumber::DeviceIOError;
  }

 private:
  pid_t pid_ = -1;
  int fd_ = -1;
  struct sigaction oldPipe_ {};
};

// Chooses at each printout, so the environment in force then decides.
class SystemPrinter : public Printer {
 public:
  int Open() override {
    const char* path = std::getenv("RZ5270_PRINTER");
    if (path && *path) {
      file_.path = path;
      current_ = &file_;
    } else {
      current_ = &spooler_;
    }
    return current_->Open();
  }
  int WriteLine(const std::string& line) override { return current_->WriteLine(line); }
  int Close() override { return current_->Close(); }

 private:
  FilePrinter file_;
  SpoolerPrinter spooler_;
  Printer* current_ = &spooler_;
};

SystemPrinter systemPrinter;
Printer* active = nullptr;

}  // namespace

Printer& ActivePrinter() {
  return active ? *active : systemPrinter;
}

void UsePrinter(Printer* printer) {
  active = printer;
}
