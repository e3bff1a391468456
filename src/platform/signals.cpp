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

// The counted signals of a program without a full-screen terminal.
struct EndSignalState {
  volatile sig_atomic_t Count = 0;
  volatile sig_atomic_t First = 0;
  int Wake[2] = {-1, -1};
};
EndSignalState Ending;

// Every signal whose default action would end the program, by its path.
const int EndSignals[] = {SIGTERM, SIGHUP,    SIGINT,  SIGQUIT, SIGUSR1, SIGUSR2,
                          SIGXCPU, SIGVTALRM, SIGPROF, SIGPWR,  SIGALRM};
const int CrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGILL, SIGTRAP, SIGSYS};
const int WriteSignals[] = {SIGPIPE, SIGXFSZ};
// Handled while the terminal is the program's, never ending it.
const int JobSignals[] = {SIGTSTP, SIGCONT, SIGWINCH};
// What rz5270-cli counts during a transfer.
const int CountedSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The status SIGALRM's default action gave, kept for the bound of the last
// words.
constexpr int AlarmStatus = 128 + SIGALRM;
volatile sig_atomic_t AlarmBound = 0;
const char* volatile AlarmLine = "";
// The program has begun to end: a SIGALRM outside the bound changes nothing.
volatile sig_atomic_t EndBegun = 0;

// Adds the signals of group to set, SIGALRM excepted: it bounds the last
// words, so it is never held back.
void AddHeld(sigset_t& set, std::span<const int> group) {
  for (int signal : group)
    if (signal != SIGALRM) sigaddset(&set, signal);
}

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
  EndBegun = 1;
  if (Signals.Taken && !Signals.WithShell) Put(Signals.Leave, Signals.LeaveLength);
  // Also after the shell: it may have left the terminal in a mode of its own.
  if (Signals.Taken) tcsetattr(STDIN_FILENO, TCSANOW, &Signals.ShellMode);
  UndoPublished();
  if (!Words) return;
  const char* line = Words();
  Put(STDERR_FILENO, line, std::strlen(line));
}

// Takes the default action of signal at once: the handler was reset on
// entry (SA_RESETHAND) and held it back.
void EndBySignal(int signal) {
  raise(signal);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
}

// A crash signal that waited while the program ended ends it now, by its
// default action, the copy of unsaved edits being complete.
void EndByWaitingCrash() {
  sigset_t pending;
  if (sigpending(&pending) != 0) return;
  for (int signal : CrashSignals)
    if (sigismember(&pending, signal) == 1) {
      struct sigaction byDefault {};
      byDefault.sa_handler = SIG_DFL;
      sigaction(signal, &byDefault, nullptr);
      EndBySignal(signal);
    }
}

// Ctrl-C and Ctrl-\ typed at the shell's terminal are the shell's.
bool ShellsOwn(int signal) {
  return (signal == SIGINT || signal == SIGQUIT) && Signals.WithShell;
}

void OnEndSignal(int signal) {
  if (ShellsOwn(signal)) return;
  EndOnSignal();
  EndByWaitingCrash();
  _exit(0);
}

// SIGALRM while the last words run is their bound: the file system hangs,
// and nothing more can be done. Otherwise it ends the program as SIGTERM
// does, unless the program is ending already.
void OnAlarm(int signal) {
  if (AlarmBound) {
    const char* line = AlarmLine;
    Put(STDERR_FILENO, line, std::strlen(line));
    _exit(AlarmStatus);
  }
  if (!EndBegun) OnEndSignal(signal);
}

// Installed to reset on entry: the default action ends the program once
// the end is done (a fault that returns here would fault again, and does
// the same).
void OnCrash(int signal) {
  EndOnSignal();
  EndBySignal(signal);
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

// Held back while a handler that ends the program runs, so that nothing
// cuts the end short: every signal handled here but SIGALRM, the bound of
// the last words.
sigset_t EndingMask() {
  sigset_t mask;
  sigemptyset(&mask);
  AddHeld(mask, EndSignals);
  AddHeld(mask, CrashSignals);
  AddHeld(mask, JobSignals);
  return mask;
}

// flags beside SA_RESTART; mask is held back while the handler runs.
void Handle(int signal, void (*handler)(int), const sigset_t& mask, int flags = 0) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_mask = mask;
  action.sa_flags = SA_RESTART | flags;
  sigaction(signal, &action, nullptr);
}

void Handle(int signal, void (*handler)(int)) {
  sigset_t none;
  sigemptyset(&none);
  Handle(signal, handler, none);
}

void Ignore(int signal) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigaction(signal, &ignore, nullptr);
}

// SIGALRM must reach its handler, even inside it, and even where the
// program started with it blocked.
void HandleAlarm() {
  Handle(SIGALRM, OnAlarm, EndingMask(), SA_NODEFER);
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
  EndBegun = 0;
  const sigset_t ending = EndingMask();
  for (int signal : EndSignals)
    if (signal != SIGALRM) Handle(signal, OnEndSignal, ending);
  HandleAlarm();
  for (int signal : CrashSignals) Handle(signal, OnCrash, ending, SA_RESETHAND);
  for (int signal : WriteSignals) Ignore(signal);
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
  for (int signal : JobSignals) std::signal(signal, SIG_DFL);
  Signals.Taken = 0;
  Signals.WithShell = 0;
}

bool TerminalSignalsTaken() {
  return Signals.Taken != 0;
}

std::span<const int> EndSignalNumbers() {
  return EndSignals;
}

void HoldEndSignals() {
  EndBegun = 1;
  sigset_t hold;
  sigemptyset(&hold);
  AddHeld(hold, EndSignals);
  sigprocmask(SIG_BLOCK, &hold, nullptr);
}

sigset_t HoldCrashSignals() {
  sigset_t hold, old;
  sigemptyset(&hold);
  AddHeld(hold, CrashSignals);
  sigprocmask(SIG_BLOCK, &hold, &old);
  return old;
}

void PutBackSignalMask(const sigset_t& mask) {
  sigprocmask(SIG_SETMASK, &mask, nullptr);
}

void StartAlarmBound(const char* timeoutLine) {
  AlarmLine = timeoutLine;
  AlarmBound = 1;
  alarm(1);
}

void EndAlarmBound() {
  alarm(0);
  AlarmBound = 0;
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
  for (int signal : CountedSignals) Handle(signal, OnCountedSignal);
  // Without a terminal taken, the crash path undoes what is published and
  // nothing more.
  const sigset_t ending = EndingMask();
  const std::span<const int> groups[] = {EndSignals, CrashSignals, WriteSignals};
  for (std::span<const int> group : groups)
    for (int signal : group)
      if (std::find(std::begin(CountedSignals), std::end(CountedSignals), signal) ==
          std::end(CountedSignals))
        Handle(signal, OnCrash, ending, SA_RESETHAND);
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
