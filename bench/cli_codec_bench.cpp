// SPDX-License-Identifier: GPL-3.0-or-later
// rz5270-cli show, diff, export, import and check of one image, each as a whole
// process as a script runs it: start, load, work, write, exit. Each should
// take well under 10 ms. The program is taken from RZ5270_CLI, else from
// beside this program or the build directory above it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/built_program.h"

extern char** environ;

namespace {
std::string CliBinary() {
  return BuiltProgram("RZ5270_CLI", "rz5270-cli");
}

// Runs rz5270-cli with args, its output and messages to /dev/null; the exit
// status.
int RunCli(std::vector<std::string> args) {
  std::string binary = CliBinary();
  std::vector<char*> argv{binary.data()};
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  int status = -1;
  if (posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ) == 0)
    waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Files {
  Files() {
    char pattern[] = "/tmp/rz5270-bench-XXXXXX";
    if (mkdtemp(pattern)) Dir = pattern;
    Csv = Dir + "/usa.csv";
    Out = Dir + "/out.RPF";
  }
  ~Files() {
    std::remove(Csv.c_str());
    std::remove(Out.c_str());
    rmdir(Dir.c_str());
  }
  std::string Dir, Csv, Out;
  const std::string Usa = BesideBenchmark("R40_USA.INI"), Eur = BesideBenchmark("R40_EUR.INI");
};

void Measure(benchmark::State& state, const std::vector<std::string>& args, int expected) {
  for (auto _ : state)
    if (RunCli(args) != expected) state.SkipWithError("rz5270-cli failed (set RZ5270_CLI)");
}

void BM_CliShow(benchmark::State& state) {
  Files files;
  Measure(state, {"show", "--expert", files.Usa}, 0);
}
BENCHMARK(BM_CliShow)->Unit(benchmark::kMillisecond);

void BM_CliExport(benchmark::State& state) {
  Files files;
  // Each round replaces the CSV the one before wrote.
  Measure(state, {"export", "--force", "-o", files.Csv, files.Usa}, 0);
}
BENCHMARK(BM_CliExport)->Unit(benchmark::kMillisecond);

void BM_CliImport(benchmark::State& state) {
  Files files;
  RunCli({"export", "-o", files.Csv, files.Usa});
  Measure(state, {"import", "--force", "--base", files.Eur, "-o", files.Out, files.Csv}, 0);
}
BENCHMARK(BM_CliImport)->Unit(benchmark::kMillisecond);

// Every rule on a plan with warnings: status 0.
void BM_CliCheck(benchmark::State& state) {
  Measure(state, {"check", BesideBenchmark("R40_UK.INI")}, 0);
}
BENCHMARK(BM_CliCheck)->Unit(benchmark::kMillisecond);

// Two region plans: many cells and bytes differ.
void BM_CliDiff(benchmark::State& state) {
  Files files;
  Measure(state, {"diff", files.Usa, files.Eur}, 1);
}
BENCHMARK(BM_CliDiff)->Unit(benchmark::kMillisecond);
}  // namespace
