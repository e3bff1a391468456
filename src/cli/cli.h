// SPDX-License-Identifier: GPL-3.0-or-later
// rz5270-cli: the command table, the exit statuses and the messages that
// every command shares. Each command lives in its own file and is listed
// in the table once it is built.
#pragma once

#include <iosfwd>
#include <limits>
#include <string>
#include <vector>

#include "cli/options.h"

// Exit statuses, as scripts test them.
namespace ExitStatus {
inline constexpr int Ok = 0;
inline constexpr int Different = 1;   // verify or diff found a difference
inline constexpr int PlanErrors = 1;  // check found an error in an image
inline constexpr int Usage = 2;
inline constexpr int FileFailure = 3;  // also: the plan or the identity stopped a write
inline constexpr int PortFailure = 4;
// A transfer stopped by a signal: 128 and its number, as a shell reports it.
inline constexpr int HungUp = 129;       // SIGHUP
inline constexpr int Interrupted = 130;  // SIGINT
inline constexpr int Quit = 131;         // SIGQUIT
inline constexpr int Terminated = 143;   // SIGTERM
}  // namespace ExitStatus

inline constexpr const char* CliName = "rz5270-cli";

// A command's MostOperands when it takes any number.
inline constexpr int AnyOperands = std::numeric_limits<int>::max();

struct CliCommand;

struct CommandContext {
  ParsedOptions Options;
  std::ostream& Out;
  std::ostream& Err;
  const CliCommand* Command = nullptr;  // the command that runs
};

struct CliCommand {
  const char* Name;
  const char* Operands;             // for the usage line: "FILE", "" for none
  int LeastOperands, MostOperands;  // AnyOperands for no upper limit
  const char* Summary;              // one line for the list of commands
  std::vector<OptionSpec> Options;
  int (*Run)(CommandContext& context);
  // The options' part of the usage line where brackets around each option
  // would call required ones optional; nullptr: made from Options.
  const char* Synopsis = nullptr;
};

// The built commands.
extern const CliCommand ArchiveCommand;
extern const CliCommand CheckCommand;
extern const CliCommand DiffCommand;
extern const CliCommand ExportCommand;
extern const CliCommand ImportCommand;
extern const CliCommand PortsCommand;
extern const CliCommand ReadCommand;
extern const CliCommand ShowCommand;
extern const CliCommand WriteCommand;

// Writes "rz5270-cli: " and message on err, its controls and any byte
// that is not UTF-8 shown as \xHH (PrintableText).
void Complain(std::ostream& err, const std::string& message);

// A usage error found by the running command: the problem, then the
// command's usage line, on standard error. Gives ExitStatus::Usage.
int UsageError(CommandContext& context, const std::string& problem);

// Runs the command line (the arguments after the program name) and gives
// the exit status.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
