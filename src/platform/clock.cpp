// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/clock.h"

#include <errno.h>
#include <time.h>

namespace {
class MonotonicClock : public Clock {
 public:
  double Seconds() override {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
  }
  void Sleep(int milliseconds) override {
    if (milliseconds <= 0) return;
    timespec pause{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
    // A signal may cut the pause short; the rest is slept again.
    while (clock_nanosleep(CLOCK_MONOTONIC, 0, &pause, &pause) == EINTR) {
    }
  }
};
}  // namespace

Clock& SystemClock() {
  static MonotonicClock clock;
  return clock;
}
