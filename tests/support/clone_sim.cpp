// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/clone_sim.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/radio_image.h"

// Runs the simulator as a child whose output comes back through a pipe, and converts memory to and
// from clone file text. The constructor forks and takes the first line printed as Path; ReadLine
// hands out later lines one by one, with unfinished text kept in pending_. The destructor stops
// and reaps the child.
CloneSim::CloneSim(const std::vector<std::string>& args) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return;
  std::string binary = RZ5270_BUILD_DIR "/rz5270-sim";
  std::vector<char*> argv;
  argv.push_back(binary.data());
  // The tests read the simulator's events ("stored" ...) from its output.
  std::vector<std::string> copies{"--verbose"};
  // The list must be complete before pointers into it are taken, since growth can move the
  // strings.
  copies.insert(copies.end(), args.begin(), args.end());
  for (auto& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    dup2(pipeFds[1], STDOUT_FILENO);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  // With its own write end open, the parent would never see end of file after the child dies.
  close(pipeFds[1]);
  out_ = pipeFds[0];
  Path = ReadLine(5000);
}

CloneSim::~CloneSim() {
  // A failed fork leaves -1, which kill would take as every process it may signal.
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  if (out_ >= 0) close(out_);
}

std::string CloneSim::ReadLine(int timeoutMs) {
  // One deadline for the whole call, so output arriving in pieces cannot extend the wait.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    size_t end = pending_.find('\n');
    if (end != std::string::npos) {
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return line;
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd fd{out_, POLLIN, 0};
    if (left.count() <= 0 || poll(&fd, 1, static_cast<int>(left.count())) <= 0) return "";
    char buffer[256];
    ssize_t n = read(out_, buffer, sizeof buffer);
    if (n <= 0) return "";
    pending_.append(buffer, static_cast<size_t>(n));
  }
}

void WriteCloneFileText(const std::string& path, const std::string& memory) {
  std::ofstream out(path, std::ios::binary);
  out << "15420001\r\n";
  for (int address = 0; address < 512; address += 16) {
    char head[8];
    // Address 496 gives 01F010, six characters, which ReadCloneFileMemory skips.
    std::snprintf(head, sizeof head, "%04X10", address);
    out << head << BytesToHex(memory.substr(static_cast<size_t>(address), 16)) << "\r\n";
  }
}

std::string ReadCloneFileMemory(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string line, memory;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > 6) memory += HexToBytes(line.substr(6));
  }
  return memory;
}
