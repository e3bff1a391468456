// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/signal_path.h"

#include <limits.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>

namespace {
struct Published {
  volatile sig_atomic_t PortFd = -1;
  // Written before the descriptor is published, like the name below.
  volatile sig_atomic_t HasSerial = 0;
  serial_struct Serial = {};
  // Written with the flag down, so a handler never sees half a name.
  volatile sig_atomic_t HasTemporary = 0;
  char Temporary[PATH_MAX] = {};
};
Published Undo;
}  // namespace

void PublishClonePort(int fd, const serial_struct* restore) {
  Undo.PortFd = -1;
  Undo.HasSerial = 0;
  if (restore) {
    Undo.Serial = *restore;
    Undo.HasSerial = 1;
  }
  // The settings are in place before a handler can see the descriptor.
  std::atomic_signal_fence(std::memory_order_seq_cst);
  Undo.PortFd = fd;
}

void PublishTemporaryFile(const char* path) {
  Undo.HasTemporary = 0;
  if (path == nullptr || std::strlen(path) >= sizeof Undo.Temporary) return;
  std::strcpy(Undo.Temporary, path);
  Undo.HasTemporary = 1;
}

void UndoPublished() {
  const int fd = Undo.PortFd;
  if (fd >= 0) {
    ioctl(fd, TIOCNXCL);
    if (Undo.HasSerial) ioctl(fd, TIOCSSERIAL, &Undo.Serial);
    close(fd);
    Undo.PortFd = -1;
  }
  if (Undo.HasTemporary) {
    unlink(Undo.Temporary);
    Undo.HasTemporary = 0;
  }
}
