// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "tui/program_state.h"
#include "tui/startup.h"

namespace {

// Checks how program arguments become an outcome, a region file, a user file and the expert
// setting. ParseCommandLine first cuts the arguments down to at most nine tokens, then
// ReadCommandLine interprets them and leaves its results in the global Program. That state is
// shared, so each case resets it before it sets the program directory.
struct CommandLineCase {
  std::vector<std::string> Arguments;
  // For an outcome other than Run the fields below are not compared, so those cases leave them
  // empty or false.
  CommandLineOutcome Outcome;
  std::string RegionFile;  // name next to the program
  std::string UserFile;
  bool Expert;
};

void PrintTo(const CommandLineCase& c, std::ostream* out) {
  *out << "{";
  for (const auto& a : c.Arguments) *out << " " << a;
  *out << " }";
}

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, ReadsArgumentsAsTheShellPassesThem) {
  const CommandLineCase& c = GetParam();
  ResetProgramState();
  // The reset has to come before the directory is set. That directory ends in a slash because the
  // region file's name is joined straight onto it.
  Program.ProgramDirectory = "/nonexistent-rz5270-dir/";
  std::vector<std::string> tokens;
  ParseCommandLine(c.Arguments, tokens);
  EXPECT_EQ(ReadCommandLine(tokens), c.Outcome);
  if (c.Outcome != CommandLineOutcome::Run) return;
  EXPECT_EQ(Program.RegionFile, "/nonexistent-rz5270-dir/" + c.RegionFile);
  EXPECT_EQ(Program.UserFile, c.UserFile);
  EXPECT_EQ(Program.ExpertMode, c.Expert);
}

using O = CommandLineOutcome;
// Options start with / or - in either case, and at most one region is allowed, even if the same
// one is repeated. Help and version win over such an error. A second slash makes an argument a
// path, so /EUR/EXPERT is a user file and not two options. Backslashes become slashes, a dot in a
// directory name doesn't count as an extension, and the last of several user files is taken.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineTest,
    ::testing::Values(
        CommandLineCase{{}, O::Run, "R40_USA.INI", "", false},
        CommandLineCase{{"/EUR", "/EXPERT"}, O::Run, "R40_EUR.INI", "", true},
        CommandLineCase{{"-eur"}, O::Run, "R40_EUR.INI", "", false},
        CommandLineCase{{"/fra"}, O::Run, "R40_FRA.INI", "", false},
        CommandLineCase{{"-Hol", "-expert"}, O::Run, "R40_HOL.INI", "", true},
        CommandLineCase{{"/UK"}, O::Run, "R40_UK.INI", "", false},
        CommandLineCase{{"/USA"}, O::Run, "R40_USA.INI", "", false},
        CommandLineCase{{"/EUR", "/USA"}, O::Usage, "", "", false},
        CommandLineCase{{"/UK", "/UK"}, O::Usage, "", "", false},
        CommandLineCase{{"-x"}, O::Usage, "", "", false},
        CommandLineCase{{"--eur"}, O::Usage, "", "", false},
        CommandLineCase{{"-"}, O::Usage, "", "", false},
        CommandLineCase{{"MYFILE", "-eurx"}, O::Usage, "", "", false},
        CommandLineCase{{"-h"}, O::Help, "", "", false},
        CommandLineCase{{"/EUR", "/USA", "--help"}, O::Help, "", "", false},
        CommandLineCase{{"--version"}, O::Version, "", "", false},
        CommandLineCase{{"/EUR", "/USA", "--version"}, O::Version, "", "", false},
        CommandLineCase{{"-version"}, O::Usage, "", "", false},
        // User files: ".RPF" only when the name part has no ".".
        CommandLineCase{{"MYFILE"}, O::Run, "R40_USA.INI", "MYFILE.RPF", false},
        CommandLineCase{{"../DATA/MYFILE"}, O::Run, "R40_USA.INI", "../DATA/MYFILE.RPF", false},
        CommandLineCase{{"..\\DATA\\MYFILE"}, O::Run, "R40_USA.INI", "../DATA/MYFILE.RPF", false},
        CommandLineCase{{"MY.DAT"}, O::Run, "R40_USA.INI", "MY.DAT", false},
        CommandLineCase{{"OLD.D/FILE"}, O::Run, "R40_USA.INI", "OLD.D/FILE.RPF", false},
        CommandLineCase{{"MY-FILE"}, O::Run, "R40_USA.INI", "MY-FILE.RPF", false},
        CommandLineCase{{"/tmp/x.rpf", "/EXPERT"}, O::Run, "R40_USA.INI", "/tmp/x.rpf", true},
        CommandLineCase{{"/EUR/EXPERT"}, O::Run, "R40_USA.INI", "/EUR/EXPERT.RPF", false},
        CommandLineCase{{"A.RPF", "B"}, O::Run, "R40_USA.INI", "B.RPF", false},
        // Only nine arguments are looked at: J and its bad option are dropped.
        CommandLineCase{{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "-bad"},
                        O::Run,
                        "R40_USA.INI",
                        "I.RPF",
                        false}));

// The count returned is that of the tokens kept, not of the arguments given: ten give 9. The
// second call reuses the filled vector to show that old tokens are dropped.
TEST(ParseCommandLineTest, KeepsAtMostNineTokens) {
  std::vector<std::string> tokens;
  EXPECT_EQ(ParseCommandLine({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, tokens), 9);
  EXPECT_EQ(tokens.back(), "9");
  EXPECT_EQ(ParseCommandLine({}, tokens), 0);
  EXPECT_TRUE(tokens.empty());
}

}  // namespace
