// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal output of one cursor move on a sheet: the COMMON sheet shown
// through the real curses back end on a pseudo-terminal (xterm-256color,
// 80 x 25, UTF-8), the program started from the region default file, a
// Down from the first row. What the terminal receives between two waits for
// a key is one move's output; bytes_per_down is its size.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "core/definition_reader.h"
#include "core/paths.h"
#include "core/radio_image.h"
#include "data/definition_text.h"
#include "platform/curses/ncurses_terminal.h"
#include "platform/services.h"
#include "radio/sheet_codes.h"
#include "radio/sheet_layout.h"
#include "tui/directories.h"
#include "tui/keyboard.h"
#include "tui/program_state.h"
#include "tui/screen.h"
#include "tui/sheet_view.h"
#include "tui/startup.h"
#include "tui/windows.h"

namespace {

// Written to the terminal whenever the program waits for a key, so that the
// reader knows where one move's output ends. Terminals ignore unknown OSC
// strings, and no screen output contains this one.
const std::string WaitMark = "\x1b]rz5270-waits\x07";

// The real terminal, marking each wait for a key in its output.
class MarkingTerminal : public Terminal {
 public:
  explicit MarkingTerminal(Terminal& real) : real_(real) {}
  FlushScope BeginFlush() override { return real_.BeginFlush(); }
  void WriteCells(int row, int column, std::span<const ScreenCell> cells) override {
    real_.WriteCells(row, column, cells);
  }
  void Commit(const TerminalCursor& cursor) override { real_.Commit(cursor); }
  std::string ReadKey(int timeoutMs) override {
    if (timeoutMs < 0 && write(STDOUT_FILENO, WaitMark.data(), WaitMark.size()) < 0) _exit(4);
    return real_.ReadKey(timeoutMs);
  }
  void DiscardTypeAhead() override { real_.DiscardTypeAhead(); }
  int InputDescriptor() const override { return real_.InputDescriptor(); }
  void Measure(int& cols, int& rows) override { real_.Measure(cols, rows); }
  bool HasColours() const override { return real_.HasColours(); }

 private:
  Terminal& real_;
};

// Runs in the child on the pseudo-terminal: the COMMON sheet as the program
// starts with it, then its table view for ever.
[[noreturn]] void ShowCommonSheet() {
  SetEndProgramHandler([](int status) { _exit(status); });
  Terminal* real = StartTerminal();
  if (!real) _exit(3);
  static MarkingTerminal term(*real);
  Services.Terminal = &term;
  SetCursorVisible(false);
  SetUpScreen();
  Program.ProgramDirectory = ProgramFileDirectory();
  ReadCommandLine({});
  UseDefinitionText(BuiltInDefinitionText());
  ReadProgramTables();
  Console.ColourDisplay = ProbeColourDisplay();
  ReadProgramSheets();
  if (!LoadStartingImage()) _exit(5);
  Program.MenuPath = std::to_string(CommonSheet);
  MakeSheet(CommonSheet);
  for (;;) TableView(CommonSheet);
}

// The child on the slave side of a new pseudo-terminal, and its master.
struct SheetOnPty {
  SheetOnPty() {
    Master = posix_openpt(O_RDWR | O_NOCTTY);
    if (Master < 0 || grantpt(Master) != 0 || unlockpt(Master) != 0) return;
    const std::string slaveName = ptsname(Master);
    struct winsize size {};
    size.ws_col = 80;
    size.ws_row = 25;
    ioctl(Master, TIOCSWINSZ, &size);
    Child = fork();
    if (Child == 0) {
      close(Master);
      setsid();
      const int slave = open(slaveName.c_str(), O_RDWR);
      if (slave < 0) _exit(2);
      ioctl(slave, TIOCSCTTY, 0);
      dup2(slave, STDIN_FILENO);
      dup2(slave, STDOUT_FILENO);
      setenv("TERM", "xterm-256color", 1);
      setenv("LC_ALL", "C.UTF-8", 1);
      unsetenv("NO_COLOR");
      ShowCommonSheet();
    }
  }
  ~SheetOnPty() {
    if (Child > 0) {
      kill(Child, SIGKILL);
      waitpid(Child, nullptr, 0);
    }
    if (Master >= 0) close(Master);
  }

  // The bytes shown up to the program's next wait for a key, or -1 when it
  // does not come within two seconds.
  long OutputUntilWait() {
    std::string seen;
    for (;;) {
      if (const size_t at = seen.find(WaitMark); at != std::string::npos) {
        if (seen.size() != at + WaitMark.size()) return -1;  // output after the wait
        return static_cast<long>(at);
      }
      pollfd fd{Master, POLLIN, 0};
      if (poll(&fd, 1, 2000) <= 0) return -1;
      char buffer[4096];
      const ssize_t n = read(Master, buffer, sizeof buffer);
      if (n <= 0) return -1;
      seen.append(buffer, static_cast<size_t>(n));
    }
  }
  bool Type(const std::string& bytes) {
    return write(Master, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  }

  int Master = -1;
  pid_t Child = -1;
};

void BM_CursorMoveOnCommonSheet(benchmark::State& state) {
  SheetOnPty pty;
  const std::string down = "\x1b[B", up = "\x1b[A";
  // The first picture, then one round so that the status line is drawn.
  if (pty.OutputUntilWait() < 0 || !pty.Type(up) || pty.OutputUntilWait() < 0) {
    state.SkipWithError("the sheet did not come up on the pseudo-terminal");
    return;
  }
  long bytes = 0;
  for (auto _ : state) {
    long shown = -1;
    if (!pty.Type(down) || (shown = pty.OutputUntilWait()) < 0 || !pty.Type(up) ||
        pty.OutputUntilWait() < 0) {
      state.SkipWithError("a move was not shown");
      return;
    }
    bytes += shown;
  }
  state.counters["bytes_per_down"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CursorMoveOnCommonSheet)->Unit(benchmark::kMicrosecond);

}  // namespace
