// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/options.h"

namespace {
// The name must match whole, so a shortened long option finds nothing. The pointer leads into
// known and is valid only while that vector stays unchanged.
const OptionSpec* FindLong(const std::vector<OptionSpec>& known, const std::string& name) {
  for (const OptionSpec& rule : known)
    if (name == rule.Long) return &rule;
  return nullptr;
}

const OptionSpec* FindShort(const std::vector<OptionSpec>& known, char letter) {
  for (const OptionSpec& rule : known)
    if (rule.Short != 0 && rule.Short == letter) return &rule;
  return nullptr;
}
}  // namespace

// A flag is stored with an empty string, so for a given flag this returns "" and not the fallback;
// Has tells whether it was given.
std::string ParsedOptions::Value(const std::string& name, const std::string& fallback) const {
  const auto found = Given.find(name);
  return found == Given.end() || found->second.empty() ? fallback : found->second.back();
}

bool ParseOptions(const std::vector<std::string>& args, const std::vector<OptionSpec>& known,
                  ParsedOptions& parsed, std::string& problem) {
  // Results of an earlier parse are dropped here. After a failure, parsed still holds what came
  // before the bad argument.
  parsed = {};
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {
      parsed.Operands.insert(parsed.Operands.end(), args.begin() + static_cast<long>(i) + 1,
                             args.end());
      return true;
    }
    if (arg.size() < 2 || arg[0] != '-') {  // "-" alone is an operand too
      parsed.Operands.push_back(arg);
      continue;
    }
    if (arg[1] == '-') {
      const size_t equals = arg.find('=');
      // For "--base=x" equals is 6, so 4 characters from position 2 give "base"; without '=' the
      // count is npos and takes the rest.
      const std::string name = arg.substr(2, equals == std::string::npos ? equals : equals - 2);
      const OptionSpec* rule = FindLong(known, name);
      if (!rule) {
        problem = "unknown option --" + name;
        return false;
      }
      std::string value;
      if (!rule->TakesValue) {
        if (equals != std::string::npos) {
          problem = "option --" + name + " takes no value";
          return false;
        }
      } else if (equals != std::string::npos) {
        value = arg.substr(equals + 1);
      } else if (i + 1 < args.size()) {
        // The next argument is taken even when it begins with '-', and advancing i keeps it from
        // being parsed again.
        value = args[++i];
      } else {
        problem = "option --" + name + " needs a value";
        return false;
      }
      parsed.Given[rule->Long].push_back(value);
      continue;
    }
    for (size_t k = 1; k < arg.size(); ++k) {
      const OptionSpec* rule = FindShort(known, arg[k]);
      if (!rule) {
        problem = std::string("unknown option -") + arg[k];
        return false;
      }
      std::string value;
      if (rule->TakesValue) {
        if (k + 1 < arg.size()) {
          // The rest of the group is the value as it stands: "-ofile" gives "file", "-o=x" gives
          // "=x".
          value = arg.substr(k + 1);
        } else if (i + 1 < args.size()) {
          value = args[++i];
        } else {
          problem = std::string("option -") + arg[k] + " needs a value";
          return false;
        }
        // Ends the loop over letters, since what followed this one was its value.
        k = arg.size();
      }
      // Both spellings are stored under the long name, so "-o a --output b" lists a, then b.
      parsed.Given[rule->Long].push_back(value);
    }
  }
  return true;
}
