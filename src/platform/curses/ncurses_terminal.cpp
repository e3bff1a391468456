// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/curses/ncurses_terminal.h"

#include <langinfo.h>
#include <ncursesw/curses.h>
#include <ncursesw/term.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

#include "base/cp437.h"
#include "base/keys.h"
#include "platform/key_sequences.h"
#include "platform/signals.h"
#include "platform/write_all.h"

namespace {
// How long the rest of an escape sequence may take to arrive before a lone
// Esc counts as the Esc key.
constexpr int SequenceWaitMs = 50;

// A terminfo string without its "$<...>" delays, to be written as it is.
std::string WithoutPadding(std::string text) {
  for (size_t at = text.find("$<"); at != std::string::npos; at = text.find("$<", at)) {
    const size_t end = text.find('>', at);
    if (end == std::string::npos) break;
    text.erase(at, end - at + 1);
  }
  return text;
}

// A terminfo string ready to be written straight to the terminal (every
// one used here is, also from the signal handler), or "" when it has none.
std::string Capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return "";
  return WithoutPadding(value);
}

// The size the terminal on standard output tells; false when it tells none.
bool WindowSize(int& cols, int& rows) {
  struct winsize size {};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0)
    return false;
  cols = size.ws_col;
  rows = size.ws_row;
  return true;
}

// The size curses takes for a terminal that tells none (serial consoles,
// some pseudo-terminals): LINES and COLUMNS, else the terminal description.
// Unchanged when the terminal is unknown.
void DescribedSize(int& cols, int& rows) {
  int problem = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &problem) != OK) return;
  const int described[2] = {tigetnum("cols"), tigetnum("lines")};
  del_curterm(cur_term);
  if (described[0] > 0) cols = described[0];
  if (described[1] > 0) rows = described[1];
}

// Bytes for the terminal beside curses; a terminal that takes no more
// simply misses them.
void WriteToTerminal(std::string_view bytes) {
  WriteAll(STDOUT_FILENO, bytes);
}

// PC colour numbers 0-7 (blue first) in curses order (red first).
short CursesColour(int pc) {
  static const short Order[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                 COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
  return static_cast<short>(Order[pc & 7] + (pc & 8));
}

// Code page 437 through the alternate character set, for terminals that
// cannot show Unicode.
chtype AlternateCharacter(uint8_t byte) {
  if (byte >= 32 && byte < 127) return byte;
  if (byte == 0) return ' ';
  const char code = Cp437AlternateCharacter(byte);
  return code != 0 ? NCURSES_ACS(code) : '?';
}

class NcursesTerminal : public Terminal {
 public:
  bool Open();
  void Close();

  FlushScope BeginFlush() override;
  void WriteCells(int row, int column, std::span<const ScreenCell> cells) override;
  void Commit(const TerminalCursor& cursor) override;
  std::string ReadKey(int timeoutMs) override;
  void DiscardTypeAhead() override;
  int InputDescriptor() const override { return STDIN_FILENO; }
  void Measure(int& cols, int& rows) override;
  bool HasColours() const override { return colours_; }
  void Suspend() override;
  void Resume() override;

 private:
  enum class Palette { None, Eight, Sixteen };
  void SetUpColours();
  void SetRawMode();
  void BuildScreenBytes();
  void ShowCell(int row, int column, const ScreenCell& cell);
  attr_t Attributes(uint8_t attr, short& pair) const;
  void ShowTooSmall();
  // Waits for input or a resize; false when the time ran out.
  bool Wait(int timeoutMs);
  // Acts on what the signal handlers asked for.
  void TakeRequests();
  void FollowSize();
  void ReadBytes();

  SCREEN* screen_ = nullptr;
  termios shellMode_{};  // the mode to give back
  termios rawMode_{};
  std::string leave_, enter_;  // bytes that end and start the full-screen display
  bool suspended_ = false;     // handed to the shell for the moment
  bool utf8_ = false;
  bool colours_ = false;
  Palette palette_ = Palette::None;
  bool repaintAll_ = true;
  bool resizePending_ = false;
  bool gone_ = false;                       // the terminal hung up: every key reads as Ctrl-C
  std::optional<CursorShape> cursorShown_;  // none: not known, send it again
  std::string cursorShape_, cursorReset_;
  std::string input_;
  std::vector<KeySequence> sequences_;
};

NcursesTerminal Real;

bool NcursesTerminal::Open() {
  std::setlocale(LC_CTYPE, "");  // only the character set: numbers stay in the C form
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  if (tcgetattr(STDIN_FILENO, &shellMode_) != 0) return false;
  KeepCursesOffStopSignal();
  screen_ = newterm(nullptr, stdout, stdin);
  if (!screen_) {
    ReleaseTerminalSignals();
    return false;
  }
  set_term(screen_);
  if (Capability("cup").empty()) {  // a terminal that cannot place the cursor shows no screen
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
    ReleaseTerminalSignals();
    return false;
  }
  raw();
  noecho();
  nonl();
  typeahead(-1);  // keys are read here, so curses must never hold back output for them
  SetRawMode();
  SetUpColours();
  for (const auto& [name, key] : std::vector<std::pair<const char*, std::string>>{
           {"kcuu1", Key::Up},       {"kcud1", Key::Down},      {"kcub1", Key::Left},
           {"kcuf1", Key::Right},    {"khome", Key::Home},      {"kend", Key::End},
           {"kpp", Key::PgUp},       {"knp", Key::PgDn},        {"kich1", Key::Ins},
           {"kdch1", Key::Del},      {"kcbt", Key::ShiftTab},   {"kent", Key::Enter},
           {"kLFT5", Key::CtrlLeft}, {"kRIT5", Key::CtrlRight}, {"kf1", Key::F1},
           {"kf2", Key::F2},         {"kf3", Key::F3},          {"kf4", Key::F4},
           {"kf5", Key::F5},         {"kf6", Key::F6},          {"kf7", Key::F7},
           {"kf8", Key::F8},         {"kf9", Key::F9},          {"kf10", Key::F10},
           {"kf11", Key::F11},       {"kf12", Key::F12},        {"kbs", Key::Backspace}}) {
    const std::string bytes = Capability(name);
    if (!bytes.empty()) sequences_.push_back({bytes, key});
  }
  const auto& standard = StandardKeySequences();
  sequences_.insert(sequences_.end(), standard.begin(), standard.end());
  const std::string shape = Capability("Ss");
  if (!shape.empty()) {
    cursorShape_ = shape;
    cursorReset_ = Capability("Se");
  }
  BuildScreenBytes();
  // After newterm, so that these replace the handlers curses installs.
  TakeTerminalSignals(shellMode_, rawMode_, {leave_, enter_});
  repaintAll_ = true;
  return true;
}

// No echo, no signals or flow control from keys, no CR/LF translation:
// every key reaches the program as typed.
void NcursesTerminal::SetRawMode() {
  termios mode{};
  if (tcgetattr(STDIN_FILENO, &mode) != 0) return;
  mode.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT);
  mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &mode);
  def_prog_mode();  // curses takes this mode back after the shell
  rawMode_ = mode;
  if (TerminalSignalsTaken()) PublishRawMode(mode);
}

void NcursesTerminal::SetUpColours() {
  const char* noColour = std::getenv("NO_COLOR");
  colours_ = has_colors() && (noColour == nullptr || *noColour == '\0');
  if (!colours_ || start_color() != OK || COLORS < 8) {
    colours_ = false;
    return;
  }
  // Pair numbers run background * n + (foreground XOR 7), so that 7 on 0
  // is pair 0, which curses keeps as white on black.
  palette_ = COLORS >= 16 && COLOR_PAIRS >= 256 ? Palette::Sixteen
             : COLOR_PAIRS >= 64                ? Palette::Eight
                                                : Palette::None;
  if (palette_ == Palette::None) {
    colours_ = false;
    return;
  }
  const int n = palette_ == Palette::Sixteen ? 16 : 8;
  for (int background = 0; background < n; ++background)
    for (int foreground = 0; foreground < n; ++foreground) {
      const int pair = background * n + (foreground ^ 7);
      if (pair != 0)
        init_pair(static_cast<short>(pair), CursesColour(foreground), CursesColour(background));
    }
}

void NcursesTerminal::BuildScreenBytes() {
  leave_ = Capability("sgr0") + Capability("cnorm") + cursorReset_;
  const std::string leave = Capability("rmcup");
  leave_ += leave.empty() ? Capability("clear") : leave;
  enter_ = Capability("smcup");
}

void NcursesTerminal::Close() {
  if (!TerminalSignalsTaken()) return;
  if (!suspended_) {
    endwin();
    WriteToTerminal(cursorReset_);
  }
  tcsetattr(STDIN_FILENO, TCSANOW, &shellMode_);
  suspended_ = false;
  ReleaseTerminalSignals();
}

attr_t NcursesTerminal::Attributes(uint8_t attr, short& pair) const {
  const int foreground = attr & 15;
  const int background = ((attr >> 4) & 7) | (attr & 128 ? 8 : 0);  // bit 7: bright background
  pair = 0;
  if (palette_ == Palette::Sixteen) {
    pair = static_cast<short>(background * 16 + (foreground ^ 7));
    return A_NORMAL;
  }
  if (palette_ == Palette::Eight) {
    // Bright foregrounds become bold, bright backgrounds their dark forms.
    // Where bold is not bright, a bright colour on its own dark form would
    // vanish (the hot letter of a highlighted menu item): it is shown
    // underlined in the colour that stands out from that background.
    int shown = foreground & 7;
    attr_t extra = A_NORMAL;
    if (foreground >= 8 && shown == (background & 7)) {
      shown = shown == 0 ? 7 : 0;
      extra = A_UNDERLINE;
    }
    pair = static_cast<short>((background & 7) * 8 + (shown ^ 7));
    return (foreground >= 8 ? A_BOLD : A_NORMAL) | extra;
  }
  if (background != 0) return A_REVERSE;
  return foreground >= 8 ? A_BOLD : A_NORMAL;
}

void NcursesTerminal::ShowCell(int row, int column, const ScreenCell& cell) {
  short pair = 0;
  const attr_t attributes = Attributes(cell.Attr, pair);
  if (utf8_) {
    const wchar_t text[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.Char)), L'\0'};
    cchar_t wide{};
    setcchar(&wide, text, attributes, pair, nullptr);
    mvadd_wch(row, column, &wide);
  } else {
    mvaddch(row, column, AlternateCharacter(cell.Char) | attributes | COLOR_PAIR(pair));
  }
}

FlushScope NcursesTerminal::BeginFlush() {
  if (suspended_) return FlushScope::Nothing;
  if (COLS < MinimumCols || LINES < MinimumRows) {
    ShowTooSmall();
    repaintAll_ = true;  // the whole picture again once it fits
    return FlushScope::Nothing;
  }
  if (!repaintAll_) return FlushScope::Changes;
  erase();
  repaintAll_ = false;
  return FlushScope::Everything;
}

void NcursesTerminal::WriteCells(int row, int column, std::span<const ScreenCell> cells) {
  if (row > LINES) return;
  const int count = std::min(static_cast<int>(cells.size()), COLS - column + 1);
  for (int i = 0; i < count; ++i) ShowCell(row - 1, column - 1 + i, cells[static_cast<size_t>(i)]);
}

// The size message in the middle of the window, broken between words
// where the window is narrower than the message.
void NcursesTerminal::ShowTooSmall() {
  std::vector<std::string> parts;
  const size_t width = static_cast<size_t>(std::max(COLS, 1));
  std::string line;
  for (size_t at = 0; at < TerminalSizeMessage.size();) {
    size_t end = TerminalSizeMessage.find(' ', at);
    if (end == std::string::npos) end = TerminalSizeMessage.size();
    std::string word = TerminalSizeMessage.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.size() + 1 + word.size() <= width) {
      line += " " + word;
      continue;
    }
    if (!line.empty()) parts.push_back(line);
    for (; word.size() > width; word.erase(0, width)) parts.push_back(word.substr(0, width));
    line = word;
  }
  if (!line.empty()) parts.push_back(line);
  erase();
  attrset(A_NORMAL);
  const int top = std::max((LINES - static_cast<int>(parts.size())) / 2, 0);
  for (int i = 0; i < static_cast<int>(parts.size()) && top + i < LINES; ++i)
    mvaddstr(top + i, (COLS - static_cast<int>(parts[static_cast<size_t>(i)].size())) / 2,
             parts[static_cast<size_t>(i)].c_str());
  refresh();
}

// The cursor goes last; insert mode shows an underline, overwrite mode a
// block, where the terminal can shape it (otherwise its normal and its
// very visible cursor).
void NcursesTerminal::Commit(const TerminalCursor& cursor) {
  if (cursor.Row > 0)
    move(std::clamp(cursor.Row, 1, std::max(LINES, 1)) - 1,
         std::clamp(cursor.Column, 1, std::max(COLS, 1)) - 1);
  const bool changed = cursorShown_ != cursor.Shape;
  const int visibility = cursor.Shape == CursorShape::Hidden  ? 0
                         : cursor.Shape == CursorShape::Block ? 2
                                                              : 1;
  if (changed) curs_set(visibility == 0 || cursorShape_.empty() ? visibility : 1);
  refresh();
  if (changed && visibility != 0 && !cursorShape_.empty()) {
    // The PC's blinking cursors: an underline, or a block.
    const char* shape = tiparm(cursorShape_.c_str(), cursor.Shape == CursorShape::Block ? 1 : 3);
    if (shape) WriteToTerminal(shape);
  }
  cursorShown_ = cursor.Shape;
}

bool NcursesTerminal::Wait(int timeoutMs) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
  for (;;) {
    int left = -1;
    if (timeoutMs >= 0)
      left = static_cast<int>(std::max<long long>(
          0,
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count()));
    const int requests = SignalRequestDescriptor();
    struct pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {requests, POLLIN, 0}};
    const int ready = poll(fds, requests >= 0 ? 2 : 1, left);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) {
      gone_ = true;
      return true;
    }
    if (ready == 0) return false;
    if (requests >= 0 && (fds[1].revents & POLLIN)) TakeRequests();
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) {
      ReadBytes();
      return true;
    }
    if (resizePending_) return true;
  }
}

void NcursesTerminal::ReadBytes() {
  char buffer[256];
  for (;;) {
    const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) gone_ = true;
      return;
    }
    input_.append(buffer, static_cast<size_t>(n));
    return;
  }
}

void NcursesTerminal::TakeRequests() {
  const int requests = TakeSignalRequests();
  if (requests == NoRequest) return;
  if (requests & TakeScreenAgain) {
    // The display was left while the program stood still: everything is
    // sent again, the cursor's look included.
    clearok(curscr, TRUE);
    curs_set(1);
    curs_set(0);
    cursorShown_.reset();
  }
  FollowSize();
  repaintAll_ = true;
  resizePending_ = true;
}

// curses follows the measured size, but never below 2 x 2: smaller sizes
// make it read outside its own buffers.
void NcursesTerminal::FollowSize() {
  int cols = 0, rows = 0;
  Measure(cols, rows);
  resizeterm(std::max(rows, 2), std::max(cols, 2));
}

std::string NcursesTerminal::ReadKey(int timeoutMs) {
  for (;;) {
    if (timeoutMs < 0 && resizePending_) {
      resizePending_ = false;
      return "";
    }
    DecodedKey decoded = DecodeKey(input_, sequences_, gone_, utf8_);
    if (decoded.Status == DecodeStatus::Incomplete && !input_.empty() && !Wait(SequenceWaitMs)) {
      decoded = DecodeKey(input_, sequences_, true, utf8_);
    }
    if (decoded.Status == DecodeStatus::Key) {
      input_.erase(0, decoded.Length);
      return decoded.Key;
    }
    if (decoded.Status == DecodeStatus::Dropped) {
      input_.erase(0, decoded.Length);
      continue;
    }
    if (!input_.empty()) continue;  // more of a sequence came: decode again
    if (gone_) return Key::Ctrl('C');
    if (!Wait(timeoutMs)) return "";
  }
}

// The keys typed while the program was busy are those still waiting in the
// system; the bytes read during the last wait arrived together with the key
// delivered then (a paste, keys sent at one go) and are kept. A key begun
// in those bytes is kept whole, every key after it is thrown away.
void NcursesTerminal::DiscardTypeAhead() {
  const size_t kept = input_.size();
  for (;;) {
    struct pollfd fd = {STDIN_FILENO, POLLIN, 0};
    if (gone_ || poll(&fd, 1, 0) <= 0) break;
    const size_t before = input_.size();
    ReadBytes();
    if (input_.size() == before) break;
  }
  size_t keep = 0;
  while (keep < kept) keep += DecodeKey(input_.substr(keep), sequences_, true, utf8_).Length;
  input_.resize(keep);
}

void NcursesTerminal::Measure(int& cols, int& rows) {
  if (!WindowSize(cols, rows)) {
    cols = COLS;
    rows = LINES;
  }
}

void NcursesTerminal::Suspend() {
  if (suspended_ || !TerminalSignalsTaken()) return;
  def_prog_mode();
  endwin();
  WriteToTerminal(cursorReset_);
  // The shell starts on a clear screen, not on what was shown before.
  WriteToTerminal(Capability("clear"));
  tcsetattr(STDIN_FILENO, TCSANOW, &shellMode_);
  suspended_ = true;
  HandTerminalOver(true);
}

void NcursesTerminal::Resume() {
  if (!suspended_) return;
  suspended_ = false;
  reset_prog_mode();
  SetRawMode();
  HandTerminalOver(false);
  FollowSize();
  clearok(curscr, TRUE);
  repaintAll_ = true;
  cursorShown_.reset();
  input_.clear();
}

void RestoreAtExit() {
  StopTerminal();
}
}  // namespace

std::string TerminalStartProblem(bool inputIsTerminal, bool outputIsTerminal, int cols, int rows) {
  if (!inputIsTerminal || !outputIsTerminal)
    return "rz5270: standard input and output must be a terminal";
  if (cols < MinimumCols || rows < MinimumRows) return TerminalSizeMessage;
  return "";
}

std::string CheckTerminal() {
  const bool in = isatty(STDIN_FILENO) == 1, out = isatty(STDOUT_FILENO) == 1;
  int cols = MinimumCols, rows = MinimumRows;
  if (out && !WindowSize(cols, rows)) DescribedSize(cols, rows);
  return TerminalStartProblem(in, out, cols, rows);
}

Terminal* StartTerminal() {
  if (TerminalSignalsTaken()) return &Real;
  if (!Real.Open()) return nullptr;
  static const bool registered = std::atexit(RestoreAtExit) == 0;
  (void)registered;
  return &Real;
}

void StopTerminal() {
  Real.Close();
}
