// SPDX-License-Identifier: GPL-3.0-or-later
// A terminal for tests: keys come from a script, and every flush of the
// grid is recorded as the runs of cells it sent and the cursor it left.
// When the script runs out, ReadKey throws ScriptEnded so a test can stop
// a loop that would otherwise wait for ever.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "platform/terminal.h"
#include "tui/keyboard.h"

struct ScriptEnded : std::runtime_error {
  ScriptEnded() : std::runtime_error("key script ended") {}
};

// Thrown by the test end-of-program handler instead of exiting.
struct ProgramEnded : std::runtime_error {
  explicit ProgramEnded(int s) : std::runtime_error("program ended"), Status(s) {}
  int Status;
};

// Cells one WriteCells call sent: a run of one row from Column on.
struct SentCells {
  int Row = 0, Column = 0;
  std::vector<ScreenCell> Cells;
};

class FakeTerminal : public Terminal {
 public:
  FlushScope BeginFlush() override {
    ++Shows;
    return Scope;
  }
  void WriteCells(int row, int column, std::span<const ScreenCell> cells) override {
    Sent.push_back({row, column, {cells.begin(), cells.end()}});
  }
  void Commit(const TerminalCursor& c) override {
    ++Commits;
    Cursor = c;
  }
  std::string ReadKey(int timeoutMs) override;
  void Measure(int& cols, int& rows) override {
    cols = Cols;
    rows = Rows;
  }
  bool HasColours() const override { return Colours; }
  void Suspend() override { ++Suspends; }
  void Resume() override { ++Resumes; }

  // Each run sent, oldest first, as (row, first column, number of cells).
  std::vector<std::tuple<int, int, int>> SentSpans() const;

  // Appends keys: each element is one key in PC form.
  void Type(const std::vector<std::string>& keys);
  // Appends each character of text as a one-character key.
  void TypeText(const std::string& text);
  // Appends a change of size: the wait that reaches it ends with "".
  void ResizeTo(int cols, int rows);

  std::deque<std::string> Keys;
  int Cols = 80, Rows = 25;
  bool Colours = true;
  int Shows = 0, Suspends = 0, Resumes = 0;
  FlushScope Scope = FlushScope::Changes;  // what the next flushes take
  std::vector<SentCells> Sent;             // every run sent, oldest first
  int Commits = 0;
  TerminalCursor Cursor;  // as the last commit left it

 private:
  std::deque<std::pair<int, int>> sizes_;
};

// The characters of a grid row, columns first..last (-1: the last).
std::string ScreenText(int row, int first = 1, int last = -1);

// Fresh program, image and console state with a fake terminal attached,
// nothing unsaved and the archive off, and EndProgram turned into a
// ProgramEnded exception; the system's services
// are back in place afterwards. Tests derive from it.
#include <gtest/gtest.h>
class GridTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  FakeTerminal Term;
};
