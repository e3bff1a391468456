// SPDX-License-Identifier: GPL-3.0-or-later
// tools/setup/need, the set-up that make run and make test do first, run
// against stand-ins for id, sudo and apt-get: what it installs, how, and
// what it says where it cannot.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <set>

#include "tests/support/temp_dir.h"

namespace {

// The commands by which the script proves a package is there.
const char* const ProvingCommands[] = {"cmake",   "g++", "make", "tmux", "dpkg-buildpackage",
                                       "lintian", "file"};

struct SetupCase {
  const char* Name;
  const char* Target;
  std::set<std::string> Absent;  // proving commands left out of PATH
  int Uid;
  const char* Sudo;  // "" = no sudo; "yes" = sudo -n works; "no" = it asks for a password
  int Status;
  const char* Log;     // what apt-get (and sudo) were asked, in order
  const char* Output;  // a text the output must hold ("" = the output is empty)
};

void PrintTo(const SetupCase& c, std::ostream* os) {
  *os << c.Name;
}

class SetupTest : public ::testing::TestWithParam<SetupCase> {
 protected:
  // The tests themselves build with curses and GoogleTest; the script's
  // other files must be here too, or it would want to install them.
  void SetUp() override {
    for (const char* f : {"/usr/include/benchmark/benchmark.h", "/usr/src/googletest",
                          "/usr/share/bash-completion/bash_completion"})
      if (access(f, F_OK) != 0) GTEST_SKIP() << f << " is missing here";
  }
  void Stub(const std::string& name, const std::string& body) {
    Dir.WriteFile("bin/" + name, "#!/bin/sh\n" + body + "\n");
    chmod((Dir / ("bin/" + name)).c_str(), 0755);
  }
  // Runs the script; returns its exit status and sets output.
  int Run(const SetupCase& c, std::string& output) {
    const std::string command = "PATH='" + Dir / "bin" + "' LOG='" + Dir / "log" +
                                "' /bin/sh '" RZ5270_SOURCE_DIR "/tools/setup/need' " + c.Target +
                                " 2>&1";
    FILE* p = popen(command.c_str(), "r");
    if (!p) return -1;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, p)) output += buffer;
    const int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  TempDir Dir;
};

TEST_P(SetupTest, InstallsOnlyWhatIsMissingAndNeverWaitsForAPassword) {
  const SetupCase& c = GetParam();
  Dir.MakeDirectory("bin");
  ASSERT_EQ(symlink("/usr/bin/env", (Dir / "bin/env").c_str()), 0);
  for (const char* name : ProvingCommands)
    if (!c.Absent.count(name)) Stub(name, "exit 0");
  Stub("id", "echo " + std::to_string(c.Uid));
  Stub("apt-get", "echo \"$DEBIAN_FRONTEND apt-get $*\" >> \"$LOG\"");
  if (std::string(c.Sudo) != "")
    Stub("sudo", std::string("[ \"$1\" = -n ] || exit 9; shift\n") +
                     (std::string(c.Sudo) == "yes" ? "" : "exit 1\n") +
                     "[ \"$1\" = true ] && exit 0\necho sudo >> \"$LOG\"; exec \"$@\"");
  std::string output;
  EXPECT_EQ(Run(c, output), c.Status) << output;
  EXPECT_EQ(ReadWholeFile(Dir / "log"), c.Log);
  if (std::string(c.Output).empty())
    EXPECT_EQ(output, "");
  else
    EXPECT_NE(output.find(c.Output), std::string::npos) << output;
}

// Three packages proved by a command: what is missing in most cases below.
const std::set<std::string> Three = {"cmake", "tmux", "lintian"};
const char* const RootInstall =
    "noninteractive apt-get update\nnoninteractive apt-get install -y cmake tmux lintian\n";
const char* const SudoInstall =
    "sudo\nnoninteractive apt-get update\nsudo\nnoninteractive apt-get install -y cmake tmux "
    "lintian\n";
const char* const Installing = "Installing the missing Debian packages: cmake tmux lintian\n";
const char* const InstallLine = "\nsudo apt-get install cmake tmux lintian\n";
const char* const CompilerLine = "\nsudo apt-get install g++\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, SetupTest,
    ::testing::Values(
        SetupCase{"NothingMissingDoesNothing", "test", {}, 0, "yes", 0, "", ""},
        SetupCase{"RootInstallsDirectly", "test", Three, 0, "", 0, RootInstall, Installing},
        SetupCase{"AUserInstallsThroughSudo", "test", Three, 1000, "yes", 0, SudoInstall,
                  Installing},
        SetupCase{"ASudoThatWantsAPasswordGivesTheLine", "test", Three, 1000, "no", 1, "",
                  InstallLine},
        SetupCase{"NoSudoGivesTheLine", "test", Three, 1000, "", 1, "", InstallLine},
        SetupCase{"RunNeedsNoTestTools", "run", {"tmux", "lintian", "file"}, 1000, "", 0, "", ""},
        SetupCase{"RunNeedsTheCompiler", "run", {"g++", "tmux"}, 1000, "", 1, "", CompilerLine}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
