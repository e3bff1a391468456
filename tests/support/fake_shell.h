// SPDX-License-Identifier: GPL-3.0-or-later
// A command interpreter for tests: notes where it was started and reports
// a chosen directory as the one the user left it in.
#pragma once

#include <unistd.h>

#include <string>

#include "platform/services.h"
#include "platform/shell.h"

class FakeInterpreter : public CommandInterpreter {
 public:
  FakeInterpreter() { Services.Shell = this; }
  ~FakeInterpreter() override { Services.Shell = &SystemCommandInterpreter(); }
  std::string Run() override {
    ++Runs;
    char buffer[4096];
    StartedIn = getcwd(buffer, sizeof buffer) ? buffer : "";
    return LeaveIn;
  }

  std::string LeaveIn;  // "" = could not be learned
  std::string StartedIn;
  int Runs = 0;
};
