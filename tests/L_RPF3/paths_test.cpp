/*
 * Checks the path functions with tables of inputs and expected results. Splitting and joining work
 * on text alone; expanding the home directory reads HOME, and the absolute and resolved forms
 * depend on real directories and on where the process stands. Those tests therefore set up the
 * environment or a temporary tree first.
 */
#include "L_RPF3/paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "tests/support/temp_dir.h"

namespace {
struct SplitCase {
  std::string path, directory, name;
};

// The directory part keeps its closing slash, which tells the root ("/") from no directory at all
// (""). A missing name becomes "*.*", outer blanks are dropped and backslashes turn into slashes.
TEST(SplitPathTest, SplitsDirectoryAndName) {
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
    SplitPath(c.path, directory, name);
    EXPECT_EQ(directory, c.directory) << c.path;
    EXPECT_EQ(name, c.name) << c.path;
  }
}

TEST(JoinPathTest, AddsOneSlashExceptAtTheRoot) {
  EXPECT_EQ(JoinPath("/DIR", "X.RPF"), "/DIR/X.RPF");
  EXPECT_EQ(JoinPath("/", "*.RPF"), "/*.RPF");
  EXPECT_EQ(JoinPath("/A/B", "*.*"), "/A/B/*.*");
}

// Only a tilde that is the whole first component counts. The result has exactly one slash after
// the home directory, whether or not HOME ends in one.
TEST(ExpandHomeTest, TildeAtTheStartIsTheHomeDirectory) {
  const char* saved = std::getenv("HOME");
  // Copied because the setenv calls below may invalidate the pointer from getenv; afterwards saved
  // only tells whether HOME was set.
  const std::string before = saved ? saved : "";
  struct Case {
    std::string home, typed, expanded;
  } cases[] = {
      {"/home/ann", "~", "/home/ann/"},
      {"/home/ann", "~/", "/home/ann/"},
      {"/home/ann/", "~/boat/x.rpf", "/home/ann/boat/x.rpf"},
      {"/", "~/x.rpf", "/x.rpf"},
      {"/home/ann", "~ann/x.rpf", "~ann/x.rpf"},  // another user's home is not read
      {"/home/ann", "a/~/x", "a/~/x"},
      {"/home/ann", "~x", "~x"},
  };
  for (const auto& c : cases) {
    setenv("HOME", c.home.c_str(), 1);
    EXPECT_EQ(ExpandHome(c.typed), c.expanded) << c.home << " " << c.typed;
  }
  if (saved)
    setenv("HOME", before.c_str(), 1);
  else
    unsetenv("HOME");
}

// The directory part is resolved through symbolic links, so "link/x.rpf" comes out under work. The
// expected values hold only if the temporary directory's own path contains no links.
TEST(AbsolutePathTest, FromTheCurrentDirectoryWithTheDirectoryPartReal) {
  TempDir dir;
  dir.MakeDirectory("work");
  // The target is relative to the directory holding the link, not to the current one.
  ASSERT_EQ(symlink("work", (dir / "link").c_str()), 0);
  ASSERT_EQ(chdir((dir / "work").c_str()), 0);
  struct Case {
    std::string path, absolute;
  } cases[] = {
      {"received.rpf", dir / "work/received.rpf"},
      {"../work/x.rpf", dir / "work/x.rpf"},
      {dir / "link/x.rpf", dir / "work/x.rpf"},
      {"../link", dir / "link"},  // the last component stays as given
      {"/x.rpf", "/x.rpf"},
      {"nodir/x.rpf", "nodir/x.rpf"},  // no such directory: as given
  };
  for (const auto& c : cases) EXPECT_EQ(AbsolutePath(c.path), c.absolute) << c.path;
}

class ResolvePathTest : public ::testing::Test {
 protected:
  // Some names differ only in case, so this needs a file system that tells them apart; otherwise
  // the second write of a pair would replace the first.
  void SetUp() override {
    dir.MakeDirectory("Data");
    dir.WriteFile("Data/myfile.rpf", "x");
    dir.WriteFile("Data/two.RPF", "upper");
    dir.WriteFile("Data/Two.rpf", "mixed");
    dir.WriteFile("Data/EXACT.RPF", "a");
    dir.WriteFile("Data/exact.rpf", "b");
  }
  TempDir dir;
};

// Each component is looked up on its own, an exact match first. For "TWO.rpf" there is none, and
// of the two candidates "Two.rpf" wins because "T" sorts before "t". After a component without a
// match the rest is kept as written.
TEST_F(ResolvePathTest, ResolvesEachComponentIgnoringCase) {
  const std::string root = dir.Path();
  struct Case {
    std::string written, resolved;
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
    EXPECT_EQ(ResolvePath(root + c.written), root + c.resolved) << c.written;
}

// The result stays relative, and an empty path stays empty instead of becoming the current
// directory.
TEST_F(ResolvePathTest, RelativePathsStartFromTheCurrentDirectory) {
  ASSERT_EQ(chdir(dir.Path().c_str()), 0);
  EXPECT_EQ(ResolvePath("DATA/MYFILE.RPF"), "Data/myfile.rpf");
  EXPECT_EQ(ResolvePath("new.rpf"), "new.rpf");
  EXPECT_EQ(ResolvePath(""), "");
}
}  // namespace
