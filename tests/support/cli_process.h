// SPDX-License-Identifier: GPL-3.0-or-later
// The built rz5270-cli run as a user runs it, with standard input from
// /dev/null and its standard output and error captured.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

// How a run ended: the exit status (-1 when a signal ended it, Signal
// then its number), whether it was killed for running too long, and what
// it wrote.
struct CliOutcome {
  int Status = -1;
  int Signal = 0;
  bool TimedOut = false;
  std::string Out, Err;
};

// Variables to add to the environment; one given as "" is removed.
using CliEnvironment = std::map<std::string, std::string>;

// rz5270-cli started with args, running until Finish.
class CliProcess {
 public:
  CliProcess(const std::vector<std::string>& args, const CliEnvironment& env);
  ~CliProcess();
  CliProcess(const CliProcess&) = delete;
  CliProcess& operator=(const CliProcess&) = delete;

  pid_t Pid() const { return pid_; }
  // Waits for the program to end.
  CliOutcome Finish();
  // Waits at most limit, then kills a program still running.
  CliOutcome Finish(std::chrono::milliseconds limit);

 private:
  CliOutcome Outcome(int status, bool timedOut);

  TempDir capture_;
  pid_t pid_ = -1;
};

// Runs rz5270-cli with args to its end.
CliOutcome RunCliProgram(const std::vector<std::string>& args, const CliEnvironment& env = {});
// The same, killed when it runs longer than limit.
CliOutcome RunCliProgram(const std::vector<std::string>& args, const CliEnvironment& env,
                         std::chrono::milliseconds limit);
