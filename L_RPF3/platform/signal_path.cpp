/*
 * Records the open port and temporary file in static storage, so that a signal handler ending the
 * program can undo both without allocating memory.
 */
#include "L_RPF3/platform/signal_path.h"

#include <limits.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

namespace {
struct Published {
  volatile sig_atomic_t PortFd = -1;
  // Written with the flag down, so a handler never sees half a name.
  volatile sig_atomic_t HasTemporary = 0;
  char Temporary[PATH_MAX] = {};
};
Published Undo;
}  // namespace

void PublishClonePort(int fd) {
  Undo.PortFd = fd;
}

void PublishTemporaryFile(const char* path) {
  Undo.HasTemporary = 0;
  // A name too long for the buffer is not cut but left unpublished.
  if (path == nullptr || std::strlen(path) >= sizeof Undo.Temporary) return;
  std::strcpy(Undo.Temporary, path);
  Undo.HasTemporary = 1;
}

void UndoPublished() {
  const int fd = Undo.PortFd;
  if (fd >= 0) {
    // Ends the port's exclusive use while the descriptor is still open.
    ioctl(fd, TIOCNXCL);
    close(fd);
    Undo.PortFd = -1;
  }
  if (Undo.HasTemporary) {
    unlink(Undo.Temporary);
    Undo.HasTemporary = 0;
  }
}
