// A terminal for tests: keys come from a script, the display is the grid.
// When the script runs out, ReadKey throws ScriptEnded so a test can stop
// a loop that would otherwise wait for ever.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "L_RPF3/keyboard.h"
#include "L_RPF3/platform/terminal.h"

struct ScriptEnded : std::runtime_error {
  ScriptEnded() : std::runtime_error("key script ended") {}
};

// Thrown by the test end-of-program handler instead of exiting.
struct ProgramEnded : std::runtime_error {
  explicit ProgramEnded(int s) : std::runtime_error("program ended"), status(s) {}
  int status;
};

class FakeTerminal : public Terminal {
 public:
  void Show(ConsoleState&) override { ++shows; }
  std::string ReadKey(int timeoutMs) override;
  void Measure(int& cols, int& rows) override {
    cols = this->cols;
    rows = this->rows;
  }
  bool HasColours() const override { return colours; }
  void Suspend() override { ++suspends; }
  void Resume() override { ++resumes; }

  // Appends keys: each element is one key in PC form.
  void Type(const std::vector<std::string>& keys);
  // Appends each character of text as a one-character key.
  void TypeText(const std::string& text);
  // Appends a change of size: the wait that reaches it ends with "".
  void ResizeTo(int cols, int rows);

  std::deque<std::string> keys;
  int cols = 80, rows = 25;
  bool colours = true;
  int shows = 0, suspends = 0, resumes = 0;

 private:
  std::deque<std::pair<int, int>> sizes_;
};

// The characters of a grid row, columns first..last (-1: the last).
std::string ScreenText(int row, int first = 1, int last = -1);

// Fresh program, image and console state with a fake terminal attached,
// and EndProgram turned into a ProgramEnded exception; the system's services
// are back in place afterwards. Tests derive from it.
#include <gtest/gtest.h>
class GridTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  FakeTerminal term;
};
