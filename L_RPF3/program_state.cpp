/*
 * Holds the one program-wide state object and a replaceable hook that runs before the process
 * exits.
 */
#include "L_RPF3/program_state.h"

#include <cstdlib>
#include <utility>

ProgramState Program;

namespace {
std::function<void(int)>& EndHandler() {
  static std::function<void(int)> handler;
  return handler;
}
}  // namespace

void ResetProgramState() {
  Program = ProgramState{};
}

void SetEndProgramHandler(std::function<void(int)> handler) {
  EndHandler() = std::move(handler);
}

void EndProgram(int status) {
  // A handler that throws leaves here before the exit.
  if (EndHandler()) EndHandler()(status);
  std::exit(status);
}
