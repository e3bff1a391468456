// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/serial_device.h"

#include <errno.h>
#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>

#include "platform/signal_path.h"

namespace {
// How long a send may wait for room in the output queue before the line
// counts as failed: far more than a frame needs at 1200 baud.
constexpr int SendLimitMs = 2000;
// The most taken from the device in one read.
constexpr size_t ReadChunk = 1024;

speed_t BaudCode(int baud) {
  switch (baud) {
    case 300:
      return B300;
    case 600:
      return B600;
    case 1200:
      return B1200;
    case 2400:
      return B2400;
    case 4800:
      return B4800;
    case 9600:
      return B9600;
    case 19200:
      return B19200;
    default:
      return B0;
  }
}

class TermiosDevice : public SerialDevice {
 public:
  int Open(const std::string& path, int baud) override {
    Close();
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno;
    // Published at once: a signal from here on releases the device.
    PublishClonePort(fd);
    int error = SetUp(fd, baud);
    if (error != 0) {
      ioctl(fd, TIOCNXCL);
      PublishClonePort(-1);
      ::close(fd);
      return error;
    }
    fd_ = fd;
    AskLowLatency();
    return 0;
  }

  int Discard() override {
    if (fd_ < 0) return EBADF;
    tcflush(fd_, TCIFLUSH);
    std::string dropped;
    return Take(dropped, ReadChunk);
  }

  int Send(const std::string& bytes) override {
    if (fd_ < 0) return EBADF;
    size_t done = 0;
    while (done < bytes.size()) {
      ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
      if (n > 0) {
        done += static_cast<size_t>(n);
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else if (n < 0 && errno == EAGAIN) {
        // The output queue is full: wait for room, in the system.
        pollfd out{fd_, POLLOUT, 0};
        if (poll(&out, 1, SendLimitMs) <= 0 || (out.revents & (POLLERR | POLLHUP | POLLNVAL)))
          return EIO;
      } else {
        return EIO;
      }
    }
    return 0;
  }

  int Take(std::string& bytes, size_t limit) override {
    if (fd_ < 0) return EBADF;
    char buffer[ReadChunk];
    for (size_t taken = 0; taken < limit;) {
      ssize_t n = ::read(fd_, buffer, std::min(sizeof buffer, limit - taken));
      if (n > 0) {
        taken += static_cast<size_t>(n);
        bytes.append(buffer, static_cast<size_t>(n));
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else if (n < 0 && errno == EAGAIN) {
        return 0;
      } else {
        // End of file on a terminal device means the line hung up (an
        // adapter pulled out, the other end of a pseudo-terminal closed).
        return EIO;
      }
    }
    return 0;
  }

  bool Wait(int keyDescriptor, int timeoutMs) override {
    pollfd fds[2] = {{fd_, POLLIN, 0}, {keyDescriptor, POLLIN, 0}};
    int count = keyDescriptor >= 0 ? 2 : 1;
    if (poll(fds, static_cast<nfds_t>(count), timeoutMs < 0 ? 0 : timeoutMs) <= 0) return false;
    return count == 2 && (fds[1].revents & POLLIN);
  }

  void Close() override {
    if (fd_ < 0) return;
    // Output still queued is dropped: a transfer ends only after the echo
    // of its last frame, or on a fault where nothing more matters.
    tcflush(fd_, TCIOFLUSH);
    // The exclusive mode belongs to the device, not to this descriptor: it
    // would outlive the close while another holds the device open (the far
    // end of a pseudo-terminal) and lock out the next transfer.
    ioctl(fd_, TIOCNXCL);
    if (lowLatencyAsked_) ioctl(fd_, TIOCSSERIAL, &savedSerial_);
    lowLatencyAsked_ = false;
    PublishClonePort(-1);
    ::close(fd_);
    fd_ = -1;
  }

 private:
  // Locks the device against other programs and sets the line parameters.
  // 0 or the system's error code.
  static int SetUp(int fd, int baud) {
    if (!isatty(fd)) return ENOTTY;
    // A lock held elsewhere is a device in use, as an exclusive one is.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) return errno == EWOULDBLOCK ? EBUSY : errno;
    ioctl(fd, TIOCEXCL);
    termios line{};
    if (tcgetattr(fd, &line) != 0) return errno;
    cfmakeraw(&line);
    line.c_cflag &= ~static_cast<tcflag_t>(CSTOPB | PARENB | CRTSCTS | CSIZE);
    line.c_cflag |= CS8 | CLOCAL | CREAD;
    line.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    // With at least one byte asked for, a read of an empty queue reports
    // EAGAIN and a read of 0 bytes means end of file (the line hung up).
    line.c_cc[VMIN] = 1;
    line.c_cc[VTIME] = 0;
    speed_t speed = BaudCode(baud);
    if (speed == B0) return EINVAL;
    cfsetispeed(&line, speed);
    cfsetospeed(&line, speed);
    if (tcsetattr(fd, TCSANOW, &line) != 0) return errno;
    // Pseudo-terminals have no modem lines; that is no fault.
    int lines = TIOCM_DTR | TIOCM_RTS;
    ioctl(fd, TIOCMBIS, &lines);
    return 0;
  }

  // A USB serial adapter may hold received bytes up to its latency timer
  // (16 ms on common chips), which every echo the write waits for would
  // pay. Drivers without the setting (pseudo-terminals) are left as they
  // are; the setting is put back on close, or by a signal that ends the
  // program.
  void AskLowLatency() {
    serial_struct serial{};
    if (ioctl(fd_, TIOCGSERIAL, &serial) != 0 || (serial.flags & ASYNC_LOW_LATENCY)) return;
    savedSerial_ = serial;
    // Published first, so that no signal comes between the change and the
    // means of undoing it.
    PublishClonePort(fd_, &savedSerial_);
    serial.flags |= ASYNC_LOW_LATENCY;
    lowLatencyAsked_ = ioctl(fd_, TIOCSSERIAL, &serial) == 0;
    if (!lowLatencyAsked_) PublishClonePort(fd_);
  }

  int fd_ = -1;
  bool lowLatencyAsked_ = false;
  serial_struct savedSerial_{};
};

}  // namespace

SerialDevice& SystemSerialDevice() {
  static TermiosDevice device;
  return device;
}
