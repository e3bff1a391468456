// SPDX-License-Identifier: GPL-3.0-or-later
#include "tui/program_state.h"

#include <cstdlib>
#include <utility>

#include "core/errors.h"
#include "core/paths.h"

// Holds the one Program object and the way out of the process. The exit handler lives apart from
// Program, so ResetProgramState leaves it in place.
ProgramState Program;

namespace {
std::function<void(int)>& EndHandler() {
  static std::function<void(int)> handler;
  return handler;
}
}  // namespace

void ResetProgramState() {
  Program = ProgramState{};
  ResetErrorState();
}

void TakeAsCurrentFile(const std::string& name) {
  Program.CurrentFileName = name;
  Program.CurrentFilePath = AbsolutePath(ResolvePath(name));
  Program.CurrentFileNamed = true;
}

std::string CurrentFileForCopy() {
  return Program.CurrentFileNamed ? Program.CurrentFilePath : Program.CurrentFileName;
}

void SetEndProgramHandler(std::function<void(int)> handler) {
  EndHandler() = std::move(handler);
}

void EndProgram(int status) {
  // A handler that throws leaves before std::exit; with no handler set the process simply exits.
  if (EndHandler()) EndHandler()(status);
  std::exit(status);
}
