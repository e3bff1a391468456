// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shell.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <span>
#include <vector>

#include "platform/signals.h"

extern char** environ;

namespace {

// The interpreter writes its final directory into a file of a private
// temporary directory when it exits. The start-up file that sets this up
// is fixed text: every path it needs comes in through the environment, so
// nothing the user typed or named ever becomes part of a command.
const char* const ExitTrap = "trap 'pwd >|\"$RZ5270_PWD_FILE\"' EXIT\n";

// For POSIX shells (sh, dash, ash, ksh): read through ENV, which then goes
// back to what the user had, for the shells the user starts.
const char* const ShStartup =
    "if [ -n \"${RZ5270_USER_ENV+set}\" ]; then ENV=$RZ5270_USER_ENV;"
    " unset RZ5270_USER_ENV; [ -r \"$ENV\" ] && . \"$ENV\"; else unset ENV; fi\n";

// For bash: read instead of ~/.bashrc, which it reads in its turn.
const char* const BashStartup = "[ -r ~/.bashrc ] && . ~/.bashrc\n";

enum class ShellKind { Posix, Bash, Other };

ShellKind KindOf(const std::string& shell) {
  std::string base = shell.substr(shell.rfind('/') + 1);
  if (base == "bash") return ShellKind::Bash;
  for (const char* name : {"sh", "dash", "ash", "ksh", "mksh", "ksh93", "yash", "posh"})
    if (base == name) return ShellKind::Posix;
  return ShellKind::Other;
}

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out.flush());
}

// The directory the interpreter reported, without pwd's line end; "" when
// it reported nothing usable.
std::string ReportedDirectory(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!text.empty() && text.back() == '\n') text.pop_back();
  struct stat st {};
  if (text.empty() || text[0] != '/' || ::stat(text.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    return "";
  return text;
}

// A POSIX shell expands the value of ENV (command substitutions too), so
// the start-up file's path must hold plain characters only.
bool PlainPath(const std::string& path) {
  if (path.empty() || path[0] != '/') return false;
  return std::all_of(path.begin(), path.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-';
  });
}

// A private directory for the start-up file and the report: in TMPDIR, or
// in /tmp when TMPDIR is unset, unusable or names no directory.
std::string MakePrivateDirectory() {
  const char* tmp = std::getenv("TMPDIR");
  for (std::string parent : {std::string(tmp && PlainPath(tmp) ? tmp : ""), std::string("/tmp")}) {
    if (parent.empty()) continue;
    std::string pattern = parent + "/rz5270-shell-XXXXXX";
    if (::mkdtemp(pattern.data())) return pattern;
  }
  return "";
}

// The environment the interpreter gets: ours, with the settings that make
// it report its directory.
std::vector<std::string> ChildEnvironment(ShellKind kind, const std::string& startup,
                                          const std::string& report) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    if (entry.rfind("RZ5270_PWD_FILE=", 0) == 0 || entry.rfind("RZ5270_USER_ENV=", 0) == 0)
      continue;
    if (kind == ShellKind::Posix && entry.rfind("ENV=", 0) == 0) {
      env.push_back("RZ5270_USER_ENV=" + entry.substr(4));
      continue;
    }
    env.push_back(entry);
  }
  if (kind == ShellKind::Other) return env;
  env.push_back("RZ5270_PWD_FILE=" + report);
  if (kind == ShellKind::Posix) env.push_back("ENV=" + startup);
  return env;
}

// A request from outside (any signal that ends the program as SIGTERM does,
// a SIGINT or SIGQUIT another process sent) to end the program while the
// interpreter runs. The interpreter is hung up, so that it does not stay on
// the terminal, and the program ends once it is gone and the terminal is
// back.
volatile sig_atomic_t EndRequested = 0;
volatile sig_atomic_t Child = 0;

void HangUpChild() {
  if (Child <= 0) return;
  ::kill(Child, SIGHUP);  // interactive shells ignore SIGTERM and SIGINT
  ::kill(Child, SIGCONT);
}

// A SIGINT or SIGQUIT typed at the terminal (from the kernel, si_code > 0)
// is the interpreter's own business; one sent by a process is a request to
// end.
void OnEndRequest(int signal, siginfo_t* info, void*) {
  if ((signal == SIGINT || signal == SIGQUIT) && info && info->si_code > 0) return;
  const int saved = errno;
  EndRequested = 1;
  HangUpChild();
  errno = saved;
}

// Runs argv with env and waits for it. While it runs, Ctrl-C and Ctrl-Backslash
// belong to it, as with any program started from a shell. Returns true when
// the program was asked to end meanwhile.
bool RunAndWait(std::vector<std::string>& args, std::vector<std::string>& env) {
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  struct sigaction onEnd {};
  onEnd.sa_sigaction = OnEndRequest;
  onEnd.sa_flags = SA_SIGINFO | SA_RESTART;
  sigemptyset(&onEnd.sa_mask);
  const std::span<const int> ends = EndSignalNumbers();
  std::vector<struct sigaction> oldEnds(ends.size());
  EndRequested = 0;
  Child = 0;
  for (size_t i = 0; i < ends.size(); ++i) sigaction(ends[i], &onEnd, &oldEnds[i]);
  pid_t pid = EndRequested ? -1 : ::fork();
  if (pid == 0) {
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    for (int s : ends) sigaction(s, &byDefault, nullptr);
    // The program ignores these two; the interpreter gets them as any does.
    for (int s : {SIGPIPE, SIGXFSZ, SIGTSTP, SIGTTOU, SIGTTIN, SIGWINCH})
      sigaction(s, &byDefault, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  if (pid > 0) {
    Child = pid;
    if (EndRequested) HangUpChild();  // asked before the child was known
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    Child = 0;
  }
  for (size_t i = 0; i < ends.size(); ++i) sigaction(ends[i], &oldEnds[i], nullptr);
  return EndRequested != 0;
}

// A job-control shell takes the terminal's foreground for itself; take it
// back in case it did not hand it back on leaving.
void ReclaimTerminal() {
  if (!::isatty(STDIN_FILENO) || ::tcgetpgrp(STDIN_FILENO) == ::getpgrp()) return;
  struct sigaction ignore {
  }, old{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGTTOU, &ignore, &old);
  ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
  sigaction(SIGTTOU, &old, nullptr);
}

class SystemInterpreter : public CommandInterpreter {
 public:
  std::string Run() override {
    const char* shellVariable = std::getenv("SHELL");
    std::string shell = shellVariable && *shellVariable == '/' ? shellVariable : "/bin/sh";
    ShellKind kind = KindOf(shell);
    std::string dir = kind == ShellKind::Other ? "" : MakePrivateDirectory();
    if (dir.empty()) kind = ShellKind::Other;
    std::string startup = dir + "/startup", report = dir + "/pwd";
    if (kind != ShellKind::Other &&
        !WriteFile(startup,
                   std::string(kind == ShellKind::Bash ? BashStartup : ShStartup) + ExitTrap))
      kind = ShellKind::Other;

    std::vector<std::string> args{shell};
    if (kind == ShellKind::Bash) args.insert(args.end(), {"--rcfile", startup});
    args.push_back("-i");
    std::vector<std::string> env = ChildEnvironment(kind, startup, report);
    const bool ending = RunAndWait(args, env);
    ReclaimTerminal();

    std::string left = kind == ShellKind::Other ? "" : ReportedDirectory(report);
    if (!dir.empty()) {
      ::unlink(startup.c_str());
      ::unlink(report.c_str());
      ::rmdir(dir.c_str());
    }
    // End the way a SIGTERM does (SIGINT would be let pass while suspended).
    if (ending) ::raise(SIGTERM);
    return left;
  }
};

}  // namespace

CommandInterpreter& SystemCommandInterpreter() {
  static SystemInterpreter interpreter;
  return interpreter;
}
