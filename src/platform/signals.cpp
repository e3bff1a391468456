// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/signal_path.h"
#include "platform/write_all.h"

namespace {
struct SignalState {
  volatile sig_atomic_t Taken = 0;      // the terminal is the program's
  volatile sig_atomic_t WithShell = 0;  // handed to the shell for the moment
  volatile sig_atomic_t Resized = 0;    // requests not yet taken, one flag each
  volatile sig_atomic_t Continued = 0;
  int Wake[2] = {-1, -1};  // a byte here ends the program's wait
  termios ShellMode{};
  termios RawMode{};
  char Leave[256] = {};
  size_t LeaveLength = 0;
  char Enter[64] = {};
  size_t EnterLength = 0;
};
SignalState Signals;

// What the program says last when a signal ends it (see SetLastWords).
LastWords Words = nullptr;

// The counted SIGINT and SIGTERM of a program without a full-screen terminal.
struct EndSignalState {
  volatile sig_atomic_t Count = 0;
  volatile sig_atomic_t First = 0;
  int Wake[2] = {-1, -1};
};
EndSignalState Ending;

const int EndSignals[] = {SIGTERM, SIGHUP, SIGINT};
const int CrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGABRT};
const int TerminalSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGTSTP, SIGCONT, SIGWINCH};

// What a handler writes; there is nobody to tell when it fails.
void Put(int fd, const char* bytes, size_t length) {
  WriteAll(fd, std::string_view(bytes, length));
}

void Put(const char* bytes, size_t length) {
  Put(STDOUT_FILENO, bytes, length);
}

// A byte into a wake-up pipe (its write end), making its read end readable.
void Wake(const int (&pipe)[2]) {
  const char byte = 'w';
  if (pipe[1] >= 0) Put(pipe[1], &byte, 1);
}

void Wake() {
  Wake(Signals.Wake);
}

// Empties a wake-up pipe.
void Drain(const int (&pipe)[2]) {
  char drain[64];
  while (pipe[0] >= 0 && read(pipe[0], drain, sizeof drain) > 0) {
  }
}

// Makes a wake-up pipe once; -1 at both ends where none can be made.
void OpenWakePipe(int (&pipe)[2]) {
  if (pipe[0] < 0 && pipe2(pipe, O_NONBLOCK | O_CLOEXEC) != 0) pipe[0] = pipe[1] = -1;
}

// What every signal that ends the program does first: the terminal given
// back, what is published undone, unsaved edits kept, and then said.
void EndOnSignal() {
  if (Signals.Taken && !Signals.WithShell) Put(Signals.Leave, Signals.LeaveLength);
  // Also after the shell: it may have left the terminal in a mode of its own.
  if (Signals.Taken) tcsetattr(STDIN_FILENO, TCSANOW, &Signals.ShellMode);
  UndoPublished();
  if (!Words) return;
  const char* line = Words();
  Put(STDERR_FILENO, line, std::strlen(line));
}

void OnEndSignal(int signal) {
  if (signal == SIGINT && Signals.WithShell) return;
  EndOnSignal();
  _exit(0);
}

// Installed to reset on entry: raising the signal again takes the default
// action (a fault that returns here would fault again, and does the same).
void OnCrash(int signal) {
  EndOnSignal();
  raise(signal);
}

// SIGSTOP cannot be caught, so raising it stops the program for certain;
// SIGCONT then wakes it inside this handler.
void OnStop(int) {
  if (!Signals.Taken || Signals.WithShell) return;
  const int saved = errno;
  Put(Signals.Leave, Signals.LeaveLength);
  tcsetattr(STDIN_FILENO, TCSANOW, &Signals.ShellMode);
  raise(SIGSTOP);
  errno = saved;
}

void OnContinue(int) {
  if (!Signals.Taken || Signals.WithShell) return;
  const int saved = errno;
  tcsetattr(STDIN_FILENO, TCSANOW, &Signals.RawMode);
  Put(Signals.Enter, Signals.EnterLength);
  Signals.Continued = 1;
  Wake();
  errno = saved;
}

void OnResize(int) {
  const int saved = errno;
  Signals.Resized = 1;
  Wake();
  errno = saved;
}

void OnCountedSignal(int signal) {
  const int saved = errno;
  if (Ending.First == 0) Ending.First = signal;
  Ending.Count = Ending.Count + 1;
  Wake(Ending.Wake);
  errno = saved;
}

// flags beside SA_RESTART; ending holds back every signal handled here
// while the handler runs, so that no second one cuts the end short.
void Handle(int signal, void (*handler)(int), bool ending = false, int flags = 0) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  if (ending)
    for (int other : TerminalSignals) sigaddset(&action.sa_mask, other);
  action.sa_flags = SA_RESTART | flags;
  sigaction(signal, &action, nullptr);
}

// The copy of unsaved edits is bounded by alarm(1), which must end the
// program: SIGALRM at its default action, not blocked.
void AlarmEnds() {
  std::signal(SIGALRM, SIG_DFL);
  sigset_t alarm;
  sigemptyset(&alarm);
  sigaddset(&alarm, SIGALRM);
  sigprocmask(SIG_UNBLOCK, &alarm, nullptr);
}

size_t CopyInto(char* target, size_t size, std::string_view bytes) {
  const size_t length = std::min(size, bytes.size());
  std::memcpy(target, bytes.data(), length);
  return length;
}

// Copies a mode with SIGCONT held back, so its handler never sees half of it.
void SetMode(termios& target, const termios& mode) {
  sigset_t hold, old;
  sigemptyset(&hold);
  sigaddset(&hold, SIGCONT);
  sigprocmask(SIG_BLOCK, &hold, &old);
  target = mode;
  sigprocmask(SIG_SETMASK, &old, nullptr);
}
}  // namespace

void SetLastWords(LastWords words) {
  Words = words;
}

void KeepCursesOffStopSignal() {
  std::signal(SIGTSTP, SIG_IGN);
}

void TakeTerminalSignals(const termios& shellMode, const termios& rawMode,
                         const ScreenBytes& bytes) {
  Signals.ShellMode = shellMode;
  Signals.RawMode = rawMode;
  Signals.LeaveLength = CopyInto(Signals.Leave, sizeof Signals.Leave, bytes.Leave);
  Signals.EnterLength = CopyInto(Signals.Enter, sizeof Signals.Enter, bytes.Enter);
  OpenWakePipe(Signals.Wake);
  Signals.Resized = 0;
  Signals.Continued = 0;
  Signals.WithShell = 0;
  Signals.Taken = 1;
  AlarmEnds();
  for (int signal : EndSignals) Handle(signal, OnEndSignal, true);
  for (int signal : CrashSignals) Handle(signal, OnCrash, true, SA_RESETHAND | SA_NODEFER);
  Handle(SIGTSTP, OnStop);
  Handle(SIGCONT, OnContinue);
  Handle(SIGWINCH, OnResize);
}

void PublishRawMode(const termios& rawMode) {
  SetMode(Signals.RawMode, rawMode);
}

void HandTerminalOver(bool toShell) {
  Signals.WithShell = toShell ? 1 : 0;
}

void ReleaseTerminalSignals() {
  for (int signal : TerminalSignals) std::signal(signal, SIG_DFL);
  for (int signal : CrashSignals) std::signal(signal, SIG_DFL);
  Signals.Taken = 0;
  Signals.WithShell = 0;
}

bool TerminalSignalsTaken() {
  return Signals.Taken != 0;
}

void HoldEndSignals() {
  sigset_t hold;
  sigemptyset(&hold);
  for (int signal : EndSignals) sigaddset(&hold, signal);
  sigprocmask(SIG_BLOCK, &hold, nullptr);
}

int SignalRequestDescriptor() {
  return Signals.Wake[0];
}

int TakeSignalRequests() {
  Drain(Signals.Wake);
  // A flag set again between the test and the clearing is taken now anyway.
  int requests = NoRequest;
  if (Signals.Resized) {
    Signals.Resized = 0;
    requests |= MeasureAgain;
  }
  if (Signals.Continued) {
    Signals.Continued = 0;
    requests |= TakeScreenAgain;
  }
  return requests;
}

void CountEndSignals() {
  OpenWakePipe(Ending.Wake);
  Drain(Ending.Wake);
  Ending.Count = 0;
  Ending.First = 0;
  Handle(SIGINT, OnCountedSignal);
  Handle(SIGTERM, OnCountedSignal);
}

int EndSignalCount() {
  return Ending.Count;
}

int FirstEndSignal() {
  return Ending.First;
}

int EndSignalDescriptor() {
  return Ending.Wake[0];
}

void TakeEndSignalWakes() {
  Drain(Ending.Wake);
}
