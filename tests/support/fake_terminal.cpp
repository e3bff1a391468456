#include "tests/support/fake_terminal.h"

#include "L_RPF3/program_state.h"
#include "L_RPF3/radio_image.h"
#include "L_RPF3/screen.h"

std::string FakeTerminal::ReadKey(int timeoutMs) {
  if (keys.empty()) {
    if (timeoutMs >= 0) return "";
    throw ScriptEnded();
  }
  std::string k = keys.front();
  keys.pop_front();
  return k;
}

void FakeTerminal::Type(const std::vector<std::string>& ks) {
  for (const auto& k : ks) keys.push_back(k);
}

void FakeTerminal::TypeText(const std::string& text) {
  for (char c : text) keys.push_back(std::string(1, c));
}

void GridTest::SetUp() {
  ResetProgramState();
  ResetImageState();
  ResetConsole();
  Console.ColourDisplay = 1;
  Console.Term = &term;
  SetEndProgramHandler([](int status) { throw ProgramEnded(status); });
}

void GridTest::TearDown() {
  Console.Term = nullptr;
  SetEndProgramHandler(nullptr);
}
