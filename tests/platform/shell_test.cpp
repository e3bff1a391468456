// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shell.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "tests/support/temp_dir.h"

namespace {

// Runs the system's interpreter with the given $SHELL, in directory start,
// with the user's typing taken from a file.
std::string RunShell(const TempDir& dir, const std::string& shell, const std::string& start,
                     const std::string& typed) {
  dir.WriteFile("typed", typed);
  int saved = dup(0), saved2 = dup(2);
  int in = open((dir / "typed").c_str(), O_RDONLY);
  int err = open("/dev/null", O_WRONLY);
  dup2(in, 0);
  dup2(err, 2);  // prompts
  setenv("SHELL", shell.c_str(), 1);
  EXPECT_EQ(chdir(start.c_str()), 0);
  std::string left = SystemCommandInterpreter().Run();
  dup2(saved, 0);
  dup2(saved2, 2);
  for (int fd : {saved, saved2, in, err}) close(fd);
  return left;
}

struct ShellCase {
  const char* Shell;
};

void PrintTo(const ShellCase& c, std::ostream* out) {
  *out << c.Shell;
}

class SystemShellTest : public ::testing::TestWithParam<ShellCase> {
 protected:
  void SetUp() override {
    if (access(GetParam().Shell, X_OK) != 0) GTEST_SKIP() << GetParam().Shell << " not installed";
    setenv("HOME", Dir.Path().c_str(), 1);  // no start-up files of the user running the tests
    unsetenv("ENV");
  }
  TempDir Dir;
};

TEST_P(SystemShellTest, ReportsTheDirectoryTheUserLeftItIn) {
  Dir.MakeDirectory("work");
  EXPECT_EQ(RunShell(Dir, GetParam().Shell, Dir.Path(), "cd work\nexit\n"), Dir / "work");
}

TEST_P(SystemShellTest, ReportsTheStartingDirectoryWhenLeftAtEndOfInput) {
  EXPECT_EQ(RunShell(Dir, GetParam().Shell, Dir.Path(), ""), Dir.Path());
}

// A directory name is data: quotes, "$(...)" and the like in it are never
// run as commands and come back exactly.
TEST_P(SystemShellTest, TakesStrangeDirectoryNamesAsTheyAre) {
  const std::string name = "a'b\" $(touch PWNED) `touch PWNED2`;x";
  Dir.MakeDirectory(name);
  std::string left = RunShell(Dir, GetParam().Shell, Dir / name, "");
  EXPECT_EQ(left, Dir / name);
  EXPECT_FALSE(FileExists(Dir / name + "/PWNED"));
  EXPECT_FALSE(FileExists(Dir / "PWNED"));
  EXPECT_FALSE(FileExists(Dir / "PWNED2"));
}

TEST_P(SystemShellTest, KeepsTheUsersOwnStartupFile) {
  Dir.WriteFile("profile", "MARK=seen\n");  // sh family: $ENV
  Dir.WriteFile(".bashrc", "MARK=seen\n");  // bash
  setenv("ENV", (Dir / "profile").c_str(), 1);
  Dir.MakeDirectory("out");
  RunShell(Dir, GetParam().Shell, Dir.Path(), "echo $MARK > out/mark\nexit\n");
  EXPECT_EQ(ReadWholeFile(Dir / "out/mark"), "seen\n");
}

INSTANTIATE_TEST_SUITE_P(Shells, SystemShellTest,
                         ::testing::Values(ShellCase{"/bin/sh"}, ShellCase{"/bin/dash"},
                                           ShellCase{"/bin/bash"}));

// The commands each signal in signals ends at once when it is at its
// default action; each that survives names its signal on standard output.
std::string SurvivorsOf(const char* signals) {
  return std::string("ulimit -c 0; for s in ") + signals +
         "; do sh -c \"kill -s $s \\$\\$; echo $s\"; done";
}

// The program ignores SIGPIPE and SIGXFSZ; the shell, and what runs in it,
// gets them at their defaults, as from any other shell.
TEST(SystemShellSignalsTest, TheShellGetsSigpipeAndSigxfszAtTheirDefaults) {
  TempDir dir;
  setenv("HOME", dir.Path().c_str(), 1);
  unsetenv("ENV");
  auto pipe = std::signal(SIGPIPE, SIG_IGN), fileSize = std::signal(SIGXFSZ, SIG_IGN);
  RunShell(dir, "/bin/sh", dir.Path(), SurvivorsOf("PIPE XFSZ") + " > survivors\nexit\n");
  std::signal(SIGPIPE, pipe);
  std::signal(SIGXFSZ, fileSize);
  ASSERT_TRUE(FileExists(dir / "survivors"));
  EXPECT_EQ(ReadWholeFile(dir / "survivors"), "");
}

TEST(SystemShellMissingTest, AShellThatCannotStartJustReturns) {
  TempDir dir;
  EXPECT_EQ(RunShell(dir, "/nonexistent/shell", dir.Path(), ""), "");
  EXPECT_EQ(RunShell(dir, "/bin/true", dir.Path(), ""), "");  // learns nothing
}

}  // namespace

namespace {

// The start-up file's path is expanded by the shell: a temporary directory
// named with shell syntax is not used for it.
TEST(SystemShellTmpdirTest, ATemporaryDirectoryWithShellSyntaxIsNotUsed) {
  TempDir dir;
  const std::string strange = dir / "$(touch PWNED)";
  dir.MakeDirectory("$(touch PWNED)");
  setenv("TMPDIR", strange.c_str(), 1);
  setenv("HOME", dir.Path().c_str(), 1);
  unsetenv("ENV");
  EXPECT_EQ(RunShell(dir, "/bin/bash", dir.Path(), "exit\n"), dir.Path());
  EXPECT_EQ(RunShell(dir, "/bin/sh", dir.Path(), "exit\n"), dir.Path());
  unsetenv("TMPDIR");
  EXPECT_FALSE(FileExists(dir / "PWNED"));
}

// A TMPDIR that names no directory (removed, or never made) must not cost
// the next shell its starting place: /tmp is used instead.
TEST(SystemShellTmpdirTest, AMissingTemporaryDirectoryFallsBackToTmp) {
  TempDir dir;
  const char* old = std::getenv("TMPDIR");
  const std::string saved = old ? old : "";
  setenv("TMPDIR", (dir / "missing").c_str(), 1);
  setenv("HOME", dir.Path().c_str(), 1);
  unsetenv("ENV");
  dir.MakeDirectory("work");
  EXPECT_EQ(RunShell(dir, "/bin/sh", dir.Path(), "cd work\nexit\n"), dir / "work");
  if (old)
    setenv("TMPDIR", saved.c_str(), 1);
  else
    unsetenv("TMPDIR");
}

}  // namespace
