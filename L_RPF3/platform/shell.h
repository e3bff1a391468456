// The seam to the system's command interpreter, so tests can stand in for
// the user's shell.
#pragma once

#include <string>

class CommandInterpreter {
 public:
  virtual ~CommandInterpreter() = default;
  // Runs the interpreter interactively in the current directory until the
  // user leaves it. Returns the directory it was left in, or "" when that
  // is unknown (including when the interpreter could not be started).
  virtual std::string Run() = 0;
};

// The interpreter in use: the user's $SHELL (or /bin/sh) unless a test has
// put another in its place.
CommandInterpreter& ActiveCommandInterpreter();
// Puts an interpreter in place (not owned); nullptr restores the system's.
void UseCommandInterpreter(CommandInterpreter* interpreter);
