// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "tests/support/temp_dir.h"

namespace {
// Checks how typed file names become paths on disk: splitting and joining, the home directory,
// absolute paths, lookup that ignores letter case, and where region files are found. The pure text
// functions run on tables of cases, the others on real files in a TempDir. Some tests change HOME
// or the current directory, which belong to the whole process: HOME is put back, the current
// directory is not.
struct SplitCase {
  std::string Path, Directory, Name;
};

TEST(SplitPathTest, SplitsDirectoryAndName) {
  // Outer blanks go, backslashes become slashes, and the cut falls after the last slash, which
  // stays with the directory. An empty name becomes *.*, so a bare directory selects everything in
  // it.
  const SplitCase cases[] = {
      {"", "", "*.*"},
      {"   ", "", "*.*"},
      {"/", "/", "*.*"},
      {"\\", "/", "*.*"},
      {"X.RPF", "", "X.RPF"},
      {"  X.RPF  ", "", "X.RPF"},
      {"/DIR/X.RPF", "/DIR/", "X.RPF"},
      {"\\DIR\\X.RPF", "/DIR/", "X.RPF"},
      {"../DATA/MYFILE", "../DATA/", "MYFILE"},
      {"..\\DATA\\MYFILE", "../DATA/", "MYFILE"},
      {"/DIR/SUB/", "/DIR/SUB/", "*.*"},
      {"/DIR/*.RPF", "/DIR/", "*.RPF"},
      {"DATA.V2/FILE", "DATA.V2/", "FILE"},
      {"C:", "", "C:"},  // no drive letters: just a name
  };
  for (const auto& c : cases) {
    std::string directory, name;
    SplitPath(c.Path, directory, name);
    EXPECT_EQ(directory, c.Directory) << c.Path;
    EXPECT_EQ(name, c.Name) << c.Path;
  }
}

TEST(JoinPathTest, AddsOneSlashExceptAtTheRoot) {
  EXPECT_EQ(JoinPath("/DIR", "X.RPF"), "/DIR/X.RPF");
  EXPECT_EQ(JoinPath("/", "*.RPF"), "/*.RPF");
  EXPECT_EQ(JoinPath("/A/B", "*.*"), "/A/B/*.*");
}

TEST(ExpandHomeTest, TildeAtTheStartIsTheHomeDirectory) {
  const char* saved = std::getenv("HOME");
  // Copied because setenv below may invalidate the pointer from getenv.
  const std::string before = saved ? saved : "";
  struct Case {
    std::string Home, Typed, Expanded;
  } cases[] = {
      {"/home/ann", "~", "/home/ann/"},
      {"/home/ann", "~/", "/home/ann/"},
      {"/home/ann/", "~/boat/x.rpf", "/home/ann/boat/x.rpf"},
      {"/", "~/x.rpf", "/x.rpf"},
      {"/home/ann", "~ann/x.rpf", "~ann/x.rpf"},  // another user's home is not read
      {"/home/ann", "a/~/x", "a/~/x"},
      {"/home/ann", "~x", "~x"},
  };
  // Exactly one slash follows the home directory, whether HOME ends in one or not: /home/ann/ with
  // ~/boat/x.rpf gives no double slash.
  for (const auto& c : cases) {
    setenv("HOME", c.Home.c_str(), 1);
    EXPECT_EQ(ExpandHome(c.Typed), c.Expanded) << c.Home << " " << c.Typed;
  }
  // An unset HOME is removed again rather than left as an empty string, which is a different state
  // to later code.
  if (saved)
    setenv("HOME", before.c_str(), 1);
  else
    unsetenv("HOME");
}

TEST(AbsolutePathTest, FromTheCurrentDirectoryWithTheDirectoryPartReal) {
  TempDir dir;
  dir.MakeDirectory("work");
  // The link's target is relative to the folder holding the link, so it leads to work beside it.
  ASSERT_EQ(symlink("work", (dir / "link").c_str()), 0);
  // The relative cases below start from here, so the test stops if the change fails.
  ASSERT_EQ(chdir((dir / "work").c_str()), 0);
  struct Case {
    std::string Path, Absolute;
  } cases[] = {
      {"received.rpf", dir / "work/received.rpf"},
      {"../work/x.rpf", dir / "work/x.rpf"},
      {dir / "link/x.rpf", dir / "work/x.rpf"},
      {"../link", dir / "link"},  // the last component stays as given
      {"/x.rpf", "/x.rpf"},
      {"nodir/x.rpf", "nodir/x.rpf"},  // no such directory: as given
  };
  // Links are followed in the directory part only: link/x.rpf becomes work/x.rpf, yet ../link
  // stays link.
  for (const auto& c : cases) EXPECT_EQ(AbsolutePath(c.Path), c.Absolute) << c.Path;
}

class ResolvePathTest : public ::testing::Test {
 protected:
  // Needs a file system that tells letter case apart; otherwise two.RPF and Two.rpf would be one
  // file, as would the EXACT pair.
  void SetUp() override {
    Dir.MakeDirectory("Data");
    Dir.WriteFile("Data/myfile.rpf", "x");
    Dir.WriteFile("Data/two.RPF", "upper");
    Dir.WriteFile("Data/Two.rpf", "mixed");
    Dir.WriteFile("Data/EXACT.RPF", "a");
    Dir.WriteFile("Data/exact.rpf", "b");
  }
  TempDir Dir;
};

TEST_F(ResolvePathTest, ResolvesEachComponentIgnoringCase) {
  const std::string root = Dir.Path();
  // TWO.rpf has no exact match, so Two.rpf wins over two.RPF because T (0x54) sorts before t
  // (0x74).
  struct Case {
    std::string Written, Resolved;
  } cases[] = {
      {"/DATA/MYFILE.RPF", "/Data/myfile.rpf"},
      {"/data/MyFile.Rpf", "/Data/myfile.rpf"},
      // several equal ignoring case: the first in byte order
      {"/Data/TWO.rpf", "/Data/Two.rpf"},
      // the exact name wins over other spellings
      {"/Data/exact.rpf", "/Data/exact.rpf"},
      {"/Data/EXACT.RPF", "/Data/EXACT.RPF"},
      // nothing matches: as written from there on
      {"/DATA/NEW.RPF", "/Data/NEW.RPF"},
      {"/NOPE/MYFILE.RPF", "/NOPE/MYFILE.RPF"},
      {"/DATA/../DATA/MYFILE.RPF", "/Data/../Data/myfile.rpf"},
      {"/DATA/", "/Data/"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ResolvePath(root + c.Written), root + c.Resolved) << c.Written;
}

TEST_F(ResolvePathTest, RelativePathsStartFromTheCurrentDirectory) {
  ASSERT_EQ(chdir(Dir.Path().c_str()), 0);
  // The result stays relative; only the spelling is taken from the disk.
  EXPECT_EQ(ResolvePath("DATA/MYFILE.RPF"), "Data/myfile.rpf");
  EXPECT_EQ(ResolvePath("new.rpf"), "new.rpf");
  EXPECT_EQ(ResolvePath(""), "");
}
TEST(ProgramFileDirectoryTest, HoldsTheRunningProgram) {
  std::string directory = ProgramFileDirectory();
  ASSERT_FALSE(directory.empty());
  EXPECT_EQ(directory.front(), '/');
  EXPECT_EQ(directory.back(), '/');
  // The trailing slash checked above lets a name be appended directly. test_core is the program
  // running this test.
  EXPECT_TRUE(FileExists(directory + "test_core"));
}

TEST(RegionFilePathTest, NextToTheProgramThenInShare) {
  TempDir Dir;
  Dir.MakeDirectory("bin");
  Dir.MakeDirectory("share");
  Dir.MakeDirectory("share/rz5270");
  // Ends in a slash, the form ProgramFileDirectory returns, since the file name is appended as is.
  const std::string bin = Dir / "bin/";
  EXPECT_EQ(RegionFilePath(bin, "R40_USA.INI"),
            bin + "R40_USA.INI");  // neither: named for the error
  Dir.WriteFile("share/rz5270/R40_USA.INI", "");
  EXPECT_EQ(RegionFilePath(bin, "R40_USA.INI"), bin + "../share/rz5270/R40_USA.INI");
  Dir.WriteFile("bin/r40_usa.ini", "");  // any case counts
  // The program's folder now wins over share. The path keeps the spelling asked for, although the
  // file on disk is in lower case.
  EXPECT_EQ(RegionFilePath(bin, "R40_USA.INI"), bin + "R40_USA.INI");
}
}  // namespace
