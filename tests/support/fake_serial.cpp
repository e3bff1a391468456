#include "tests/support/fake_serial.h"

int FakeSerial::Open(const std::string& path, int) {
  ++opens;
  openedPath = path;
  return openError;
}

int FakeSerial::Send(const std::string& bytes) {
  bool first = sent.empty();
  sent += bytes;
  if (echo) chunks.push_back(bytes);
  if (first) chunks.insert(chunks.end(), answer.begin(), answer.end());
  return 0;
}

int FakeSerial::Take(std::string& bytes) {
  if (chunks.empty()) return takeError;
  bytes += chunks.front();
  chunks.pop_front();
  return 0;
}

bool FakeSerial::Wait(int, int timeoutMs) {
  if (chunks.empty()) clock_.now += timeoutMs / 1000.0;
  return false;
}
