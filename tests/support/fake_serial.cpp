// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/fake_serial.h"

#include <algorithm>

// Plays a scripted serial line in simulated time. Send queues the echo and, while Sent is still
// empty, the answer; Take empties that queue by parts; Wait moves the clock on instead of
// blocking.
int FakeSerial::Open(const std::string& path, int) {
  ++Opens;
  OpenedPath = path;
  return OpenError;
}

int FakeSerial::Discard() {
  staleWaiting_ = false;
  return 0;
}

int FakeSerial::Send(const std::string& bytes) {
  bool first = Sent.empty();
  if (first) FirstSentAt = clock_.Now;
  Sent += bytes;
  if (Echo) Chunks.push_back(bytes);
  if (first) Chunks.insert(Chunks.end(), Answer.begin(), Answer.end());
  return 0;
}

int FakeSerial::Take(std::string& bytes, size_t limit) {
  if (staleWaiting_ && limit > 0) {
    bytes += '\x30';
    staleWaiting_ = false;
  }
  // Before the first send an empty line is merely quiet; TakeError applies afterwards.
  if (Chunks.empty()) return Sent.empty() ? 0 : TakeError;
  std::string& chunk = Chunks.front();
  bytes += chunk.substr(0, limit);
  chunk.erase(0, limit);
  if (chunk.empty()) Chunks.pop_front();
  return 0;
}

bool FakeSerial::Wait(int, int timeoutMs) {
  if (clock_.Now < StaleUntil) {
    clock_.Now += std::min(timeoutMs, StaleByteMs) / 1000.0;
    staleWaiting_ = true;
  } else if (Chunks.empty()) {
    // Queued chunks are ready at once, so time passes here only without them.
    clock_.Now += timeoutMs / 1000.0;
  }
  return false;
}
