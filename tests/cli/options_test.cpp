// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/options.h"

#include <gtest/gtest.h>

namespace {
// The two options with true take a value, the other two are plain flags; the 0 leaves force
// without a short letter, so only --force names it.
const std::vector<OptionSpec> KnownOptions = {
    {"port", 'p', true, "PORT the port"},
    {"force", 0, false, "replace"},
    {"quiet", 'q', false, "no bar"},
    {"sheet", 's', true, "NAME a sheet"},
};

// Given options as "name=value name=value", then "| operands".
std::string Shown(const ParsedOptions& parsed) {
  std::string text;
  // Options come out in the order of Given, not of the command line: "-qp 2" shows port before
  // quiet. A flag holds one empty value, so it prints as "force=".
  for (const auto& [name, values] : parsed.Given)
    for (const std::string& value : values) text += name + "=" + value + " ";
  // The bar is written even without operands, so a case with options alone ends in "|".
  text += "|";
  for (const std::string& operand : parsed.Operands) text += " " + operand;
  return text;
}
}  // namespace

TEST(CliOptionsTest, Forms) {
  // In "-qp" the flag q lets p follow in the same argument and take "2" from the next;
  // "--port=/dev/x=y" splits at its first equals sign only.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"FILE"}, "| FILE"},
      {{"-p", "2", "FILE"}, "port=2 | FILE"},
      {{"-p/dev/ttyUSB0"}, "port=/dev/ttyUSB0 |"},
      {{"--port", "1"}, "port=1 |"},
      {{"--port=/dev/x=y"}, "port=/dev/x=y |"},
      {{"--port="}, "port= |"},
      {{"FILE", "--force", "-q"}, "force= quiet= | FILE"},
      {{"-qp", "2"}, "port=2 quiet= |"},
      {{"-s", "COMMON", "--sheet", "WX"}, "sheet=COMMON sheet=WX |"},
      {{"--", "-p", "--force"}, "| -p --force"},
      {{"-"}, "| -"},
      {{"-p", "-q"}, "port=-q |"},  // a value may begin with a dash
  };
  for (const auto& [args, shown] : cases) {
    ParsedOptions parsed;
    std::string problem;
    ASSERT_TRUE(ParseOptions(args, KnownOptions, parsed, problem)) << args[0] << ": " << problem;
    EXPECT_EQ(Shown(parsed), shown) << args[0];
  }
}

TEST(CliOptionsTest, LastValueWins) {
  ParsedOptions parsed;
  std::string problem;
  ASSERT_TRUE(ParseOptions({"-p", "1", "-p", "2"}, KnownOptions, parsed, problem));
  EXPECT_EQ(parsed.Value("port"), "2");
  // The sheet option was not given, so the second argument comes back as the fallback.
  EXPECT_EQ(parsed.Value("sheet", "all"), "all");
}

TEST(CliOptionsTest, Problems) {
  // Messages name the option as typed, --port or -p, and for "-qx" only the unknown letter.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--verbose"}, "unknown option --verbose"},
      {{"-x"}, "unknown option -x"},
      {{"-qx"}, "unknown option -x"},
      {{"--force=yes"}, "option --force takes no value"},
      {{"--port"}, "option --port needs a value"},
      {{"FILE", "-p"}, "option -p needs a value"},
  };
  for (const auto& [args, expected] : cases) {
    ParsedOptions parsed;
    std::string problem;
    EXPECT_FALSE(ParseOptions(args, KnownOptions, parsed, problem)) << args[0];
    EXPECT_EQ(problem, expected);
  }
}
