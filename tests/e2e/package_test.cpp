// SPDX-License-Identifier: GPL-3.0-or-later
// The Debian package as CPack builds it from this tree: its files, its
// control data, and the programs run from the unpacked package.
#include <gtest/gtest.h>

#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/version.h"
#include "tests/e2e/tmux_session.h"
#include "tests/support/temp_dir.h"

namespace {

// The tool's name travels as $1, with the second "sh" filling $0, so the shell never parses it as
// part of the script.
bool OnPath(const std::string& tool) {
  return RunCommand({"sh", "-c", "command -v \"$1\" >/dev/null", "sh", tool}) == 0;
}

// A closing newline adds no empty entry: "a\nb\n" gives two lines, and an empty text gives none.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The regular files in the package, as installed paths ("/usr/bin/rz5270").
std::set<std::string> PackageFiles(const std::string& deb) {
  std::string listing;
  // The package's file tree comes out as a tar stream for tar to list. The status is not looked
  // at; a failed listing shows up as files absent from the set.
  RunCommand({"sh", "-c", "dpkg-deb --fsys-tarfile \"$1\" | tar -t", "sh", deb}, &listing);
  std::set<std::string> files;
  // Directories end with a slash and are left out. Cutting at the first slash drops the leading
  // dot, so "./usr/bin/rz5270" becomes "/usr/bin/rz5270".
  for (const std::string& line : Lines(listing))
    if (!line.empty() && line.back() != '/') files.insert(line.substr(line.find('/')));
  return files;
}

// The package names of a Depends field, without their versions.
std::set<std::string> DependedNames(const std::string& field) {
  std::set<std::string> names;
  std::istringstream in(field);
  for (std::string item; std::getline(in, item, ',');) {
    size_t first = item.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    // The name ends at the first space or parenthesis: " libc6 (>= N)" has first = 1 and yields
    // "libc6". With neither present the count is huge and substr stops at the end of the item.
    names.insert(item.substr(first, item.find_first_of(" (", first) - first));
  }
  return names;
}

// A build with AddressSanitizer depends on the sanitizer libraries too. They are forgiven only in
// such a build, so in a plain one they still fail the dependency check.
bool IsSanitizerRuntime(const std::string& name) {
#if defined(__SANITIZE_ADDRESS__)
  return name.rfind("libasan", 0) == 0 || name.rfind("libubsan", 0) == 0;
#else
  (void)name;
  return false;
#endif
}

// GoogleTest makes a new fixture for each test, so cpack runs once per test into its own
// directory. A skip or a failed ASSERT in SetUp keeps the test body from running, so the bodies
// may rely on Deb naming an existing file.
class PackageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"dpkg-deb", "dpkg-shlibdeps", "cpack"})
      if (!OnPath(tool))
        GTEST_SKIP() << tool << " is missing: the Debian package cannot be built here";
    std::string arch;
    ASSERT_EQ(RunCommand({"dpkg", "--print-architecture"}, &arch), 0);
    // The output ends with a newline, which would otherwise land in the middle of the package's
    // file name below.
    arch = arch.substr(0, arch.find('\n'));
    std::string log;
    ASSERT_EQ(RunCommand({"cpack", "-G", "DEB", "--config", RZ5270_BUILD_DIR "/CPackConfig.cmake",
                          "-B", Out.Path()},
                         &log),
              0)
        << log;
    // The name is put together from ProgramVersion, so a package built with a different version is
    // not found here.
    Deb = Out / ("rz5270_" + std::string(ProgramVersion) + "_" + arch + ".deb");
    ASSERT_TRUE(FileExists(Deb)) << log;
  }

  // Only trailing newlines go, so one-line fields compare directly, while a field of several lines
  // such as Description keeps its inner breaks for Lines to split.
  std::string Field(const std::string& name) {
    std::string value;
    RunCommand({"dpkg-deb", "--field", Deb, name}, &value);
    while (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
  }

  TempDir Out;
  std::string Deb;
};

TEST_F(PackageTest, HoldsTheProgramsTheirFilesAndTheirDependencies) {
  const std::set<std::string> files = PackageFiles(Deb);
  std::set<std::string> expected = {
      "/usr/bin/rz5270",
      "/usr/bin/rz5270-sim",
      "/usr/share/rz5270/R40_USA.INI",
      "/usr/share/rz5270/R40_EUR.INI",
      "/usr/share/rz5270/R40_FRA.INI",
      "/usr/share/rz5270/R40_HOL.INI",
      "/usr/share/rz5270/R40_UK.INI",
      "/usr/share/man/man1/rz5270.1.gz",
      "/usr/share/man/man1/rz5270-sim.1.gz",
      "/usr/share/doc/rz5270/README.md",
      "/usr/share/doc/rz5270/copyright",
      "/usr/share/doc/rz5270/changelog.gz",
  };
  // The command-line tool is optional, but it comes as a set: with the binary present its manual
  // and both completions must be there, and without it any of them left behind fails the exact
  // comparison.
  if (files.count("/usr/bin/rz5270-cli"))
    expected.insert({"/usr/bin/rz5270-cli", "/usr/share/man/man1/rz5270-cli.1.gz",
                     "/usr/share/bash-completion/completions/rz5270-cli",
                     "/usr/share/zsh/vendor-completions/_rz5270-cli"});
  EXPECT_EQ(files, expected);

  // Computed from the binaries: the run-time libraries and no build tool.
  std::set<std::string> depends;
  for (const std::string& name : DependedNames(Field("Depends")))
    if (!IsSanitizerRuntime(name)) depends.insert(name);
  EXPECT_EQ(depends, (std::set<std::string>{"libc6", "libgcc-s1", "libncursesw6", "libstdc++6",
                                            "libtinfo6"}))
      << Field("Depends");
  EXPECT_EQ(Field("Package"), "rz5270");
  EXPECT_EQ(Field("Version"), ProgramVersion);
  EXPECT_EQ(Field("Section"), "hamradio");
  EXPECT_NE(Field("Maintainer").find('@'), std::string::npos) << Field("Maintainer");
  const std::vector<std::string> description = Lines(Field("Description"));
  ASSERT_EQ(description.size(), 2u) << Field("Description");
  EXPECT_NE(description[0].find("SB-R40"), std::string::npos);
  EXPECT_EQ(description[1].rfind(' ', 0), 0u);  // the extended line, indented

  // Returning instead of skipping keeps the result of the checks already made above.
  if (!OnPath("lintian")) {
    std::cout << "[   NOTE   ] lintian is not installed: the package is not checked with it\n";
    return;
  }
  std::string report;
  // The exit status is ignored on purpose of the loop below: only lines starting with "E: " fail
  // the test, so warnings pass.
  RunCommand({"lintian", Deb}, &report);
  for (const std::string& line : Lines(report)) EXPECT_NE(line.rfind("E: ", 0), 0u) << line;
}

// Unpacked, the programs run from where the package puts them; the
// manual pages are compressed as Debian keeps them.
TEST_F(PackageTest, TheUnpackedProgramsRun) {
  TempDir root;
  ASSERT_EQ(RunCommand({"dpkg-deb", "-x", Deb, root.Path()}), 0);
  std::string output;
  EXPECT_EQ(RunCommand({root / "usr/bin/rz5270", "--help"}, &output), 0);
  EXPECT_EQ(output, " usage: rz5270 [userfile[.RPF]] /EUR /FRA /HOL /UK [/USA] /EXPERT\n");
  for (const char* manual : {"rz5270.1.gz", "rz5270-sim.1.gz"}) {
    std::string page;
    EXPECT_EQ(RunCommand({"gzip", "-dc", root / "usr/share/man/man1/" + manual}, &page), 0);
    // The prefix stops before the rest of the title, so one check fits both manual pages.
    EXPECT_EQ(page.rfind(".TH RZ5270", 0), 0u) << manual;
  }

  const std::string cli = root / "usr/bin/rz5270-cli";
  if (!FileExists(cli)) {
    std::cout << "[   NOTE   ] rz5270-cli is not in this package: its show is not run\n";
    return;
  }
  EXPECT_EQ(RunCommand({cli, "show", root / "usr/share/rz5270/R40_USA.INI"}, &output), 0);
  EXPECT_NE(output.find("COMMON"), std::string::npos) << output;
}

}  // namespace
