// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/cli_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

// Starts the command line program as a child process and collects its exit state and output. The
// constructor spawns it with its output going to files in a temporary directory, and Finish waits
// for it and has Outcome read those files. pid_ is positive only while there is a child to wait
// for, and each step checks it.
extern char** environ;

CliProcess::CliProcess(const std::vector<std::string>& args, const CliEnvironment& env) {
  std::vector<std::string> variables;
  for (char** v = environ; *v; ++v) {
    const std::string entry = *v, name = entry.substr(0, entry.find('='));
    // An inherited variable named in env is dropped here, so the child never sees two values for
    // one name.
    if (!env.count(name)) variables.push_back(entry);
  }
  for (const auto& [name, value] : env)
    if (!value.empty()) variables.push_back(name + "=" + value);
  std::vector<std::string> argvText = {RZ5270_CLI_BINARY};
  argvText.insert(argvText.end(), args.begin(), args.end());
  // These point into the strings above, so argvText and variables must not change until the spawn
  // is done.
  std::vector<char*> argv, envp;
  for (std::string& a : argvText) argv.push_back(a.data());
  for (std::string& v : variables) envp.push_back(v.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, (capture_ / "out").c_str(), O_WRONLY | O_CREAT,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, 2, (capture_ / "err").c_str(), O_WRONLY | O_CREAT,
                                   0600);
  // After a failed spawn, Finish has nothing to wait for and reports Status -1 with Signal 0.
  if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
}

CliProcess::~CliProcess() {
  // Ends a child that was never finished before its capture directory goes away.
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

CliOutcome CliProcess::Finish() {
  int status = 0;
  if (pid_ > 0) waitpid(pid_, &status, 0);
  return Outcome(status, false);
}

CliOutcome CliProcess::Finish(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (pid_ > 0 && waitpid(pid_, &status, WNOHANG) != pid_) {
    if (std::chrono::steady_clock::now() >= deadline) {
      // SIGKILL cannot be caught, so the blocking wait that follows ends soon and leaves no
      // zombie.
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      return Outcome(status, true);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return Outcome(status, false);
}

CliOutcome CliProcess::Outcome(int status, bool timedOut) {
  CliOutcome run;
  if (pid_ > 0) {
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  }
  // The child has been reaped and its number may be reused, so the destructor must not signal it.
  pid_ = -1;
  run.TimedOut = timedOut;
  run.Out = ReadWholeFile(capture_ / "out");
  run.Err = ReadWholeFile(capture_ / "err");
  return run;
}

CliOutcome RunCliProgram(const std::vector<std::string>& args, const CliEnvironment& env) {
  return CliProcess(args, env).Finish();
}

CliOutcome RunCliProgram(const std::vector<std::string>& args, const CliEnvironment& env,
                         std::chrono::milliseconds limit) {
  return CliProcess(args, env).Finish(limit);
}
