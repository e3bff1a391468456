/*
 * Keeps a pointer to the interpreter in use, which the caller must keep alive; while it is null,
 * the static object here answers instead.
 */
#include "L_RPF3/platform/shell.h"

namespace {
// Placeholder: the system's interpreter follows.
class SystemInterpreter : public CommandInterpreter {
 public:
  std::string Run() override { return ""; }
};
SystemInterpreter systemInterpreter;
CommandInterpreter* active = nullptr;
}  // namespace

CommandInterpreter& ActiveCommandInterpreter() {
  return active ? *active : systemInterpreter;
}
void UseCommandInterpreter(CommandInterpreter* interpreter) {
  active = interpreter;
}
