// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/write_all.h"

#include <unistd.h>

#include <cerrno>

// Repeats write from where the last short one stopped until nothing is left; empty bytes return 0
// without a call.
int WriteAll(int fd, std::string_view bytes, const std::function<bool()>& writable) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes counts as full, since errno says nothing then.
    const bool full = n == 0 || errno == EAGAIN || errno == EWOULDBLOCK;
    if (!full) return errno;
    if (!writable || !writable()) return EAGAIN;
  }
  return 0;
}
