// SPDX-License-Identifier: GPL-3.0-or-later
// The seam to the system's command interpreter (Services.Shell), so tests
// can stand in for the user's shell.
#pragma once

#include <string>

#include "platform/services.h"

class CommandInterpreter {
 public:
  virtual ~CommandInterpreter() = default;
  // Runs the interpreter interactively in the current directory until the
  // user leaves it. Returns the directory it was left in, or "" when that
  // is unknown (including when the interpreter could not be started).
  virtual std::string Run() = 0;
};

// The system's interpreter: the user's $SHELL (or /bin/sh).
CommandInterpreter& SystemCommandInterpreter();
