// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated transceiver rz5270-sim as a child process on a
// pseudo-terminal, for tests of the clone link.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class CloneSim {
 public:
  // Starts rz5270-sim with --verbose and the given arguments and reads the
  // path of its serial end; Path is empty when it did not start.
  explicit CloneSim(const std::vector<std::string>& args = {});
  ~CloneSim();
  CloneSim(const CloneSim&) = delete;
  CloneSim& operator=(const CloneSim&) = delete;

  // The next line the simulator prints (without its line end), waiting up
  // to timeoutMs; "" when none came.
  std::string ReadLine(int timeoutMs);

  std::string Path;

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string pending_;
};

// Writes a clone file of the given 512-byte memory (for the simulator).
void WriteCloneFileText(const std::string& path, const std::string& memory);
// The 512-byte memory held in a clone file written by the simulator.
std::string ReadCloneFileMemory(const std::string& path);
