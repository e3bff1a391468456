// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/tmux_session.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs a program with arguments (no shell in between) and returns its
// standard output. A command that starts the tmux server must not hand it
// the pipe, or reading would wait for the server to end: detached gives it
// /dev/null instead.
std::string RunCapture(const std::vector<std::string>& args, bool detached = false,
                       int* status = nullptr) {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (detached)
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  else
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid;
  int r = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string text;
  char buffer[4096];
  ssize_t n;
  while ((n = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, n);
  close(out[0]);
  int wstatus = 0;
  if (r == 0) waitpid(pid, &wstatus, 0);
  if (status) *status = r == 0 && WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  return text;
}

// Number of UTF-8 lead bytes in text: its length in cells here.
size_t CellCount(const std::string& text) {
  size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

void Pause(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

using Clock = std::chrono::steady_clock;

// Tries done every 20 ms until it gives true (or timeoutMs passed); it is
// tried at least once.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
  const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  do {
    if (done()) return true;
    Pause(20);
  } while (Clock::now() < end);
  return false;
}

}  // namespace

int RunCommand(const std::vector<std::string>& args, std::string* output) {
  int status = -1;
  std::string text = RunCapture(args, false, &status);
  if (output) *output = text;
  return status;
}

TmuxSession::TmuxSession(const std::vector<std::string>& arguments,
                         const TmuxSession::Environment& environment,
                         const std::string& workingDirectory, const std::string& program,
                         bool standardErrorToFile, int rows)
    : rows_(rows) {
  char pattern[] = "/tmp/rz5270-e2e-XXXXXX";
  if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp");
  dir_ = pattern;
  socket_ = dir_ + "/tmux.sock";

  // The wrapper keeps what a test checks after the run; the program and
  // its arguments are passed as arguments, never as shell text.
  std::ofstream wrapper(dir_ + "/run");
  wrapper << "#!/bin/sh\n"
             "d=${0%/run}\n"
             "stty -g > \"$d/stty-before\"\n"
             "if [ \"$1\" = file ]; then shift; \"$@\" 2> \"$d/stderr\"; else shift; \"$@\"; fi\n"
             "echo $? > \"$d/status.tmp\"\n"
             "stty -g > \"$d/stty-after\"\n"
             "mv \"$d/status.tmp\" \"$d/status\"\n"
             "sleep 30\n";
  wrapper.close();
  chmod((dir_ + "/run").c_str(), 0755);

  std::vector<std::string> args{"tmux", "-S", socket_, "-f", "/dev/null",         "new-session",
                                "-d",   "-x", "80",    "-y", std::to_string(rows)};
  args.insert(args.end(), {"-c", workingDirectory.empty() ? dir_ : workingDirectory});
  // tmux puts its own SHELL and TERM into a pane's environment, so the
  // variables are set by env(1) inside it.
  // A private archive, so that no run ever adds copies to the user's own.
  Environment env{{"LANG", "C.UTF-8"},
                  {"LC_ALL", "C.UTF-8"},
                  {"TERM", "screen"},
                  {"RZ5270_ARCHIVE", Archive()}};
  env.insert(env.end(), environment.begin(), environment.end());
  args.insert(args.end(), {dir_ + "/run", standardErrorToFile ? "file" : "terminal", "env"});
  for (const auto& [name, value] : env) args.push_back(name + "=" + value);
  args.push_back(program.empty() ? RZ5270_BINARY : program);
  args.insert(args.end(), arguments.begin(), arguments.end());
  RunCapture(args, true);
}

TmuxSession::~TmuxSession() {
  ProgramPid();
  Tmux({"kill-server"});
  // A program that outlives its terminal (a sanitizer build can hang in its
  // exit check once the terminal is gone) must not keep a core busy for the
  // rest of the run.
  if (program_ > 0 && !Gone(program_)) kill(program_, SIGKILL);
  RunCapture({"rm", "-rf", dir_});
}

std::string TmuxSession::Tmux(const std::vector<std::string>& args) {
  std::vector<std::string> all{"tmux", "-S", socket_};
  all.insert(all.end(), args.begin(), args.end());
  return RunCapture(all);
}

// The program drops keys typed while it is busy, as its keyboard does, so
// every key waits until the pane is idle: the newest process below the
// pane's wrapper (the program, or the shell it started) sleeps on two
// samples in a row.
void TmuxSession::WaitForIdle(int timeoutMs) {
  const std::string process = PanePid();
  if (process.empty()) return;
  const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  int quiet = 0;
  while (quiet < 2 && Clock::now() < end) {
    std::string deepest = process, child;
    while (std::istringstream(ReadFile("/proc/" + deepest + "/task/" + deepest + "/children")) >>
           child)
      deepest = child;
    const std::string stat = ReadFile("/proc/" + deepest + "/stat");
    const size_t close = stat.rfind(')');
    const bool sleeping =
        close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'S';
    quiet = sleeping ? quiet + 1 : 0;
    Pause(15);
  }
}

std::string TmuxSession::PanePid() {
  const std::string pane = Tmux({"display-message", "-p", "-t", "0", "#{pane_pid}"});
  return pane.substr(0, pane.find('\n'));
}

void TmuxSession::Cursor(int& row, int& column) {
  std::istringstream(Tmux({"display-message", "-p", "-t", "0", "#{cursor_y} #{cursor_x}"})) >>
      row >> column;
  ++row;
  ++column;
}

int TmuxSession::ProgramPid() {
  const std::string wrapper = PanePid();
  int child = 0;
  if (!wrapper.empty())
    std::istringstream(ReadFile("/proc/" + wrapper + "/task/" + wrapper + "/children")) >> child;
  if (child > 0) program_ = child;
  return child;
}

void TmuxSession::SendKeys(const std::vector<std::string>& keys) {
  for (const auto& key : keys) {
    WaitForIdle();
    if (key != "Escape") {
      Tmux({"send-keys", "-t", "0", key});
      continue;
    }
    // A lone Esc must be read before the next key arrives, or the two
    // would read as one escape sequence. The screen settles first, so that
    // a late change of the previous step is not taken for the answer; then
    // wait until the screen answers (or a second has passed).
    WaitForQuiet(60);
    std::string before = ScreenText();
    Tmux({"send-keys", "-t", "0", key});
    auto end = Clock::now() + std::chrono::seconds(1);
    while (ScreenText() == before && Clock::now() < end) Pause(10);
    Pause(60);
  }
}

void TmuxSession::Resize(int cols, int rows) {
  Tmux({"resize-window", "-t", "0", "-x", std::to_string(cols), "-y", std::to_string(rows)});
  cols_ = cols;
  rows_ = rows;
}

void TmuxSession::KillWindow() {
  ProgramPid();
  Tmux({"kill-window", "-t", "0"});
}

void TmuxSession::Type(const std::string& text) {
  for (char c : text) {
    WaitForIdle();
    Tmux({"send-keys", "-t", "0", "-l", std::string(1, c)});
  }
}

std::vector<std::string> TmuxSession::Screen() {
  std::istringstream in(Tmux({"capture-pane", "-p", "-t", "0"}));
  std::vector<std::string> rows;
  std::string line;
  while (rows.size() < static_cast<size_t>(rows_) && std::getline(in, line)) rows.push_back(line);
  rows.resize(static_cast<size_t>(rows_));
  for (auto& row : rows) {
    size_t cells = CellCount(row);
    if (cells < static_cast<size_t>(cols_)) row.append(cols_ - cells, ' ');
  }
  return rows;
}

std::string TmuxSession::Cells(int row, int first, int count) {
  std::string text = Screen()[row - 1], out;
  int cell = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++cell;
    if (cell >= first && cell < first + count) out += text[i];
  }
  return out;
}

std::string TmuxSession::ScreenText() {
  std::string all;
  for (const auto& row : Screen()) all += row + "\n";
  return all;
}

bool TmuxSession::WaitForText(const std::string& text, int timeoutMs) {
  return WaitUntil([&] { return ScreenText().find(text) != std::string::npos; }, timeoutMs);
}

bool TmuxSession::WaitForRow(int row, const std::string& text, int timeoutMs) {
  return WaitUntil([&] { return Screen()[row - 1].find(text) != std::string::npos; }, timeoutMs);
}

void TmuxSession::WaitForQuiet(int quietMs, int timeoutMs) {
  auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  std::string last = ScreenText();
  auto since = Clock::now();
  while (Clock::now() < end) {
    Pause(30);
    std::string now = ScreenText();
    if (now != last) {
      last = now;
      since = Clock::now();
    } else if (Clock::now() - since >= std::chrono::milliseconds(quietMs)) {
      return;
    }
  }
}

int TmuxSession::WaitForExit(int timeoutMs) {
  // The wrapper moves the status file into place whole.
  const std::string path = dir_ + "/status";
  if (!WaitUntil([&] { return !ReadFile(path).empty(); }, timeoutMs)) return -1;
  return std::atoi(ReadFile(path).c_str());
}

std::string TmuxSession::StandardError() const {
  return ReadFile(dir_ + "/stderr");
}
std::string TmuxSession::TerminalModesBefore() const {
  return ReadFile(dir_ + "/stty-before");
}
std::string TmuxSession::TerminalModesAfter() const {
  return ReadFile(dir_ + "/stty-after");
}

bool Gone(int pid, int timeoutMs) {
  for (int waited = 0; waited < timeoutMs; waited += 20) {
    if (kill(pid, 0) != 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return kill(pid, 0) != 0;
}
