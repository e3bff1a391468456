// The seam to the clock: monotonic seconds for time-outs and pauses, so
// that midnight and clock changes do not matter. Tests may put a scripted
// clock in its place.
#pragma once

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since an arbitrary fixed point, with fractions; never goes back.
  virtual double Seconds() = 0;
  // Sleeps about the given number of milliseconds.
  virtual void Sleep(int milliseconds) = 0;
};

// The clock in use: the system's monotonic clock unless a test has put
// another in its place.
Clock& ActiveClock();
// Puts a clock in place (not owned); nullptr restores the system's.
void UseClock(Clock* clock);
