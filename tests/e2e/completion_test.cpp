// SPDX-License-Identifier: GPL-3.0-or-later
// The shell completion of rz5270-cli: bash-completion loads the bash file
// on demand from a completions folder, as it does from the installed one,
// and the words it offers are checked for the commands, option values and
// files; the zsh file must at least be valid zsh.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/tmux_session.h"
#include "tests/support/temp_dir.h"

namespace {

const std::string BashCompletion = "/usr/share/bash-completion/bash_completion";
const std::string CompletionDir = RZ5270_SOURCE_DIR "/completion";

// Completes the last of words (the word being typed) in dir, with bin first
// on PATH; the words offered, sorted.
const char Completer[] =
    "cd \"$1\"; PATH=\"$2:/usr/bin:/bin\"; shift 2\n"
    ". /usr/share/bash-completion/bash_completion\n"
    "__load_completion rz5270-cli || exit 3\n"
    "fn=$(complete -p rz5270-cli | sed -n 's/.*-F \\([^ ]*\\) .*/\\1/p')\n"
    "COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1))\n"
    "COMP_LINE=\"$*\"; COMP_POINT=${#COMP_LINE}\n"
    "\"$fn\" rz5270-cli \"${COMP_WORDS[COMP_CWORD]}\" \"${COMP_WORDS[COMP_CWORD-1]}\"\n"
    "printf '%s\\n' \"${COMPREPLY[@]}\" | LC_ALL=C sort\n";

class CompletionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!FileExists(BashCompletion))
      GTEST_SKIP() << "bash-completion is not installed (" << BashCompletion << ")";
    // The folder bash-completion looks in first for a command's file.
    User.MakeDirectory("completions");
    User.WriteFile("completions/rz5270-cli", ReadWholeFile(CompletionDir + "/rz5270-cli.bash"));
    for (const char* name : {"a.rpf", "B.RPF", "c.csv", "notes.txt"}) Work.WriteFile(name, "");
    Work.MakeDirectory("sub");
    Bin.MakeDirectory("bin");
  }

  // A stand-in rz5270-cli whose `ports --paths` prints the given text and
  // ends with the given status.
  void FakeCli(const std::string& output, int status) {
    Bin.WriteFile("bin/rz5270-cli",
                  "#!/bin/sh\n[ \"$1 $2\" = \"ports --paths\" ] || exit 9\n"
                  "printf '" +
                      output + "'\nexit " + std::to_string(status) + "\n");
    chmod((Bin / "bin/rz5270-cli").c_str(), 0755);
  }

  std::vector<std::string> Complete(const std::vector<std::string>& words) {
    std::vector<std::string> args{"env",       "BASH_COMPLETION_USER_DIR=" + User.Path(),
                                  "bash",      "--norc",
                                  "-c",        Completer,
                                  "complete",  Work.Path(),
                                  Bin / "bin", "rz5270-cli"};
    args.insert(args.end(), words.begin(), words.end());
    std::string output;
    EXPECT_EQ(RunCommand(args, &output), 0);
    std::vector<std::string> offered;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) offered.push_back(line);
    return offered;
  }

  TempDir User, Work, Bin;
};

using WordList = std::vector<std::string>;

TEST_F(CompletionTest, OffersCommandsOptionsAndTheirValues) {
  struct Case {
    WordList Words;
    WordList Offered;
  };
  const WordList sheets{"common", "expert", "free",    "int", "int-prv",
                        "memory", "usa",    "usa-prv", "wx"};
  const Case cases[] = {
      {{"wr"}, {"write"}},
      {{""}, {"archive", "check", "diff", "export", "import", "ports", "read", "show", "write"}},
      // Options follow the command; before it only help and the version.
      {{"--"}, {"--help", "--version"}},
      {{"-p", ""}, {}},
      {{"show", "--sheet", ""}, sheets},
      {{"show", "--sheet", "common", "--sheet", "int"}, {"int", "int-prv"}},
      {{"import", "--region", ""}, {"eur", "fra", "hol", "uk", "usa"}},
      // An option's value also after "=", as the program takes it.
      {{"show", "--sheet=u"}, {"usa", "usa-prv"}},
      {{"import", "--region="}, {"eur", "fra", "hol", "uk", "usa"}},
      {{"write", "--"},
       {"--force", "--help", "--keep-identity", "--no-backup", "--port", "--quiet",
        "--replace-identity", "--verify"}},
      {{"check", "-"}, {"--help", "--port", "-h", "-p"}},
      {{"read", "-"}, {"--force", "--help", "--port", "--quiet", "-h", "-p", "-q"}},
      {{"diff", "--"}, {"--help", "--port", "--quiet"}},
      {{"export", "-"},
       {"--force", "--help", "--output", "--separator", "--sheet", "--wide", "-h", "-o"}},
      {{"export", "--sheet", ""}, sheets},
      // The semicolon as the shell must be given it.
      {{"export", "--separator", ""}, {",", "\\;", "tab"}},
      {{"export", "--separator", "t"}, {"tab"}},
      {{"export", "--separator", "\\"}, {"\\;"}},
      {{"import", "--"}, {"--base", "--force", "--help", "--output", "--region"}},
      {{"ports", "--"}, {"--help", "--paths"}},
      {{"show", "--e"}, {"--expert"}},
      // Files: clone files where a command reads or writes one, CSV for
      // import's input and export's output, folders to go into.
      {{"show", ""}, {"B.RPF", "a.rpf", "sub"}},
      {{"read", "--force", ""}, {"B.RPF", "a.rpf", "sub"}},
      {{"diff", "a.rpf", ""}, {"B.RPF", "a.rpf", "radio", "sub"}},
      {{"check", "radio", "a.rpf", ""}, {"B.RPF", "a.rpf", "radio", "sub"}},
      {{"export", "-o", ""}, {"c.csv", "sub"}},
      {{"export", "--output", ""}, {"c.csv", "sub"}},
      {{"import", "--region", "uk", "-o", "out.rpf", ""}, {"c.csv", "sub"}},
      {{"import", "--base", ""}, {"B.RPF", "a.rpf", "sub"}},
      {{"archive", ""}, {}},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& w : c.Words) line += " " + w;
    SCOPED_TRACE("rz5270-cli" + line);
    EXPECT_EQ(Complete(c.Words), c.Offered);
  }
}

// The devices come from `rz5270-cli ports --paths`, then 1 and 2; when that
// fails, or there is no rz5270-cli, only 1 and 2.
TEST_F(CompletionTest, PortsAreTheListedDevicesAndTheTwoNumbers) {
  FakeCli("/dev/ttyUSB0\\n/dev/ttyACM0\\n", 0);
  EXPECT_EQ(Complete({"read", "-p", ""}), (WordList{"/dev/ttyACM0", "/dev/ttyUSB0", "1", "2"}));
  EXPECT_EQ(Complete({"write", "--port", "/dev/ttyU"}), (WordList{"/dev/ttyUSB0"}));
  FakeCli("/dev/ttyUSB0\\n", 1);
  EXPECT_EQ(Complete({"read", "-p", ""}), (WordList{"1", "2"}));
  unlink((Bin / "bin/rz5270-cli").c_str());
  EXPECT_EQ(Complete({"diff", "--port", ""}), (WordList{"1", "2"}));
}

TEST(ZshCompletionTest, IsValidZsh) {
  if (RunCommand({"sh", "-c", "command -v zsh >/dev/null"}) != 0)
    GTEST_SKIP() << "zsh is not installed: its completion file is not checked";
  EXPECT_EQ(RunCommand({"zsh", "-n", CompletionDir + "/_rz5270-cli"}), 0);
}

}  // namespace
