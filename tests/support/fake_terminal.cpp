// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/fake_terminal.h"

#include <tuple>

#include "core/archive.h"
#include "core/radio_image.h"
#include "core/unsaved_copy.h"
#include "platform/services.h"
#include "tui/program_state.h"
#include "tui/screen.h"

namespace {
// Stands in the script for a change of size; no key has three characters.
const std::string ResizeMark("\0\xff\xff", 3);
}  // namespace

// Feeds scripted keys to the program and gives each test fresh state around them. Type, TypeText
// and ResizeTo fill one queue that ReadKey empties in order; GridTest attaches the terminal and
// turns the program's end into an exception.
std::string FakeTerminal::ReadKey(int timeoutMs) {
  // A negative timeout means waiting without limit, which an empty script could never end; a timed
  // wait just runs out.
  if (Keys.empty()) {
    if (timeoutMs >= 0) return "";
    throw ScriptEnded();
  }
  std::string k = Keys.front();
  Keys.pop_front();
  // The new size takes effect only here, after the keys queued before it have been read.
  if (k == ResizeMark && !sizes_.empty()) {
    std::tie(Cols, Rows) = sizes_.front();
    sizes_.pop_front();
    return "";
  }
  return k;
}

std::vector<std::tuple<int, int, int>> FakeTerminal::SentSpans() const {
  std::vector<std::tuple<int, int, int>> spans;
  for (const SentCells& s : Sent)
    spans.emplace_back(s.Row, s.Column, static_cast<int>(s.Cells.size()));
  return spans;
}

void FakeTerminal::ResizeTo(int newCols, int newRows) {
  // Mark and size are queued together, so the nth mark meets the nth size.
  Keys.push_back(ResizeMark);
  sizes_.emplace_back(newCols, newRows);
}

void FakeTerminal::Type(const std::vector<std::string>& ks) {
  for (const auto& k : ks) Keys.push_back(k);
}

void FakeTerminal::TypeText(const std::string& text) {
  for (char c : text) Keys.push_back(std::string(1, c));
}

std::string ScreenText(int row, int first, int last) {
  if (last < 0) last = Console.ScreenCols;
  std::string text;
  for (int c = first; c <= last; ++c) text.push_back(static_cast<char>(ScreenChar(row, c)));
  return text;
}

void GridTest::SetUp() {
  ResetProgramState();
  ResetConsole();
  Console.ColourDisplay = 1;
  Services.Terminal = &Term;
  SetEndProgramHandler([](int status) { throw ProgramEnded(status); });
  // Nothing unsaved, and no copy kept unless a test prepares an archive.
  PrepareUnsavedCopy(ArchivePlace{true, "", ""});
}

void GridTest::TearDown() {
  // Term dies with the fixture, so Services must not go on pointing at it.
  UseSystemServices();
  SetEndProgramHandler(nullptr);
}
