// SPDX-License-Identifier: GPL-3.0-or-later
// Clone timing against the simulated transceiver rz5270-sim on a
// pseudo-terminal. Paced at 1200 baud: the elapsed time of a full read and
// a full write over the wire time of the bytes exchanged (the physical
// limit, about 12.4 s each way), and the program's processor time as a
// share of the elapsed time. Unpaced: the time of a full transfer.
// rz5270-cli read and write are timed the same way, as whole processes:
// write --no-backup against the wire time of one transfer, the default
// write (which reads the radio first) against that of two.
// The simulator is taken from RZ5270_SIM, rz5270-cli from RZ5270_CLI, else
// each from beside this program or the build directory above it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "bench/built_program.h"
#include "core/clone_file.h"
#include "core/clone_protocol.h"
#include "core/radio_image.h"
#include "tui/clone_console.h"
#include "tui/program_state.h"
#include "tui/screen.h"

extern char** environ;

namespace {
// Request (10 bytes), 32 records (46 each), end of data (6): the bytes on
// the wire in either direction, 10 bit times each at 1200 baud.
constexpr double WireSeconds = (10 + 32 * 46 + 6) * 10 / 1200.0;

std::string SimBinary() {
  return BuiltProgram("RZ5270_SIM", "rz5270-sim");
}

// The simulator as a child process; Path is the serial end it printed.
struct Sim {
  explicit Sim(std::vector<std::string> args) {
    int out[2];
    if (pipe(out) != 0) return;
    std::string binary = SimBinary();
    std::vector<char*> argv{binary.data()};
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    if (posix_spawn(&Pid, binary.c_str(), &actions, nullptr, argv.data(), environ) != 0) Pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    char c;
    pollfd fd{out[0], POLLIN, 0};
    while (poll(&fd, 1, 5000) > 0 && read(out[0], &c, 1) == 1 && c != '\n') Path += c;
    close(out[0]);
  }
  ~Sim() {
    if (Pid > 0) {
      kill(Pid, SIGTERM);
      waitpid(Pid, nullptr, 0);
    }
  }
  pid_t Pid = -1;
  std::string Path;
};

double Seconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void StartFresh(const Sim& sim, benchmark::State& state) {
  ResetProgramState();
  ResetConsole();
  ResetCloneLinkState();
  if (sim.Path.empty()) state.SkipWithError("rz5270-sim did not start (set RZ5270_SIM)");
  setenv("RZ5270_COM1", sim.Path.c_str(), 1);
}

void PacedTransfer(benchmark::State& state, int direction) {
  Sim sim({"--pace"});
  StartFresh(sim, state);
  double ratio = 0, cpuShare = 0;
  for (auto _ : state) {
    double wallStart = Seconds(CLOCK_MONOTONIC);
    double cpuStart = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    if (RunConsoleClone(direction) != 0) state.SkipWithError("transfer failed");
    double elapsed = Seconds(CLOCK_MONOTONIC) - wallStart;
    ratio = elapsed / WireSeconds;
    cpuShare = (Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart) / elapsed;
  }
  state.counters["wire_ratio"] = ratio;
  state.counters["cpu_percent"] = cpuShare * 100;
}

void UnpacedTransfer(benchmark::State& state, int direction) {
  Sim sim({});
  StartFresh(sim, state);
  for (auto _ : state)
    if (RunConsoleClone(direction) != 0) state.SkipWithError("transfer failed");
}

// rz5270-cli as a whole process, its processor time from the kernel's
// account of the child; -q, so no bar is drawn. transfers: the reads and
// writes the command makes.
void PacedCli(benchmark::State& state, const std::vector<std::string>& command, int transfers) {
  Sim sim({"--pace"});
  StartFresh(sim, state);
  char folder[] = "/tmp/rz5270-bench-XXXXXX";
  if (!mkdtemp(folder)) state.SkipWithError("no temporary folder");
  const std::string dir = folder, file = dir + "/plan.rpf";
  setenv("RZ5270_ARCHIVE", "off", 1);
  std::string binary = BuiltProgram("RZ5270_CLI", "rz5270-cli");
  // A plan the rules find no error in, for write; read replaces it.
  if (LoadCloneFile(Program.Image, BesideBenchmark("R40_USA.INI"), "1542", "0001") != 0)
    state.SkipWithError("no region file beside the benchmark");
  double ratio = 0, cpuShare = 0;
  for (auto _ : state) {
    SaveCloneFile(Program.Image, file, "1542", "0001");
    std::vector<std::string> args{binary};
    args.insert(args.end(), command.begin(), command.end());
    args.insert(args.end(), {"-q", "-p", sim.Path, file});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const double wallStart = Seconds(CLOCK_MONOTONIC);
    pid_t pid;
    int status = -1;
    rusage usage{};
    if (posix_spawn(&pid, binary.c_str(), nullptr, nullptr, argv.data(), environ) != 0 ||
        wait4(pid, &status, 0, &usage) != pid || status != 0)
      state.SkipWithError("rz5270-cli failed");
    const double elapsed = Seconds(CLOCK_MONOTONIC) - wallStart;
    const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    ratio = elapsed / (transfers * WireSeconds);
    cpuShare = cpu / elapsed;
  }
  unlink(file.c_str());
  rmdir(folder);
  state.counters["wire_ratio"] = ratio;
  state.counters["cpu_percent"] = cpuShare * 100;
}

void BM_CliPacedRead(benchmark::State& state) {
  PacedCli(state, {"read", "--force"}, 1);
}
void BM_CliPacedWriteNoBackup(benchmark::State& state) {
  PacedCli(state, {"write", "--no-backup"}, 1);
}
void BM_CliPacedWrite(benchmark::State& state) {
  PacedCli(state, {"write"}, 2);
}

void BM_ClonePacedRead(benchmark::State& state) {
  PacedTransfer(state, CloneDirection::Read);
}
void BM_ClonePacedWrite(benchmark::State& state) {
  PacedTransfer(state, CloneDirection::Write);
}
void BM_CloneUnpacedRead(benchmark::State& state) {
  UnpacedTransfer(state, CloneDirection::Read);
}
void BM_CloneUnpacedWrite(benchmark::State& state) {
  UnpacedTransfer(state, CloneDirection::Write);
}
}  // namespace

BENCHMARK(BM_ClonePacedRead)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_ClonePacedWrite)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_CloneUnpacedRead)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CloneUnpacedWrite)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CliPacedRead)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_CliPacedWriteNoBackup)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_CliPacedWrite)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
