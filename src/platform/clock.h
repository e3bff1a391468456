// SPDX-License-Identifier: GPL-3.0-or-later
// The seam to the clock: monotonic seconds for time-outs and pauses, so
// that midnight and clock changes do not matter. Reached as Services.Clock.
#pragma once

#include "platform/services.h"

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since an arbitrary fixed point, with fractions; never goes back.
  virtual double Seconds() = 0;
  // Sleeps about the given number of milliseconds.
  virtual void Sleep(int milliseconds) = 0;
};

// The system's monotonic clock.
Clock& SystemClock();
