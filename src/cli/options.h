// SPDX-License-Identifier: GPL-3.0-or-later
// Command-line options of rz5270-cli commands: "--name", "--name=value",
// "--name value", "-x", "-xvalue", "-x value", flags grouped ("-qf"),
// options and operands in any order, "--" ending the options.
#pragma once

#include <map>
#include <string>
#include <vector>

struct OptionSpec {
  const char* Long;  // without the dashes: "port"
  char Short;        // 'p', or 0 for none
  bool TakesValue;
  const char* Help;  // "PORT  the device path, or 1 or 2" for the command's help
};

struct ParsedOptions {
  std::map<std::string, std::vector<std::string>> Given;  // by long name, in order
  std::vector<std::string> Operands;

  bool Has(const std::string& name) const { return Given.count(name) != 0; }
  // The last value given, or fallback.
  std::string Value(const std::string& name, const std::string& fallback = "") const;
};

// Parses args against the known options; false with the reason in problem.
bool ParseOptions(const std::vector<std::string>& args, const std::vector<OptionSpec>& known,
                  ParsedOptions& parsed, std::string& problem);
