// SPDX-License-Identifier: GPL-3.0-or-later
// A serial line and a clock for tests of the clone link without a device:
// the line gives back scripted chunks of received bytes (and, when asked,
// the echo of everything sent), and may go on with the bytes of a transfer
// stopped earlier; the clock moves only when the line waits.
#pragma once

#include <deque>
#include <string>

#include "platform/clock.h"
#include "platform/serial_device.h"

class FakeClock : public Clock {
 public:
  double Seconds() override { return Now; }
  void Sleep(int milliseconds) override { Now += milliseconds / 1000.0; }
  double Now = 1000.0;
};

class FakeSerial : public SerialDevice {
 public:
  explicit FakeSerial(FakeClock& clock) : clock_(clock) {}
  int Open(const std::string& path, int) override;
  int Discard() override;
  int Send(const std::string& bytes) override;
  // A chunk larger than limit is handed over in parts.
  int Take(std::string& bytes, size_t limit) override;
  // Until StaleUntil a wait ends with the next stale byte; otherwise, with
  // nothing more to come, the time of the wait passes at once.
  bool Wait(int, int timeoutMs) override;
  void Close() override { ++Closes; }

  std::deque<std::string> Chunks;  // received bytes, one chunk per Take
  bool Echo = true;                // every frame sent comes back whole
  std::deque<std::string> Answer;  // chunks received after the echo of the first send
  std::string Sent;                // everything sent
  double FirstSentAt = -1;         // the clock at the first send into an empty Sent
  // A transfer stopped earlier: until this time on the clock a byte of it
  // arrives every StaleByteMs.
  double StaleUntil = 0;
  static constexpr int StaleByteMs = 10;
  int OpenError = 0;  // a system error code (errno)
  int TakeError = 0;  // returned by Take once chunks run out after the first send
  std::string OpenedPath;
  int Opens = 0, Closes = 0;

 private:
  FakeClock& clock_;
  bool staleWaiting_ = false;  // a stale byte has arrived and is not taken
};
