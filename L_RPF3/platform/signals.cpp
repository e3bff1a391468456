#include "L_RPF3/platform/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "L_RPF3/platform/signal_path.h"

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

// The counted SIGINT and SIGTERM of a program without a full-screen terminal.
struct EndSignalState {
  volatile sig_atomic_t Count = 0;
  volatile sig_atomic_t First = 0;
  int Wake[2] = {-1, -1};
};
EndSignalState Ending;

const int EndSignals[] = {SIGTERM, SIGHUP, SIGINT};
const int TerminalSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGTSTP, SIGCONT, SIGWINCH};

void Put(const char* bytes, size_t length) {
  const ssize_t ignored = write(STDOUT_FILENO, bytes, length);
  (void)ignored;
}

void Wake() {
  const char byte = 'w';
  if (Signals.Wake[1] >= 0) {
    const ssize_t ignored = write(Signals.Wake[1], &byte, 1);
    (void)ignored;
  }
}

void OnEndSignal(int signal) {
  if (signal == SIGINT && Signals.WithShell) return;
  if (Signals.Taken && !Signals.WithShell) Put(Signals.Leave, Signals.LeaveLength);
  // Also after the shell: it may have left the terminal in a mode of its own.
  if (Signals.Taken) tcsetattr(STDIN_FILENO, TCSANOW, &Signals.ShellMode);
  UndoPublished();
  _exit(0);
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
  const char byte = 'e';
  if (Ending.Wake[1] >= 0) {
    const ssize_t ignored = write(Ending.Wake[1], &byte, 1);
    (void)ignored;
  }
  errno = saved;
}

void Handle(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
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

void TakeTerminalSignals(const termios& shellMode, const termios& rawMode,
                         const ScreenBytes& bytes) {
  Signals.ShellMode = shellMode;
  Signals.RawMode = rawMode;
  Signals.LeaveLength = CopyInto(Signals.Leave, sizeof Signals.Leave, bytes.Leave);
  Signals.EnterLength = CopyInto(Signals.Enter, sizeof Signals.Enter, bytes.Enter);
  if (Signals.Wake[0] < 0 && pipe2(Signals.Wake, O_NONBLOCK | O_CLOEXEC) != 0)
    Signals.Wake[0] = Signals.Wake[1] = -1;
  Signals.Resized = 0;
  Signals.Continued = 0;
  Signals.WithShell = 0;
  Signals.Taken = 1;
  for (int signal : EndSignals) Handle(signal, OnEndSignal);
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
  Signals.Taken = 0;
  Signals.WithShell = 0;
}

bool TerminalSignalsTaken() {
  return Signals.Taken != 0;
}

int SignalRequestDescriptor() {
  return Signals.Wake[0];
}

int TakeSignalRequests() {
  char drain[64];
  while (Signals.Wake[0] >= 0 && read(Signals.Wake[0], drain, sizeof drain) > 0) {
  }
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
  if (Ending.Wake[0] < 0 && pipe2(Ending.Wake, O_NONBLOCK | O_CLOEXEC) != 0)
    Ending.Wake[0] = Ending.Wake[1] = -1;
  TakeEndSignalWakes();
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
  char drain[64];
  while (Ending.Wake[0] >= 0 && read(Ending.Wake[0], drain, sizeof drain) > 0) {
  }
}
