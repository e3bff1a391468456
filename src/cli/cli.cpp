// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli.h"

#include <algorithm>
#include <ostream>

#include "base/text.h"
#include "base/version.h"
#include "core/radio_image.h"

namespace {
// The help lists the commands in this order. Holding pointers rather than copies means the table
// does not depend on the commands of other files being initialised first.
const CliCommand* const CommandTable[] = {&ReadCommand,   &WriteCommand, &CheckCommand,
                                          &ShowCommand,   &DiffCommand,  &ExportCommand,
                                          &ImportCommand, &PortsCommand, &ArchiveCommand};

// Joined to each command's own options by RunCli for parsing and by CommandHelp for display, so a
// command does not list it itself.
const OptionSpec HelpOption{"help", 'h', false, "show this help"};

const CliCommand* FindCommand(const std::string& name) {
  for (const CliCommand* command : CommandTable)
    if (name == command->Name) return command;
  return nullptr;
}

// "-p" for an option with a short name, "--force" otherwise.
std::string OptionName(const OptionSpec& option) {
  std::string name = option.Short ? "-" : "--";
  if (option.Short)
    name += option.Short;
  else
    name += option.Long;
  return name;
}

// An option with a value names it in the first word of its help text.
std::string ValueName(const OptionSpec& option) {
  const std::string help = option.Help;
  // "PORT  the device path, ..." gives "PORT"; HelpText gives the rest, so the help text of an
  // option with a value must start with that name.
  return option.TakesValue ? help.substr(0, help.find(' ')) : "";
}

std::string HelpText(const OptionSpec& option) {
  const std::string help = option.Help;
  if (!option.TakesValue) return help;
  // Skips the whole run of blanks after the value's name. When the help is the name alone, both
  // searches give npos and the text is empty.
  const size_t text = help.find_first_not_of(' ', help.find(' '));
  return text == std::string::npos ? "" : help.substr(text);
}

// With no Synopsis the options are bracketed one by one: for check this gives "usage: rz5270-cli
// check [-p PORT] FILE|radio ...". HelpOption is not among them.
std::string UsageLine(const CliCommand& command) {
  std::string line = std::string("usage: ") + CliName + " " + command.Name;
  if (command.Synopsis) {
    line += ' ';
    line += command.Synopsis;
  } else {
    for (const OptionSpec& option : command.Options) {
      line += " [";
      line += OptionName(option);
      if (option.TakesValue) {
        line += ' ';
        line += ValueName(option);
      }
      line += "]";
    }
  }
  // Operands is read without a null test, so a command that takes none must give "".
  if (*command.Operands) line += std::string(" ") + command.Operands;
  return line + "\n";
}

void ProgramUsage(std::ostream& stream) {
  stream << "usage: " << CliName << " COMMAND [OPTION]... [ARGUMENT]...\n"
         << "       " << CliName << " --help | --version\n";
}

void ProgramHelp(std::ostream& out) {
  ProgramUsage(out);
  out << "\nWorks with the clone memory of the SB-R40 from the command line.\n\nCommands:\n";
  for (const CliCommand* command : CommandTable) {
    std::string name = command->Name;
    // Pads to the summary's column, but would also cut a longer name; a name of ten characters
    // would touch its summary.
    name.resize(10, ' ');
    out << "  " << name << command->Summary << "\n";
  }
  out << "\n"
      << CliName << " COMMAND --help describes a command; man " << CliName << " tells more.\n";
}

void CommandHelp(const CliCommand& command, std::ostream& out) {
  out << UsageLine(command) << "\n" << command.Summary << ".\n";
  std::vector<OptionSpec> options = command.Options;
  options.push_back(HelpOption);
  out << "\nOptions:\n";
  for (const OptionSpec& option : options) {
    // Four blanks take the place of "-p, ", so that the long names line up.
    std::string names = option.Short ? OptionName(option) + ", " : "    ";
    names += "--";
    names += option.Long;
    if (option.TakesValue) {
      names += ' ';
      names += ValueName(option);
    }
    // "-p, --port PORT" is 15 characters and is padded to 22; names too long for the column still
    // get two blanks before their text.
    names.resize(std::max(names.size() + 2, size_t{22}), ' ');
    out << "  " << names << HelpText(option) << "\n";
  }
}

// A null command means that none was recognised yet, so the usage of the whole program is shown
// instead.
int UsageError(std::ostream& err, const std::string& problem, const CliCommand* command) {
  Complain(err, problem);
  if (command)
    err << UsageLine(*command);
  else
    ProgramUsage(err);
  return ExitStatus::Usage;
}
}  // namespace

// Line ends inside message are escaped too, so each complaint stays on one line.
void Complain(std::ostream& err, const std::string& message) {
  // Messages name files and echo what files and other programs hold.
  err << CliName << ": " << PrintableText(message) << "\n";
}

int UsageError(CommandContext& context, const std::string& problem) {
  return UsageError(context.Err, problem, context.Command);
}

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return UsageError(err, "no command given", nullptr);
  const std::string& first = args[0];
  if (first == "-h" || first == "--help") {
    ProgramHelp(out);
    return ExitStatus::Ok;
  }
  if (first == "--version") {
    out << VersionText(CliName);
    return ExitStatus::Ok;
  }
  const CliCommand* command = FindCommand(first);
  if (!command) {
    // A lone "-" is reported as an unknown command, not as an option.
    const bool option = first.size() > 1 && first[0] == '-';
    return UsageError(err, (option ? "unknown option " : "unknown command ") + first, nullptr);
  }
  std::vector<OptionSpec> known = command->Options;
  known.push_back(HelpOption);
  CommandContext context{{}, out, err, command};
  std::string problem;
  if (!ParseOptions({args.begin() + 1, args.end()}, known, context.Options, problem))
    return UsageError(err, problem, command);
  // Help is answered before the operands are counted, so that "check --help" works without a FILE.
  if (context.Options.Has(HelpOption.Long)) {
    CommandHelp(*command, out);
    return ExitStatus::Ok;
  }
  const int operands = static_cast<int>(context.Options.Operands.size());
  if (operands < command->LeastOperands)
    return UsageError(err, std::string(command->Name) + ": missing " + command->Operands, command);
  // With AnyOperands, the largest int, this cannot be true. Otherwise MostOperands is also the
  // index of the first operand too many: archive takes 0, so "archive x" names x.
  if (operands > command->MostOperands)
    return UsageError(err,
                      std::string(command->Name) + ": too many arguments, from " +
                          context.Options.Operands[static_cast<size_t>(command->MostOperands)],
                      command);
  return command->Run(context);
}
