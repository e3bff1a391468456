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

int FakeSerial::Take(std::string& bytes, size_t limit) {
  if (chunks.empty()) return takeError;
  std::string& chunk = chunks.front();
  bytes += chunk.substr(0, limit);
  chunk.erase(0, limit);
  if (chunk.empty()) chunks.pop_front();
  return 0;
}

bool FakeSerial::Wait(int, int timeoutMs) {
  if (chunks.empty()) clock_.now += timeoutMs / 1000.0;
  return false;
}
