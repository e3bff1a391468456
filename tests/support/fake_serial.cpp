/*
 * Plays the line from a queue of chunks that Send fills and Take empties.
 */
#include "tests/support/fake_serial.h"

int FakeSerial::Open(const std::string& path, int) {
  ++Opens;
  OpenedPath = path;
  return OpenError;
}

int FakeSerial::Send(const std::string& bytes) {
  // Noted before Sent grows, so Answer is queued once, behind the first echo.
  bool first = Sent.empty();
  Sent += bytes;
  if (Echo) Chunks.push_back(bytes);
  if (first) Chunks.insert(Chunks.end(), Answer.begin(), Answer.end());
  return 0;
}

int FakeSerial::Take(std::string& bytes, size_t limit) {
  if (Chunks.empty()) return TakeError;
  std::string& chunk = Chunks.front();
  bytes += chunk.substr(0, limit);
  chunk.erase(0, limit);
  if (chunk.empty()) Chunks.pop_front();
  return 0;
}

bool FakeSerial::Wait(int, int timeoutMs) {
  // Chunks still queued cost no time, so timeouts run only on a silent line.
  if (Chunks.empty()) clock_.Now += timeoutMs / 1000.0;
  return false;
}
